// The classic control behaviour the panels rely on.
#include "platform/controls/controls.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include "platform/twips.h"
#include "support/user_input.h"

using namespace corvina;
using namespace corvina::test;

namespace {

// A window that counts the wheel turns that reach it.
struct WheelCatcher : QWidget {
    int wheels = 0;
    void wheelEvent(QWheelEvent *event) override {
        ++wheels;
        event->accept();
    }
};

// One notch down over the control, as the window system delivers it
// (sendEvent would make it synthetic, which Qt never passes on to the
// parent).
void turnWheelDownOver(QWidget *control, QPointF at) {
    QWheelEvent notch(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&notch);
    qApp->notify(control, &notch);
}

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void textBoxChangeRunsForNewTextOnly();
    void textBoxKeyPressGivesCodesAndCanSwallow();
    void comboFillingSelectsNothing();
    void comboClickAndChange();
    void comboTypingSelectsNoEntry_data();
    void comboTypingSelectsNoEntry();
    void comboEnterNeverInserts();
    void comboWheelPicksOnlyWithFocus_data();
    void comboWheelPicksOnlyWithFocus();
    void scrollBarWheelChangesOnlyWithFocus_data();
    void scrollBarWheelChangesOnlyWithFocus();
    void comboDropDownAsQtBuildsIt_data();
    void comboDropDownAsQtBuildsIt();
    void checkBoxRunsOnCodeChangeAlsoDisabled();
    void checkBoxWrapsItsCaption();
    void optionButtonClickRules();
    void validateKeepsTheFocus_data();
    void validateKeepsTheFocus();
    void comboFocusHandlersFollowItsFocus();
    void controlArrayNames();
    void borderlessFrameLooksAsStyleSheetFrame();
};

void TestControls::textBoxChangeRunsForNewTextOnly() {
    TextBox box(nullptr, "Freq");
    QSignalSpy change(&box, &TextBox::Change);
    box.setText("868");
    box.setText("868");
    box.setLocked(true);
    box.setText("869");
    QCOMPARE(change.count(), 2);
    QCOMPARE(box.objectName(), QString("Freq"));
}

void TestControls::textBoxKeyPressGivesCodesAndCanSwallow() {
    TextBox box;
    QList<int> codes;
    connect(&box, &TextBox::KeyPress, [&](int &code) {
        codes << code;
        if (code == 'x')
            code = 0;
    });
    QTest::keyClicks(&box, "ax");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(codes, (QList<int>{'a', 'x', 8, 13}));
    QCOMPARE(box.Text(), QString()); // "a" typed, x swallowed, then erased
}

void TestControls::comboFillingSelectsNothing() {
    ComboBox combo;
    QSignalSpy click(&combo, &ComboBox::Click);
    QSignalSpy change(&combo, &ComboBox::Change);
    combo.setText("115200");
    change.clear();
    combo.AddItems({"1200", "2400", "115200"});
    QCOMPARE(combo.ListIndex(), -1);
    QCOMPARE(combo.Text(), QString("115200"));
    combo.Clear();
    QCOMPARE(combo.Text(), QString("115200"));
    QCOMPARE(click.count() + change.count(), 0);
}

void TestControls::comboClickAndChange() {
    ComboBox combo;
    combo.AddItems({"COM1", "COM2", "COM3"});
    QSignalSpy click(&combo, &ComboBox::Click);
    QSignalSpy change(&combo, &ComboBox::Change);

    combo.setListIndex(1);
    QCOMPARE(combo.Text(), QString("COM2"));
    combo.setListIndex(1); // same entry: nothing
    QCOMPARE(click.count(), 1);
    QCOMPARE(change.count(), 0);

    combo.setText("COM9"); // no such entry: shown, nothing selected
    QCOMPARE(combo.ListIndex(), -1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(click.count(), 1);

    emit combo.activated(2); // a user's list choice
    QCOMPARE(combo.Text(), QString("COM3"));
    QCOMPARE(combo.ListIndex(), 2);
    QCOMPARE(click.count(), 2);
    QCOMPARE(change.count(), 1);

    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), "co");
    QCOMPARE(change.count(), 3);
    QCOMPARE(click.count(), 2);
    QCOMPARE(combo.findExact("com1"), -1); // exact, case-sensitive
}

// Typing the text of an entry is no choice: nothing is selected and only
// Change runs, also when the edit finishes (focus leaves the box).
void TestControls::comboTypingSelectsNoEntry_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::newRow("an entry's text, none chosen") << -1 << "COM2";
    QTest::newRow("an entry's text, another chosen") << 0 << "COM3";
    QTest::newRow("the chosen entry's text") << 1 << "COM2";
    QTest::newRow("no entry's text") << 1 << "COM9";
}

