/*
 * Tests the data terminal window against a fixture that holds the shared state, a fake serial port
 * and a record of message boxes. init builds a fresh TerminalOn<IsmFixture> for every test row and
 * cleanup drops it, so writes, messages and Trans never carry over between rows. A test sets Trans
 * and opens the port where it needs them, then opens the Terminal. It drives the window by typing
 * keys, clicking the range-test button or calling Timer1_Timer directly. It then checks the frames
 * the fake port recorded, the box text, Buf1 and the messages. Received echo is batched and
 * reaches the box only after a flush.
 */
#include "platform/platform.h"
#include "support/fake_dialog.h"
#include "support/ism_fixture.h"
#include "terminal_rig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace corvina;
using namespace corvina::test;

namespace {

// ASCII control codes that frame each sent line: STX opens it, EOT or ETX closes it depending on
// Trans, and CR ends the typed text inside the frame.
const QString STX(QChar(2));
const QString ETX(QChar(3));
const QString EOT(QChar(4));
const QString CR(QChar(13));
// The payload each range-test tick sends while no line is being typed.
const QString RangePayload = QStringLiteral(" Range Test Data ");
const QString Enter = QStringLiteral("\r");

// Builds count characters cycling through a..z; letters(28) is the alphabet followed by "ab", so a
// cut in a long run shows where it happened.
QString letters(int count) {
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar('a' + i % 26);
    return s;
}

} // namespace

class TstTerminal : public QObject {
    Q_OBJECT

    std::unique_ptr<TerminalOn<IsmFixture>> f;
    // Each call opens the Terminal on the fixture's current state, so Trans and the port must be
    // set before it.
    Terminal *open() { return f->open(); }

private slots:
    void init() { f = std::make_unique<TerminalOn<IsmFixture>>(); }
    void cleanup() { f.reset(); }

    // The range-test button is expected to show only for an empty Trans or ZE61, and to stay
    // hidden for ZE63 and ZE64.
    void load_data() {
        QTest::addColumn<QString>("trans");
        QTest::addColumn<bool>("buttonShown");
        QTest::newRow("no transceiver yet") << "" << true;
        QTest::newRow("ZE61") << "ZE61" << true;
        QTest::newRow("ZE63") << "ZE63" << false;
        QTest::newRow("ZE64 (and ZE65)") << "ZE64" << false;
    }
    void load() {
        QFETCH(QString, trans);
        QFETCH(bool, buttonShown);
        f->state.Trans = trans;
        // The Platform lives on the stack for this test only; its makeDialog hands out a
        // FakeCommonDialog, so the cast at the dialog check can read back the save settings the
        // window gave it.
        Platform platform;
        platform.makeDialog = [] { return std::make_unique<FakeCommonDialog>(); };
        f->state.platform = &platform;
        Terminal *t = open();
        QVERIFY(t);
        QCOMPARE(t->Caption(), "Corvina Data Terminal");
        QCOMPARE(t->Top(), 0);
        QCOMPARE(t->Width(), 6375);
        QCOMPARE(t->Height(), 6870);
        // Opening sets Terminalon and registers the window as the echo sink; unloading it by name
        // later must clear both.
        QVERIFY(f->state.Terminalon);
        QCOMPARE(f->state.terminalEcho, static_cast<EchoSink *>(t));
        // The timer is set up at 333 ms but stays stopped until the range test is switched on.
        QVERIFY(!t->timer1().isActive());
        QCOMPARE(t->timer1().interval(), 333);
        QCOMPARE(t->command1()->isVisible(), buttonShown);
        QCOMPARE(t->command1()->text(), "Enable TX Range Test");
        auto *dialog = static_cast<FakeCommonDialog *>(t->commonDialog());
        QCOMPARE(dialog->DefaultExt, "txt");
        QCOMPARE(dialog->Filter, "Text files (*.txt) | *.txt |All files (*.*)| *.*");
        QCOMPARE(dialog->FilterIndex, 1);

        f->host.unloadWindow("Terminal");
        QVERIFY(!f->state.Terminalon);
        QVERIFY(!f->state.terminalEcho);
    }

