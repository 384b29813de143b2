// The data terminal through the real serial component and a simulated
// loadboard on a pseudo-terminal.
#include "support/e2e_fixture.h"
#include "terminal_rig.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Port number the fixture maps to the simulated board; it is passed to the TerminalOn base.
constexpr int kPort = 5;
const QByteArray OkShown = "\r\nOK\r\n>"; // the OK prompt as the echo shows it

// The main window's shared state on the real serial component, its port
// mapped to the simulated board.
struct BoardFixture : TerminalOn<E2eFixture> {
    BoardFixture() : TerminalOn(kPort) {}
};

} // namespace

class TstTerminalE2e : public QObject {
    Q_OBJECT

private slots:
    void typedLinesArriveAsFrames_data() {
        QTest::addColumn<QString>("trans");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("frame");
        // The bytes on the wire match the unit-test frames: the Backspace byte is kept, 40
        // characters are cut to 32 with no CR, and 127 characters keep CR and ETX.
        QTest::newRow("EOT frame with Backspace") << ""
                                                  << "AB\bC\r"
                                                  << QByteArray("\x02"
                                                                "AB\bC\r\x04");
        QTest::newRow("EOT frame, 40 characters") << "ZE61" << QString(40, 'q') + "\r"
                                                  << "\x02" + QByteArray(32, 'q') + "\x04";
        QTest::newRow("ETX frame, 127 characters") << "ZE63" << QString(127, 'w') + "\r"
                                                   << "\x02" + QByteArray(127, 'w') + "\r\x03";
    }
    void typedLinesArriveAsFrames() {
        QFETCH(QString, trans);
        QFETCH(QString, keys);
        QFETCH(QByteArray, frame);
        BoardFixture f;
        QVERIFY(f.board.isValid());
        QVERIFY(f.openPort());
        f.state.Trans = trans;
        // With auto-answer off the board only receives the frame and sends no prompt back.
        f.board.setAutoAnswer(false);
        Terminal *t = f.open();
        typeKeys(t->text1(), keys);
        QVERIFY(f.board.waitForBytes(int(frame.size())));
        // The extra 50 ms lets any stray bytes after the frame arrive, so the exact comparison
        // also catches them.
        QTest::qWait(50);
        QCOMPARE(f.board.received(), frame);
    }

    void boardAnswerShowsInTheTerminal() {
        BoardFixture f;
        QVERIFY(f.board.isValid());
        QVERIFY(f.openPort());
        Terminal *t = f.open();
        typeKeys(t->text1(), "hello\r");
        // The board answers the line with its OK prompt (LF CR "OK" LF CR ">").
        QTRY_COMPARE(t->text(), "hello\r\n" + QString::fromLatin1(OkShown));
        // Last7 holds the prompt exactly as it was received, while the box shows its line ends as
        // CR LF (OkShown).
        QCOMPARE(f.state.Last7, QString::fromLatin1(SimulatedLoadboard::okPrompt()));

        f.board.send("line one\r\nline two\r\n");
        QTRY_VERIFY(t->text().endsWith("line two\r\n"));
        // A key typed after the board's lines is appended after them in the box.
        typeKeys(t->text1(), "x");
        QTRY_COMPARE(t->text(),
                     "hello\r\n" + QString::fromLatin1(OkShown) + "line one\r\nline two\r\nx");
    }

    void rangeTestPacketsReachTheBoard() {
        BoardFixture f;
        QVERIFY(f.board.isValid());
        QVERIFY(f.openPort());
        Terminal *t = f.open();
        t->command1()->click();
        // Waits for two ticks' packets before switching off; the board must then have received two
        // packets in a row, and the box must open with two entries, each followed by the board's
        // prompt.
        QVERIFY(f.board.waitForCommands(2));
        t->command1()->click();
        const QByteArray packet = "\x02 Range Test Data \r\x04";
        QVERIFY(f.board.received().startsWith(packet + packet));
        const QString entry = "<TX> Range Test Data \r\n" + QString::fromLatin1(OkShown);
        QTRY_VERIFY(t->text().startsWith(entry + entry));
    }
};

QTEST_MAIN(TstTerminalE2e)
#include "tst_terminal_e2e.moc"