void TestControls::comboTypingSelectsNoEntry() {
    QFETCH(int, before);
    QFETCH(QString, typed);
    ComboBox combo;
    combo.AddItems({"COM1", "COM2", "COM3"});
    combo.setListIndex(before);
    QSignalSpy click(&combo, &ComboBox::Click);
    QSignalSpy change(&combo, &ComboBox::Change);
    combo.lineEdit()->clear();
    QTest::keyClicks(combo.lineEdit(), typed);
    QCOMPARE(combo.ListIndex(), -1);
    emit combo.lineEdit()->editingFinished();
    QCOMPARE(combo.ListIndex(), -1);
    QCOMPARE(combo.Text(), typed);
    QCOMPARE(click.count(), 0);
    QCOMPARE(change.count(), typed.size());
    // A pick still chooses, and code setting the index too.
    emit combo.activated(1);
    QCOMPARE(combo.ListIndex(), 1);
    QCOMPARE(click.count(), 1);
}

void TestControls::comboEnterNeverInserts() {
    ComboBox combo;
    combo.AddItems({"A", "B"});
    QSignalSpy click(&combo, &ComboBox::Click);
    QList<int> codes;
    connect(&combo, &ComboBox::KeyPress, [&](int &code) { codes << code; });
    combo.setText("B");
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    combo.setText("new");
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    QCOMPARE(combo.ListCount(), 2);
    QCOMPARE(click.count(), 0);
    QCOMPARE(codes, (QList<int>{13, 13}));
}

void TestControls::comboWheelPicksOnlyWithFocus_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("focused");
    QTest::newRow("list without focus") << false << false;
    QTest::newRow("editable list without focus") << true << false;
    QTest::newRow("list with focus") << false << true;
    QTest::newRow("editable list with focus") << true << true;
}

// The wheel over a list without the focus scrolls what holds it and picks
// nothing; with the focus it picks the next entry.
void TestControls::comboWheelPicksOnlyWithFocus() {
    QFETCH(bool, editable);
    QFETCH(bool, focused);
    WheelCatcher holder;
    auto *list = new ComboBox(&holder, "List", -1, editable);
    auto *other = new TextBox(&holder, "Other");
    list->AddItems({"250 kbps", "125 kbps", "38.4 kbps"});
    list->setGeometry(0, 0, 120, 22);
    other->setGeometry(0, 40, 120, 22);
    holder.show();
    QVERIFY(QTest::qWaitForWindowActive(&holder));
    (focused ? static_cast<QWidget *>(list) : other)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(list->hasFocus(), focused);
    QSignalSpy click(list, &ComboBox::Click);
    QSignalSpy change(list, &ComboBox::Change);

    turnWheelDownOver(list, QPointF(10, 10));
    QCOMPARE(list->hasFocus(), focused);
    QCOMPARE(list->ListIndex(), focused ? 0 : -1);
    QCOMPARE(click.count(), focused ? 1 : 0);
    QCOMPARE(change.count(), 0);
    QCOMPARE(holder.wheels, focused ? 0 : 1);
}

void TestControls::scrollBarWheelChangesOnlyWithFocus_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("focus in another box") << "elsewhere";
    QTest::newRow("focus by a click") << "click";
    QTest::newRow("focus by Tab") << "Tab";
}

// The wheel over a scroll bar without the focus scrolls what holds it and
// leaves the value; with the focus, taken as a tab stop or by a click, it
// moves the value. The wheel never gives the bar the focus.
void TestControls::scrollBarWheelChangesOnlyWithFocus() {
    QFETCH(QString, focus);
    const bool focused = focus != "elsewhere";
    WheelCatcher holder;
    auto *bar = new ScrollBar(Qt::Horizontal, &holder, "STATEFILT");
    auto *other = new TextBox(&holder, "FreqCenter");
    bar->setRange(0, 7);
    bar->setPageStep(1);
    bar->setValue(1);
    bar->setGeometry(0, 0, 100, 17);
    other->setGeometry(0, 40, 120, 22);
    holder.show();
    QVERIFY(QTest::qWaitForWindowActive(&holder));
    other->setFocus(Qt::OtherFocusReason);
    if (focus == "click")
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    else if (focus == "Tab")
        QTest::keyClick(other, Qt::Key_Tab);
    QCOMPARE(bar->hasFocus(), focused);
    const int before = bar->Value();
    QSignalSpy change(bar, &ScrollBar::Change);

    turnWheelDownOver(bar, QPointF(bar->width() / 2, bar->height() / 2));
    QCOMPARE(bar->hasFocus(), focused);
    QCOMPARE(bar->Value(), focused ? before + 1 : before);
    QCOMPARE(change.count(), focused ? 1 : 0);
    QCOMPARE(holder.wheels, focused ? 0 : 1);
}

