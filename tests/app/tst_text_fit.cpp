// Every window the program's factory makes, shown as the main window shows
// it: every text a user sees there reads whole at the program's font.

#include "app/window_factory.h"
#include "platform/controls/controls.h"
#include "platform/program_font.h"
#include "platform/twips.h"
#include "shell/state/child_window.h"
#include "support/shell_fixture.h"
#include "support/text_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>

using namespace corvina;
using namespace corvina::test;

namespace {

// Texts that the windows' own descriptions cut: the control is drawn
// narrower than its text there, on purpose. Window name -> control name.
// None is known so far.
const QMultiMap<QString, QString> &cutByDesign() {
    static const QMultiMap<QString, QString> cut = {};
    return cut;
}

// ---- Texts the program writes after a click

// Where a state of a window shows something cut or written over: the state,
// then what.
struct Finding {
    QString state;
    QString what;
};

// Measures every text of the window a user sees now, text boxes included,
// and every two texts drawn over each other. A finding is told once, with
// the first state that shows it.
void measure(QWidget *window, const QString &state, QList<Finding> &findings) {
    QStringList found;
    for (const CutText &text : cutTextsIn(window) + cutBoxTextsIn(window))
        found << text.describe();
    for (const OverlappingTexts &pair : overlappingTextsIn(window))
        found << QStringLiteral("overlap: ") + pair.describe();
    for (const QString &what : std::as_const(found)) {
        if (std::none_of(findings.cbegin(), findings.cend(),
                         [&what](const Finding &known) { return known.what == what; }))
            findings.append({state, what});
    }
}

using Measure = std::function<void(const QString &state)>;

struct Opening {
    const char *tag;
    const char *window;
    // The toolbar list entry that opens the window, or nullptr: shown by name.
    const char *listEntry = nullptr;
};
const Opening kZA61{"NellV2", "NellV2"};
const Opening kZA62{"OonaV1", "OonaV1"};
const Opening kZB61{"IlseV1", "IlseV1"};
const Opening kZE61{"GretaV3 as ZE61", "GretaV3", "GretaV3"};
const Opening kZE62{"GretaV3 as ZE62", "GretaV3", "ZE62"};

// Opens the window as a user does: from the toolbar's list, or as the main
// window shows it.
ChildWindow *open(ShellFixture &f, const Opening &opening) {
    const QString name = QString::fromLatin1(opening.window);
    if (!opening.listEntry)
        return f.startAndShow(name);
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    w.unloadSplash();
    w.Toolbar1_ButtonMenuClick(QString::fromLatin1(opening.listEntry));
    ShellFixture::settle();
    return f.child(name);
}

// What a user does that makes the program write a text of its own: the
// action runs on the window as opened and measures the states it reaches.
struct TextChange {
    Opening opening;
    const char *action;
    std::function<void(ChildWindow *, const Measure &)> run;
};

template <typename T> T *named(ChildWindow *window, const char *name) {
    T *control = window->findChild<T *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

void click(ChildWindow *window, const char *name) {
    named<QAbstractButton>(window, name)->click();
    QCoreApplication::processEvents();
}

// Types the text into the box and presses Enter.
void enter(ChildWindow *window, const char *name, const QString &text) {
    auto *box = named<TextBox>(window, name);
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

void automaticUpdateOnAndOff(ChildWindow *window, const Measure &measured) {
    for (const char *state : {"ON", "OFF"}) {
        click(window, "Command4");
        QVERIFY(named<QAbstractButton>(window, "Command4")->text().endsWith(state));
        measured(QString::fromLatin1(state));
    }
}

// Each band the window shows chosen in turn: its option turns bold and the
// calibration marker shows.
void eachBand(ChildWindow *window, const Measure &measured) {
    for (OptionButton *band : named<QGroupBox>(window, "Band")->findChildren<OptionButton *>()) {
        if (band->isHidden())
            continue;
        band->click();
        measured(band->text());
    }
}

// Every check box a user can tick, ticked: a ticked enable turns bold.
void everyBoxTicked(ChildWindow *window, const Measure &measured) {
    for (CheckBox *box : window->findChildren<CheckBox *>())
        if (!box->isHidden() && box->isEnabled() && box->Value() == 0)
            box->click();
    measured(QStringLiteral("ticked"));
}

// A wake-up period long enough for each unit the period is shown in.
void wakeUpUnits(ChildWindow *window, const Measure &measured) {
    const std::array<std::pair<const char *, const char *>, 4> periods{
        {{"sec", "9"}, {"min", "12"}, {"hrs", "18"}, {"days", "31"}}};
    for (const auto &[unit, exponent] : periods) {
        enter(window, "WKUPM", QStringLiteral("255"));
        enter(window, "WKUPR", QString::fromLatin1(exponent));
        const QList<QLabel *> labels = window->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [unit](QLabel *label) {
            return label->text() == QLatin1String(unit);
        }));
        measured(QString::fromLatin1(unit));
    }
}

void sampleCodeWritten(ChildWindow *window, const Measure &measured) {
    click(window, "Command1");
    measured(QStringLiteral("written"));
}

const QList<TextChange> &textChanges() {
    static const QList<TextChange> changes = [] {
        QList<TextChange> rows;
        for (const Opening &panel : {kZA61, kZA62, kZB61, kZE61, kZE62}) {
            rows.append({panel, "Automatic Update", automaticUpdateOnAndOff});
            rows.append({panel, "band chosen", eachBand});
            rows.append({panel, "every box ticked", everyBoxTicked});
            rows.append({panel, "wake-up unit", wakeUpUnits});
            rows.append({panel, "sample code written", sampleCodeWritten});
        }
        rows.append({{"ZE62", "ZE62"}, "sample code written", sampleCodeWritten});
        rows.append(
            {kZB61, "revision E", [](ChildWindow *window, const Measure &measured) {
                 named<ComboBox>(window, "Revision")->setText(QStringLiteral("'E' or below"));
                 measured(QStringLiteral("E"));
             }});
        rows.append({{"IlseV1rflink", "IlseV1rflink"},
                     "receiving",
                     [](ChildWindow *window, const Measure &measured) {
                         click(window, "EnRx");
                         measured(QStringLiteral("enabled"));
                     }});
        rows.append({{"NellV2test", "NellV2test"},
                     "state read",
                     [](ChildWindow *window, const Measure &measured) {
                         click(window, "Manual");
                         measured(QStringLiteral("manual"));
                         click(window, "Auto");
                         click(window, "ReadGearbox");
                         measured(QStringLiteral("reading"));
                         click(window, "Update");
                         measured(QStringLiteral("sent"));
                     }});
        rows.append(
            {{"za60", "za60"}, "band shown", [](ChildWindow *window, const Measure &measured) {
                 for (const char *frequency : {"315", "433"}) {
                     enter(window, "Text1", QString::fromLatin1(frequency));
                     measured(QString::fromLatin1(frequency));
                 }
             }});
        return rows;
    }();
    return changes;
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void theProgramsFont();
    void everyTextReadsWhole_data();
    void everyTextReadsWhole();
    void mainWindow();
    void textsWrittenAfterAClickReadWhole_data();
    void textsWrittenAfterAClickReadWhole();
    void noTextIsWrittenOverAnother_data();
    void noTextIsWrittenOverAnother();
};

// The tests measure at the font a user sees: the program's, where the package
// that brings it is installed.
void TestTextFit::theProgramsFont() {
    QCOMPARE(QApplication::font().family(), dialogFontFamily());
    QCOMPARE(QApplication::font().pointSizeF(), kDialogFontPoints);
    const QFont bold = vbFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    QCOMPARE(QFontInfo(bold).family(), dialogFontFamily());
    QVERIFY(QFontInfo(bold).bold());
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        QCOMPARE(dialogFontFamily(), QStringLiteral("Tahoma"));
}

void TestTextFit::everyTextReadsWhole_data() {
    QTest::addColumn<QString>("name");
    for (const QString &name : windowNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestTextFit::everyTextReadsWhole() {
    QFETCH(QString, name);
    ShellFixture f;
    ChildWindow *window = f.startAndShow(name);
    QVERIFY(window);

    QStringList cut;
    for (const CutText &text : cutTextsIn(window)) {
        if (!cutByDesign().contains(name, text.control))
            cut << text.describe();
    }
    qInfo("%s: %d cut texts", qPrintable(name), int(cut.size()));
    for (const QString &text : std::as_const(cut))
        qInfo("  %s", qPrintable(text));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// The main window's own controls: its toolbars' boxes and buttons.
void TestTextFit::mainWindow() {
    ShellFixture f;
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    QStringList cut;
    for (const CutText &text : cutTextsIn(&w))
        cut << text.describe();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestTextFit::textsWrittenAfterAClickReadWhole_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < textChanges().size(); ++i)
        QTest::addRow("%s: %s", textChanges()[i].opening.tag, textChanges()[i].action) << i;
}

// A text that code writes after a click (a toggled caption, a unit, a
// marker, a bold caption, a result) reads whole as well, and is written over
// nothing.
void TestTextFit::textsWrittenAfterAClickReadWhole() {
    QFETCH(int, row);
    const TextChange &change = textChanges()[row];
    ShellFixture f;
    // The port is open, as for a user who talks to a board.
    f.writeIni(QStringLiteral("COM1"));
    ChildWindow *window = open(f, change.opening);
    QVERIFY(window);

    QList<Finding> findings;
    measure(window, QStringLiteral("opened"), findings);
    change.run(window, [&](const QString &state) { measure(window, state, findings); });
    QStringList found;
    for (const Finding &finding : std::as_const(findings))
        found << finding.state + QStringLiteral(": ") + finding.what;
    qInfo("%d findings", int(found.size()));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

void TestTextFit::noTextIsWrittenOverAnother_data() {
    everyTextReadsWhole_data();
}

// Two texts of a window never share a place: a caption set over another, or
// an exponent on its formula, is unreadable even where each fits its control.
void TestTextFit::noTextIsWrittenOverAnother() {
    QFETCH(QString, name);
    ShellFixture f;
    ChildWindow *window = f.startAndShow(name);
    QVERIFY(window);
    QStringList found;
    for (const OverlappingTexts &pair : overlappingTextsIn(window))
        found << pair.describe();
    qInfo("%s: %d overlapping texts", qPrintable(name), int(found.size()));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
