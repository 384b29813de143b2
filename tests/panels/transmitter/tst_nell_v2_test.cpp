// The ZA61 test-mode window on the doubles: its test word, the state entry,
// the enabling by mode, the read position of the state read and the notes it
// leaves on the ZA61 panel.

#include "panels/transmitter/nell_v2.h"
#include "panels/transmitter/nell_v2_test.h"
#include "support/ism_fixture.h"
#include "support/window_driver.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString kClosedPort =
    "Commport not available, please open commport. Control words were not updated.";

// The window loaded through the host, with the ZA61 panel registered so the
// window can reach its status line.
struct TestWindow {
    IsmFixture fx;
    // The panel is registered before the window, so the panel is already known to the host when
    // the window needs it.
    WindowDriver<NellV2> panel = hostedWindow<NellV2>(fx.host, "NellV2");
    WindowDriver<NellV2test> ui = hostedWindow<NellV2test>(fx.host, "NellV2test");
    NellV2test *w = nullptr;

    TestWindow() {
        fx.host.showWindow("NellV2test");
        // Taken after showWindow, since the window only exists once the host has loaded it.
        w = ui.window();
    }
    template <typename T = TextBox> T *c(const QString &name) const {
        return ui.template require<T>(name);
    }
    QString word() const { return w->Test0w->Text(); }
    // Types into the state entry and presses Enter.
    void enter(const QString &text) {
        w->GearBoxData->setText(text);
        // 13 is the carriage-return key code, which the entry treats as Enter.
        int key = 13;
        emit w->GearBoxData->KeyPress(key);
    }
    void manual() { w->Manual->click(); }
    QString za61Status() const {
        NellV2 *p = panel.window();
        // Yields a marker instead of dereferencing null, so a comparison against an unloaded panel
        // fails with a readable value.
        return p ? p->Statusline->Text() : QString("<not loaded>");
    }
};

} // namespace

class TestNellV2test : public QObject {
    Q_OBJECT
private slots:
    void loadShowsStartWord();
    void settingsGiveTestWord_data();
    void settingsGiveTestWord();
    void stateEntry_data();
    void stateEntry();
    void scrollBarWritesEntry();
    void enablingFollowsMode();
    void stateEntryLoadsZa61PanelUnseen();
    void closedWhileItsNoteLoadsTheZa61Panel();
    void readTakesDigitAtTailPosition_data();
    void readTakesDigitAtTailPosition();
    void clickDuringReadStartsAgain();
    void unloadEndsRead();
};

void TestNellV2test::loadShowsStartWord() {
    TestWindow t;
    QCOMPARE(t.w->Caption(), QString("ZA61 Transmitter Test Mode"));
    // The load alone raises the shared flag that marks the test window as open.
    QVERIFY(t.fx.state.NellV2testOn);
    // The start word is 0xD000 plus d5 = 32 plus the state entry's 7, giving D027.
    QCOMPARE(t.word(), QString("D027"));
    QVERIFY(!t.w->LabelUpdate->isHidden());
    QCOMPARE(t.w->LabelUpdate->Caption(), QString("Test Commad modified!"));
    QCOMPARE(t.c("GearboxValue")->Text(), QString("---"));
    QCOMPARE(t.c("GearBoxData")->Text(), QString("7"));
    QCOMPARE(t.c<ScrollBar>("GearBoxScroll")->Value(), 7);
    // The geometry is given in twips.
    QCOMPARE((QList<int>{t.w->Left(), t.w->Top(), t.w->Width(), t.w->Height()}),
             (QList<int>{45, 330, 4335, 4350}));
    QCOMPARE(t.w->border(), ChildWindow::Border::FixedSingle);
    QVERIFY(!t.w->hasMinButton() && !t.w->hasMaxButton());
    // No state read runs until ReadGearbox is pressed.
    QVERIFY(!t.w->SRtimeout->isActive());
    // Loading the window alone sends nothing and brings no panel up.
    QVERIFY(t.fx.serial.writes.isEmpty());
    QVERIFY(!t.panel.window());
}