void TestControls::comboDropDownAsQtBuildsIt_data() {
    QTest::addColumn<int>("entries");
    QTest::newRow("fewer than shown") << 3;
    QTest::newRow("more than shown") << 30;
}

// The editable box skips what Qt builds for setEditable(true) and the control
// threw away; the box and its drop-down must look and work as Qt's own.
void TestControls::comboDropDownAsQtBuildsIt() {
    QFETCH(int, entries);
    QWidget window;
    window.resize(400, 60);
    auto *ours = new ComboBox(&window);
    auto *qts = new QComboBox(&window);
    qts->setEditable(true);
    qts->setInsertPolicy(QComboBox::NoInsert);
    qts->setMaxVisibleItems(16);
    qts->setCompleter(nullptr);
    QCOMPARE(ours->lineEdit()->completer(), nullptr);
    for (int i = 0; i < entries; ++i) {
        ours->AddItem(QString("Entry %1").arg(i));
        qts->addItem(QString("Entry %1").arg(i));
    }
    qts->setCurrentIndex(-1);
    ours->setGeometry(10, 10, 160, 22);
    qts->setGeometry(200, 10, 160, 22);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setFocus(); // neither box shows the focus
    QCOMPARE(ours->grab().toImage(), qts->grab().toImage());

    QImage drops[2];
    QComboBox *boxes[2] = {ours, qts};
    for (int i = 0; i < 2; ++i) {
        boxes[i]->showPopup();
        QWidget *drop = boxes[i]->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(drop));
        drops[i] = drop->grab().toImage();
        boxes[i]->hidePopup();
    }
    QCOMPARE(drops[0], drops[1]);
    QCOMPARE(ours->itemDelegate()->metaObject()->className(),
             qts->itemDelegate()->metaObject()->className());
    QCOMPARE(ours->view()->verticalScrollBarPolicy(), qts->view()->verticalScrollBarPolicy());
}

void TestControls::checkBoxRunsOnCodeChangeAlsoDisabled() {
    CheckBox box("pm0");
    QSignalSpy click(&box, &CheckBox::Click);
    box.setEnabled(false);
    box.setValue(1);
    box.setValue(1);
    box.setValue(0);
    QCOMPARE(click.count(), 2);
    QCOMPARE(box.Value(), 0);
}

// A box two lines tall whose caption is too wide for one line: wrapped, the
// caption's second line shows under the first and takes the click too.
void TestControls::checkBoxWrapsItsCaption() {
    const QString caption = QStringLiteral("Show only the last packet (auto clear)");
    for (const bool wrap : {false, true}) {
        CheckBox box(caption);
        box.setWordWrap(wrap);
        QStyleOptionButton option;
        option.initFrom(&box);
        const int textLeft =
            box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).left();
        const QFontMetrics metrics = box.fontMetrics();
        box.resize(textLeft + metrics.horizontalAdvance(caption) * 2 / 3,
                   2 * metrics.lineSpacing() + 1);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        // Ink under the place of a single line centred on the box's height.
        const QImage image = box.grab().toImage();
        const int dpr = qRound(image.devicePixelRatio());
        bool inkBelow = false;
        for (int y = (box.height() + metrics.height()) / 2 * dpr; y < image.height(); ++y) {
            for (int x = textLeft * dpr; x < image.width(); ++x)
                inkBelow = inkBelow || image.pixelColor(x, y).lightness() < 128;
        }
        QCOMPARE(inkBelow, wrap);

        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(textLeft + 4, box.height() - 2));
        QCOMPARE(box.Value(), wrap ? 1 : 0);
    }
}

void TestControls::optionButtonClickRules() {
    QWidget parent;
    OptionButton a("a", &parent, "opt", 0);
    OptionButton b("b", &parent, "opt", 1);
    QSignalSpy clickA(&a, &OptionButton::Click);
    QSignalSpy clickB(&b, &OptionButton::Click);
    a.setValue(true);
    a.setValue(true);
    QCOMPARE(clickA.count(), 1);
    b.click(); // a user's click chooses b and clears a without a's Click
    QCOMPARE(clickB.count(), 1);
    QCOMPARE(clickA.count(), 1);
    QVERIFY(!a.Value());
    b.click(); // a click on the chosen button runs its Click again
    QCOMPARE(clickB.count(), 2);
    b.setValue(false); // code can clear the chosen button; no Click
    QVERIFY(!b.Value());
    QVERIFY(!a.Value());
    QCOMPARE(clickB.count(), 2);
    a.setValue(true);
    QCOMPARE(clickA.count(), 2);
}

// A cancelled Validate keeps the focus where it is: the control that would
// have taken it sees nothing, and a click on a button does not run.
void TestControls::validateKeepsTheFocus_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("tab to the next box") << false;
    QTest::newRow("click on a button") << true;
}

