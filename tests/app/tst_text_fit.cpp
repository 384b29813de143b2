// Every window the program's factory makes, shown as the main window shows
// it: every text a user sees there reads whole at the program's font.

#include "app/window_factory.h"
#include "platform/program_font.h"
#include "platform/twips.h"
#include "shell/state/child_window.h"
#include "support/shell_fixture.h"
#include "support/text_fit.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QTest>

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

// Shows the window in the real main window, as a menu or toolbar would.
ChildWindow *show(ShellFixture &f, const QString &name) {
    f.placeholderPanels = false;
    ISMmain &w = f.start();
    if (name != QLatin1String("frmSplash"))
        w.unloadSplash();
    w.showWindow(name);
    ShellFixture::settle();
    return f.child(name);
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
private slots:
    void theProgramsFont();
    void everyTextReadsWhole_data();
    void everyTextReadsWhole();
    void mainWindow();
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
    ChildWindow *window = show(f, name);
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

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