    // What Enter sends, by the framing that Trans chooses.
    void enterSendsFrame_data() {
        QTest::addColumn<QString>("trans");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("frame");
        // In the EOT frame the text plus CR is capped at 32 characters: 31 letters plus CR fill it
        // exactly, 32 letters push the CR out, and 40 letters are cut to the first 32.
        QTest::newRow("31 characters keep their CR")
            << "" << letters(31) + Enter << STX + letters(31) + CR + EOT;
        QTest::newRow("32 characters lose the CR")
            << "ZE61" << letters(32) + Enter << STX + letters(32) + EOT;
        QTest::newRow("40 characters: the first 32")
            << "" << letters(40) + Enter << STX + letters(32) + EOT;
        // Backspace and Escape reach the buffer as their character codes and are sent inside the
        // frame unchanged.
        QTest::newRow("Backspace is sent as its code")
            << ""
            << "AB\bC" + Enter << STX + "AB\bC" + CR + EOT;
        QTest::newRow("Escape is a code too") << ""
                                              << "\x1b" + Enter << STX + "\x1b" + CR + EOT;
        // ZE63 and ZE64 use the ETX frame, which keeps all 127 letters and the CR.
        QTest::newRow("ZE63: 127 characters whole")
            << "ZE63" << letters(127) + Enter << STX + letters(127) + CR + ETX;
        QTest::newRow("ZE64: Backspace in the ETX frame")
            << "ZE64"
            << "AB\bC" + Enter << STX + "AB\bC" + CR + ETX;
    }
    void enterSendsFrame() {
        QFETCH(QString, trans);
        QFETCH(QString, keys);
        QFETCH(QString, frame);
        f->state.Trans = trans;
        f->openPort();
        Terminal *t = open();
        typeKeys(t->text1(), keys);
        // Exactly one write is expected, and afterwards the buffer is empty with no message shown.
        QCOMPARE(f->serial.writes, QStringList{frame});
        QVERIFY(f->state.Buf1.isEmpty());
        QVERIFY(f->messages.boxes.isEmpty());
    }

    // The box shows what the buffer holds: Tab moves the focus and is no
    // character in either.
    void boxShowsTypedText() {
        // Backspace removes B from both the box and the buffer, Enter sends "AC" and empties the
        // buffer, and Tab adds nothing, so only the unsent "DE" stays in Buf1.
        f->openPort();
        Terminal *t = open();
        typeKeys(t->text1(), "AB\bC" + Enter + "D\tE");
        QCOMPARE(t->text(), "AC\r\nDE");
        QCOMPARE(f->state.Buf1, "DE");
    }

    void etxLimitRepeatsUntilClear() {
        f->state.Trans = "ZE64";
        f->openPort();
        Terminal *t = open();
        // 128 letters alone raise no message; the limit is checked as further keys arrive.
        typeKeys(t->text1(), letters(128));
        QVERIFY(f->messages.boxes.isEmpty());
        typeKeys(t->text1(), Enter + "x" + Enter);
        // Each of the three keys Enter, x and Enter shows the message once and is kept, so Buf1
        // grows from 128 to 131 characters while nothing is written.
        QCOMPARE(f->messages.texts(), QStringList(3, "Characters must be less than 128!"));
        QCOMPARE(f->messages.boxes[0].icon, MsgIcon::None);
        QCOMPARE(f->messages.boxes[0].title, "Corvina");
        QVERIFY(f->serial.writes.isEmpty());
        QCOMPARE(f->state.Buf1.size(), 131);

        // Clear empties both the buffer and the box; the next line is then sent normally and the
        // message count stays at 3.
        t->Clear_Click();
        QVERIFY(f->state.Buf1.isEmpty());
        QVERIFY(t->text().isEmpty());
        typeKeys(t->text1(), "ok" + Enter);
        QCOMPARE(f->serial.writes, QStringList{STX + "ok" + CR + ETX});
        QCOMPARE(f->messages.boxes.size(), 3);
    }

    // Both frames behave the same with the port closed: Enter shows a warning and discards the
    // buffer without writing anything.
    void enterOnClosedPort_data() {
        QTest::addColumn<QString>("trans");
        QTest::newRow("EOT frame") << "";
        QTest::newRow("ETX frame") << "ZE63";
    }
    void enterOnClosedPort() {
        QFETCH(QString, trans);
        f->state.Trans = trans;
        Terminal *t = open();
        typeKeys(t->text1(), "hi" + Enter);
        QCOMPARE(f->messages.texts(), QStringList{"Commport not available!"});
        QCOMPARE(f->messages.boxes[0].icon, MsgIcon::Exclamation);
        QVERIFY(f->state.Buf1.isEmpty());
        QVERIFY(f->serial.writes.isEmpty());
    }