void TestNellV2test::settingsGiveTestWord_data() {
    QTest::addColumn<bool>("deltaSigma");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("word");
    QTest::newRow("start") << true << false << ""
                           << "D027";
    // Turning delta-sigma off sets dsoff to 128: 0xD027 + 0x80 = D0A7.
    QTest::newRow("delta-sigma off") << false << false << ""
                                     << "D0A7";
    // Manual sets d4 to 16 and drops the auto-mode 7 from the word: 0xD000 + 32 + 16 = D037.
    QTest::newRow("manual") << true << true << ""
                            << "D037";
    QTest::newRow("manual, state 12") << true << true << "12"
                                      << "D03C";
    QTest::newRow("manual, state 0") << true << true << "0"
                                     << "D030";
    // Every field is set: 0xD000 + 128 + 16 + 32 + 15 = D0BF.
    QTest::newRow("all bits") << false << true << "15"
                              << "D0BF";
}

void TestNellV2test::settingsGiveTestWord() {
    QFETCH(bool, deltaSigma);
    QFETCH(bool, manual);
    QFETCH(QString, state);
    QFETCH(QString, word);
    TestWindow t;
    t.c<CheckBox>("DSen")->setValue(deltaSigma ? 1 : 0);
    if (manual)
        t.manual();
    if (!state.isEmpty())
        t.enter(state);
    QCOMPARE(t.word(), word);
    QCOMPARE(t.w->dsoff, deltaSigma ? 0 : 128);
    QCOMPARE(t.w->d4, manual ? 16 : 0);
    QCOMPARE(t.w->d5, 32);
    // testWord() returns the same value as the text in the word box, read as hexadecimal.
    QCOMPARE(t.w->testWord(), word.toInt(nullptr, 16));
    // The "modified" label stays visible because none of these changes has been sent.
    QVERIFY(!t.w->LabelUpdate->isHidden());
}

void TestNellV2test::stateEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byFocusLoss");
    QTest::addColumn<int>("state");
    QTest::newRow("12") << "12" << false << 12;
    // Entries are clamped to 0..15: 20 becomes 15 and -3 becomes 0.
    QTest::newRow("above 15") << "20" << false << 15;
    QTest::newRow("negative") << "-3" << false << 0;
    // Halves go to the even neighbour, so 7.5 rounds up to 8 and 6.5 rounds down to 6.
    QTest::newRow("7.5 to 8") << "7.5" << false << 8;
    QTest::newRow("6.5 to 6") << "6.5" << true << 6;
    // Text with no number reads as 0.
    QTest::newRow("no number") << "abc" << true << 0;
    // Blanks inside the leading number are skipped and the trailing letter is ignored, so " 1 1x"
    // reads as 11.
    QTest::newRow("leading number, blanks") << " 1 1x" << false << 11;
    // The &H prefix reads the rest as hexadecimal: A is 10.
    QTest::newRow("hex") << "&HA" << false << 10;
    // A number far too large still clamps to 15 rather than overflowing.
    QTest::newRow("huge") << "1e12" << true << 15;
}

void TestNellV2test::stateEntry() {
    QFETCH(QString, typed);
    QFETCH(bool, byFocusLoss);
    QFETCH(int, state);
    TestWindow t;
    t.manual();
    if (byFocusLoss) {
        t.w->GearBoxData->setText(typed);
        // Losing focus commits the entry just as Enter does.
        emit t.w->GearBoxData->LostFocus();
    } else {
        t.enter(typed);
    }
    QCOMPARE(t.w->GBdata, state);
    QCOMPARE(t.c("GearBoxData")->Text(), QString::number(state));
    QCOMPARE(t.c<ScrollBar>("GearBoxScroll")->Value(), state);
    // In manual mode the word is 0xD030 plus the state: 12 gives D03C.
    QCOMPARE(t.word(), QString::number(0xD030 + state, 16).toUpper());
}