void TestControls::validateKeepsTheFocus() {
    QFETCH(bool, byMouse);
    QWidget window;
    auto *freq = new TextBox(&window, "Freq");
    auto *next = new TextBox(&window, "Next");
    auto *button = new CommandButton("Send", &window, "Send");
    freq->setGeometry(0, 0, 80, 20);
    next->setGeometry(0, 30, 80, 20);
    button->setGeometry(0, 60, 80, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    freq->setFocus(Qt::OtherFocusReason);
    QVERIFY(freq->hasFocus());

    int validates = 0;
    bool accept = false;
    connect(freq, &TextBox::Validate, &window, [&](bool &cancel) {
        ++validates;
        cancel = !accept;
    });
    QSignalSpy freqGot(freq, &TextBox::GotFocus);
    QSignalSpy freqLost(freq, &TextBox::LostFocus);
    QSignalSpy nextGot(next, &TextBox::GotFocus);
    QSignalSpy nextLost(next, &TextBox::LostFocus);
    QSignalSpy click(button, &CommandButton::Click);
    auto leave = [&] {
        if (byMouse)
            userClick(button);
        else
            QTest::keyClick(freq, Qt::Key_Tab);
    };

    leave();
    QCoreApplication::processEvents();
    QCOMPARE(validates, 1);
    QVERIFY(freq->hasFocus());
    QCOMPARE(freqGot.count(), 0);
    QCOMPARE(freqLost.count(), 0);
    QCOMPARE(nextGot.count(), 0);
    QCOMPARE(nextLost.count(), 0);
    QCOMPARE(click.count(), 0);

    accept = true;
    leave();
    QCoreApplication::processEvents();
    QCOMPARE(validates, 2);
    QVERIFY(!freq->hasFocus());
    QCOMPARE(freqLost.count(), 1);
    QCOMPARE(byMouse ? click.count() : nextGot.count(), 1);
}

// A list box's GotFocus and LostFocus follow its focus, which it holds for
// its edit box too; neither runs while its own list is open or another
// window of the program has the activation.
void TestControls::comboFocusHandlersFollowItsFocus() {
    QWidget window;
    auto *list = new ComboBox(&window, "List");
    list->AddItems({"868", "915"});
    auto *next = new TextBox(&window, "Next");
    next->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    next->setFocus(Qt::OtherFocusReason);
    QSignalSpy got(list, &ComboBox::GotFocus);
    QSignalSpy lost(list, &ComboBox::LostFocus);

    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    QVERIFY(list->hasFocus());
    list->showPopup();
    QTRY_VERIFY(list->view()->isVisible());
    list->hidePopup();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(other.isActiveWindow());
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY(window.isActiveWindow());
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(got.count(), 1);
    QCOMPARE(lost.count(), 0);

    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QCOMPARE(got.count(), 1);
    QCOMPARE(lost.count(), 1);
}

void TestControls::controlArrayNames() {
    QWidget parent;
    new Label("0028", &parent, "lblConfig_Bits", 0);
    new Label("0188", &parent, "lblConfig_Bits", 1);
    auto *second = parent.findChild<Label *>("lblConfig_Bits(1)");
    QVERIFY(second);
    QCOMPARE(second->Caption(), QString("0188"));
}

// Controls sharing one area sit in frames that draw nothing of their own and
// show the application's colours, as a frame with a border-less style sheet
// does.
void TestControls::borderlessFrameLooksAsStyleSheetFrame() {
    QWidget window;
    window.resize(420, 120);
    setBackColor(&window, vb::PanelBack);
    Frame *frames[2];
    for (int i = 0; i < 2; ++i) {
        auto *frame = new Frame("Tab", &window);
        setBackColor(frame, vb::PanelBack);
        frame->setGeometry(10 + i * 200, 10, 190, 100);
        new Label("Time:", frame);
        auto *box = new TextBox(frame);
        box->setGeometry(40, 0, 60, 20);
        box->setText("0.3");
        auto *button = new CommandButton("Up", frame);
        button->setGeometry(0, 30, 50, 20);
        auto *list = new ComboBox(frame, {}, -1, false);
        list->setGeometry(60, 30, 80, 20);
        auto *check = new CheckBox("On", frame);
        check->setGeometry(0, 60, 60, 20);
        frame->setTitle(QString());
        frame->setFlat(true);
        frames[i] = frame;
    }
    frames[0]->makeBorderless();
    frames[1]->setStyleSheet("QGroupBox { border: 0; margin: 0; }");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setFocus(); // no box shows the focus
    const QImage all = window.grab().toImage();
    QCOMPARE(all.copy(frames[0]->geometry()), all.copy(frames[1]->geometry()));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