    void rangeTest() {
        f->openPort();
        Terminal *t = open();
        CommandButton *button = t->command1();
        // Switching the test on relabels the button, sets its colour, starts the timer and sets
        // RangeTestOn to 1.
        button->click();
        QCOMPARE(button->text(), "Disable TX Range Test");
        QCOMPARE(backColor(button), 0xFFu);
        QVERIFY(t->timer1().isActive());
        QCOMPARE(t->state().RangeTestOn, 1);

        const QString packet = STX + RangePayload + CR + EOT;
        const QString line = "<TX>" + RangePayload + "\r\n";
        QList<std::uint32_t> blink;
        for (int i = 0; i < 3; ++i) {
            // Ticks are called directly, without waiting for the timer. Each tick writes the
            // packet and appends a "<TX>" line to the box, and the button colour alternates
            // between the two values.
            t->Timer1_Timer();
            blink << backColor(button);
        }
        QCOMPARE(f->serial.writes, QStringList(3, packet));
        QCOMPARE(t->text(), line + line + line);
        QCOMPARE(blink, (QList<std::uint32_t>{0x8000000B, 0xFF, 0x8000000B}));
        QCOMPARE(t->state().RangePacket, packet);
        QCOMPARE(t->state().RangeData, packet);

        // A line being typed replaces the payload, cut to 32 characters; Enter
        // sends what is left and the ticks go back to the fixed payload.
        f->serial.clearWrites();
        typeKeys(t->text1(), "hello");
        t->Timer1_Timer();
        typeKeys(t->text1(), letters(40));
        t->Timer1_Timer();
        // The second tick cut Buf1 from 5 + 40 = 45 characters to 32 and sent those with CR. Enter
        // then sends the 32 without CR, as the cap leaves no room for it, and the next tick finds
        // the buffer empty and sends the fixed packet again.
        QCOMPARE(f->state.Buf1, "hello" + letters(27));
        typeKeys(t->text1(), Enter);
        t->Timer1_Timer();
        QCOMPARE(f->serial.writes,
                 (QStringList{STX + "hello" + CR + EOT, STX + "hello" + letters(27) + CR + EOT,
                              STX + "hello" + letters(27) + EOT, packet}));
        QCOMPARE(t->text(), line + line + line + "hello<TX>hello\r\n" + letters(40) + "<TX>hello" +
                                letters(27) + "\r\n\r\n" + line);

        // With the port closed the ticks send nothing and the button stops
        // blinking.
        f->serial.setPortOpen(false);
        f->serial.clearWrites();
        // With the port closed a tick writes nothing and leaves the colour as it was.
        const std::uint32_t colour = backColor(button);
        t->Timer1_Timer();
        QVERIFY(f->serial.writes.isEmpty());
        QCOMPARE(backColor(button), colour);
        QCOMPARE(button->text(), "Disable TX Range Test");

        f->openPort();
        button->click();
        QCOMPARE(button->text(), "Enable TX Range Test");
        // Switching off restores the label and the colour 0x8000000B, stops the timer and clears
        // RangeTestOn.
        QCOMPARE(backColor(button), 0x8000000Bu);
        QVERIFY(!t->timer1().isActive());
        QCOMPARE(t->state().RangeTestOn, 0);
    }

    void rangeTestRunsOnTheTimer() {
        f->openPort();
        Terminal *t = open();
        t->command1()->click();
        // Uses the real timer this time: at 333 ms per tick, two writes should arrive well inside
        // the 20 s limit.
        QTRY_COMPARE_WITH_TIMEOUT(f->serial.writes.size(), 2, 20000);
    }

    void rangeSwitchWithClosedPort() {
        Terminal *t = open();
        typeKeys(t->text1(), "typed");
        f->state.terminalEcho->appendEcho("queued");
        t->command1()->click();
        // The click replaces the typed text and the queued echo with a notice and leaves the test
        // off.
        QCOMPARE(t->text(), "Com Port NOT Open");
        QCOMPARE(t->state().RangeTestOn, 0);
        QVERIFY(!t->timer1().isActive());
        QCOMPARE(t->command1()->text(), "Enable TX Range Test");
    }

    void rangeStateOutlivesTheWindow() {
        f->openPort();
        Terminal *t = open();
        t->command1()->click();
        t->Timer1_Timer();
        f->host.unloadWindow("Terminal");
        // Processes the deferred deletion, so the unloaded window object is gone and the next open
        // builds a fresh window from the shared state.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        t = open();
        // RangeTestOn and BlinkOn survive in the state, yet the new window starts with the Enable
        // label and a stopped timer, so the first click switches the test off and only the second
        // one restarts it.
        QCOMPARE(t->state().RangeTestOn, 1);
        QCOMPARE(t->state().BlinkOn, 1);
        QCOMPARE(t->command1()->text(), "Enable TX Range Test");
        QVERIFY(!t->timer1().isActive());
        t->command1()->click(); // switches the test off
        QCOMPARE(t->state().RangeTestOn, 0);
        QVERIFY(!t->timer1().isActive());
        t->command1()->click();
        QCOMPARE(t->state().RangeTestOn, 1);
        QVERIFY(t->timer1().isActive());
    }