void TestNellV2test::scrollBarWritesEntry() {
    TestWindow t;
    t.manual();
    // Moving the bar updates GBdata and the word as well as the box.
    t.c<ScrollBar>("GearBoxScroll")->setValue(3);
    QCOMPARE(t.c("GearBoxData")->Text(), QString("3"));
    QCOMPARE(t.w->GBdata, 3);
    QCOMPARE(t.word(), QString("D033"));
    // The scroll bar writes the box without running the entry: the ZA61
    // panel stays where it is.
    QVERIFY(!t.panel.window());
}

void TestNellV2test::enablingFollowsMode() {
    TestWindow t;
    const QStringList autoSide = {"ReadGearbox", "GearboxValue"};
    const QStringList manualSide = {"GearBoxScroll", "GearBoxData", "Label3"};
    const auto enabled = [&](const QStringList &names) {
        QList<bool> states;
        for (const QString &name : names)
            states << t.c<QWidget>(name)->isEnabled();
        return states;
    };
    QCOMPARE(enabled(autoSide), (QList<bool>{true, true}));
    QCOMPARE(enabled(manualSide), (QList<bool>{false, false, false}));
    t.manual();
    QCOMPARE(enabled(autoSide), (QList<bool>{false, false}));
    QCOMPARE(enabled(manualSide), (QList<bool>{true, true, true}));
    t.w->Auto->click();
    QCOMPARE(enabled(autoSide), (QList<bool>{true, true}));
    QCOMPARE(enabled(manualSide), (QList<bool>{false, false, false}));
    // Returning to Auto restores the start word D027.
    QCOMPARE(t.word(), QString("D027"));
}

void TestNellV2test::stateEntryLoadsZa61PanelUnseen() {
    TestWindow t;
    t.manual();
    // A closed port leaves its note on the ZA61 panel, loading it unseen.
    t.c<CommandButton>("Update")->click();
    QVERIFY(t.panel.window());
    QVERIFY(t.panel.window()->isHidden());
    QCOMPARE(t.za61Status(), QString("Communication fault."));
    QVERIFY(!t.fx.state.TX0on);
    // The panel is created but never shown, and the TX flag stays off.
    QVERIFY(!t.fx.host.calls.contains("NellV2_show"));
    // The state entry blanks that note.
    t.enter("4");
    QCOMPARE(t.za61Status(), QString(" "));
    QCOMPARE(t.word(), QString("D034"));

    // With the panel closed, the entry loads it again, as its load leaves it.
    t.fx.host.unloadWindow("NellV2");
    QVERIFY(!t.panel.window());
    t.enter("5");
    QVERIFY(t.panel.window());
    QCOMPARE(t.za61Status(), QString(" "));
    // The reloaded panel's frequency word is still its load value, so the entry only writes the
    // status line.
    QCOMPARE(t.panel.window()->Freqw->Text(), QString("A7D0"));
}