    // The receive handler's echo and typed keys share the box in order, and
    // every character arrives exactly, also on a line longer than the display
    // keeps in one block.
    void echoAndTypingInOrder() {
        f->openPort();
        Terminal *t = open();
        QByteArray all;
        // Every byte value from 1 to 255 except LF and CR, to check that each character is echoed
        // exactly.
        for (int b = 1; b < 256; ++b)
            if (b != 10 && b != 13)
                all += char(b);
        f->serial.receive("x\r\n");
        typeKeys(t->text1(), "y");
        f->serial.receive("z" + all);
        const QByteArray longLine(2500, 'L');
        // The 2500-character line is longer than one display block, and the LF CR after CR LF is
        // expected to read back as a second CR LF.
        f->serial.receive(longLine + "\r\n\n\rend");
        // The echo is still waiting in its batch, so the typed "!" must land after it. The text
        // must also stay the same once the flush delay has passed, so the flush adds nothing
        // twice.
        QVERIFY(t->text1()->hasPending());
        typeKeys(t->text1(), "!");
        const QString expected =
            "x\r\nyz" + QString::fromLatin1(all) + QString::fromLatin1(longLine) + "\r\n\r\nend!";
        QCOMPARE(t->text(), expected);
        QTest::qWait(TerminalTextBox::kFlushMs + 20);
        QCOMPARE(t->text(), expected);

        // Backspace at the start of a display continuation deletes a character.
        QTextCursor c = t->text1()->textCursor();
        // Block 2 starts inside the long run of L, as a display continuation rather than a real
        // line start.
        c.setPosition(t->text1()->document()->findBlockByNumber(2).position());
        t->text1()->setTextCursor(c);
        QVERIFY(t->text1()->textCursor().atBlockStart());
        typeKeys(t->text1(), "\b");
        QString shorter = expected;
        // Removing one L at the first run of ten gives the same string as removing any single L
        // from the run.
        shorter.remove(expected.indexOf(QString(10, 'L')), 1);
        QCOMPARE(t->text(), shorter);

        t->text1()->selectAll();
        t->text1()->copy();
        // Copying gives the plain text, without the display block breaks.
        QCOMPARE(QGuiApplication::clipboard()->text(), shorter);
    }

    // Delete at the end of a display block removes the next character of the
    // text, as on any line; it is no character code for the buffer.
    void deleteAtDisplayContinuation() {
        f->openPort();
        Terminal *t = open();
        f->serial.receive(QByteArray(TerminalTextBox::kDisplayLineLimit, 'L') + "MN");
        // Pushes the batched echo into the document now, so the caret can be placed on it.
        t->text1()->flushPending();
        QTextCursor c = t->text1()->textCursor();
        c.setPosition(TerminalTextBox::kDisplayLineLimit);
        t->text1()->setTextCursor(c);
        // Position kDisplayLineLimit ends the first display block, so Delete there removes M from
        // the text and puts no code into Buf1.
        QVERIFY(t->text1()->textCursor().atBlockEnd());
        QTest::keyClick(t->text1(), Qt::Key_Delete);
        QCOMPARE(t->text(), QString(TerminalTextBox::kDisplayLineLimit, 'L') + "N");
        QVERIFY(f->state.Buf1.isEmpty());
    }

    // Echo that arrived before a click moved the caret to the end before the
    // click placed it; the key goes where the click put the caret.
    void clickAfterEchoPlacesTheCaret() {
        f->openPort();
        Terminal *t = open();
        f->serial.receive("abc");
        QVERIFY(t->text1()->hasPending());
        // The echo is still pending when the click lands near the start. Flushing it must not move
        // the caret away from where the click put it, so "k" lands before "abc".
        QTest::mouseClick(t->text1()->viewport(), Qt::LeftButton, {}, QPoint(1, 4));
        typeKeys(t->text1(), "k");
        QCOMPARE(t->text(), "kabc");
    }

    void echoBatchedAndStopsOnUnload() {
        f->openPort();
        Terminal *t = open();
        f->serial.receive("abc");
        // Right after the receive the document holds only its empty paragraph, which counts as 1,
        // and the text appears after the flush with the caret at its end.
        QCOMPARE(t->text1()->document()->characterCount(), 1);
        QTRY_COMPARE(t->text1()->toPlainText(), "abc");
        QCOMPARE(t->text1()->textCursor().position(), 3);
        f->host.unloadWindow("Terminal");
        f->serial.receive("more");
        // Last7 keeps taking received text after the window is unloaded: "abc" plus "more" gives
        // "abcmore".
        QCOMPARE(f->state.Last7, "abcmore");
    }
};

QTEST_MAIN(TstTerminal)
#include "tst_terminal.moc"