// The ZA61 panel's load closes the window (as a close from a dialog of that
// load would): the note still reaches the panel, the box no longer comes.
void TestNellV2test::closedWhileItsNoteLoadsTheZa61Panel() {
    TestWindow t;
    t.fx.host.registerWindow("NellV2", [&t](IsmState &state) -> ChildWindow * {
        // Unloading here runs from inside the panel load that Update's note triggers.
        t.fx.host.unloadWindow("NellV2test");
        return new NellV2(state);
    });
    QPointer<NellV2test> window = t.w;
    t.c<CommandButton>("Update")->click();
    QCOMPARE(t.za61Status(), QString("Communication fault."));
    // The message box is skipped because its window has gone away by then.
    QVERIFY(t.fx.messages.boxes.isEmpty());
    // Deletion of the window is deferred, so the pointer clears only once these posted events run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

void TestNellV2test::readTakesDigitAtTailPosition_data() {
    QTest::addColumn<QStringList>("tails");
    QTest::addColumn<int>("state");
    // The tail as the read finds it at bits 0 to 3.
    const QString pad = "\r\n\rOK\n\r>";
    QTest::newRow("1011 at position 7")
        << QStringList{"abcdef1" + pad, "abcdef0" + pad, "abcdef1" + pad, "abcdef1" + pad} << 13;
    QTest::newRow("a 2 is weighted like a bit")
        << QStringList{"abcdef2" + pad, "abcdef0" + pad, "abcdef0" + pad, "abcdef3" + pad} << 26;
    QTest::newRow("not a digit, or nothing, is 0")
        << QStringList{"abcdefx" + pad, "", "abcdef1" + pad, "1" + pad} << 12;
    QTest::newRow("fewer than 9: the first character")
        << QStringList{"1ab", "1", "0abcdefg", "1abcdefg"} << 11;
}

void TestNellV2test::readTakesDigitAtTailPosition() {
    QFETCH(QStringList, tails);
    QFETCH(int, state);
    TestWindow t;
    t.fx.openPort();
    t.c<CommandButton>("ReadGearbox")->click();
    QCOMPARE(t.c("GearboxValue")->Text(), QString("...."));
    QVERIFY(t.w->SRtimeout->isActive());
    QCOMPARE(t.w->SRtimeout->interval(), 200);
    const QStringList progress = {"...", "..", ".", QString::number(state)};
    // Each bit takes two ticks. The first sends "ri", then the tail is set, and the second reads
    // the digit and sends the next bit's word; after bit 3 it ends the read instead.
    for (int bit = 0; bit < 4; ++bit) {
        t.w->SRtimeout_Timer();
        t.fx.state.Last15 = tails[bit];
        t.w->SRtimeout_Timer();
        QCOMPARE(t.c("GearboxValue")->Text(), progress[bit]);
    }
    QVERIFY(!t.w->SRtimeout->isActive());
    // The click sends the first two words, and the four bits add "ri" and the next word each,
    // except that the last bit adds only "ri": 9 writes in all.
    QCOMPARE(t.fx.serial.writes,
             (QStringList{"SWD200\r\n", "SWD020\r\n", "ri\r\n", "SWD021\r\n", "ri\r\n",
                          "SWD022\r\n", "ri\r\n", "SWD023\r\n", "ri\r\n"}));
    // The read leaves the window's word box as it was.
    QCOMPARE(t.word(), QString("D027"));
    // A tick after the end does nothing.
    t.w->SRtimeout_Timer();
    // No write is added after the read has ended.
    QCOMPARE(t.fx.serial.writes.size(), 9);
}

void TestNellV2test::clickDuringReadStartsAgain() {
    TestWindow t;
    t.fx.openPort();
    t.c<CommandButton>("ReadGearbox")->click();
    t.w->SRtimeout_Timer();
    t.fx.state.Last15 = "abcdef1\r\n\rOK\n\r>";
    t.w->SRtimeout_Timer();
    // At this point the read has taken bit 0 as 1 and sent "ri" for bit 1.
    t.w->SRtimeout_Timer();
    t.fx.serial.clearWrites();
    t.c<CommandButton>("ReadGearbox")->click();
    QCOMPARE(t.c("GearboxValue")->Text(), QString("...."));
    // A second click restarts from the first word instead of continuing the read in progress.
    QCOMPARE(t.fx.serial.writes, (QStringList{"SWD200\r\n", "SWD020\r\n"}));
    // The earlier partial state is overwritten by the first bit.
    t.fx.state.Last15 = "abcdef0\r\n\rOK\n\r>";
    for (int n = 0; n < 8; ++n)
        t.w->SRtimeout_Timer();
    QCOMPARE(t.c("GearboxValue")->Text(), QString("0"));
}

void TestNellV2test::unloadEndsRead() {
    TestWindow t;
    t.fx.openPort();
    t.c<CommandButton>("ReadGearbox")->click();
    QPointer<NellV2test> window = t.w;
    WindowTimer *timer = t.w->SRtimeout;
    t.fx.host.unloadWindow("NellV2test");
    // The object is still alive because its deletion is deferred, which lets the test call its
    // tick afterwards.
    QVERIFY(window);
    QVERIFY(!timer->isActive());
    QVERIFY(!t.fx.state.NellV2testOn);
    // Its ticks, had any been due, would find no read.
    window->SRtimeout_Timer();
    // Only the two words sent by the click were written; the late tick adds nothing.
    QCOMPARE(t.fx.serial.writes.size(), 2);
}

QTEST_MAIN(TestNellV2test)
#include "tst_nell_v2_test.moc"
