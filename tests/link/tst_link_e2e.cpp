// The serial link end to end: the real Qt serial component on a simulated
// loadboard's pseudo-terminal.

#include "platform/platform_error.h"
#include "support/e2e_fixture.h"
#include "support/string_sink.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/resource.h>

using namespace corvina;
using namespace corvina::test;

namespace {

// The main window's link on the real serial component, COM1 on the board,
// with the terminal's echo on.
struct LinkOnBoard : E2eFixture {
    StringSink terminal;

    LinkOnBoard() {
        state.terminalEcho = &terminal;
        state.Terminalon = true;
    }
    ~LinkOnBoard() { state.terminalEcho = nullptr; }
    SerialPort &port() { return serial(); }
    // Opens COM1 as the user does, by choosing it in the port box.
    bool open() {
        CommPort->setText("COM1");
        emit CommPort->Click();
        return port().PortOpen() && messages.boxes.isEmpty();
    }
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class TestLinkE2E : public QObject {
    Q_OBJECT

private slots:
    void promptsSetTheStatus_data();
    void promptsSetTheStatus();
    void commandAndAnswer_data();
    void commandAndAnswer();
    void polledReadBypassesHandler_data();
    void polledReadBypassesHandler();
    void reopenWorkingPort();
    void unplugClosesThePort();
};

void TestLinkE2E::promptsSetTheStatus_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("status");
    QTest::newRow("OK prompt") << SimulatedLoadboard::okPrompt() << "Comm. OK";
    QTest::newRow("BD prompt") << SimulatedLoadboard::bdPrompt() << "Comm. Failed";
    QTest::newRow("other text") << QByteArray("hello") << "event read...";
}

void TestLinkE2E::promptsSetTheStatus() {
    QFETCH(QByteArray, bytes);
    LinkOnBoard fx;
    QVERIFY(fx.board.isValid());
    QVERIFY(fx.open());
    fx.board.send(bytes);
    QTRY_COMPARE(fx.state.Last7, QString::fromLatin1(bytes.right(7)));
    QTEST(fx.CommStatus->Text(), "status");
    QString shown = QString::fromLatin1(bytes);
    shown.remove('\n').replace("\r", "\r\n");
    QCOMPARE(fx.terminal.text, shown);
}

void TestLinkE2E::commandAndAnswer_data() {
    QTest::addColumn<int>("chunkSize");
    QTest::newRow("answer at once") << 0;
    QTest::newRow("answer in pieces") << 2;
}

void TestLinkE2E::commandAndAnswer() {
    QFETCH(int, chunkSize);
    LinkOnBoard fx;
    fx.board.setChunks(chunkSize);
    QVERIFY(fx.open());
    fx.port().Output("SW8000\r");
    QVERIFY(fx.board.waitForCommands(1));
    QCOMPARE(fx.board.commands(), QStringList{"SW8000"});
    QTRY_COMPARE(fx.CommStatus->Text(), QStringLiteral("Comm. OK"));
    QCOMPARE(fx.state.Last15, LinkState::okPrompt());
    QCOMPARE(fx.terminal.text, QStringLiteral("\r\nOK\r\n>"));
}

void TestLinkE2E::polledReadBypassesHandler_data() {
    QTest::addColumn<int>("chunkSize");
    QTest::newRow("answer at once") << 0;
    QTest::newRow("answer in pieces") << 24;
}

void TestLinkE2E::polledReadBypassesHandler() {
    QFETCH(int, chunkSize);
    LinkOnBoard fx;
    QByteArray values(32, '\0');
    for (int i = 0; i < 32; ++i)
        values[i] = char(i * 7);
    fx.board.setRegisterValues(values);
    fx.board.setChunks(chunkSize);
    QVERIFY(fx.open());
    fx.CommStatus->setText("Sent");

    // A register panel's read: write, then take the fixed-length answer with
    // Input() in a loop that processes no events.
    SerialPort &port = fx.port();
    port.Output("R\r");
    port.InputLen = 1;
    QString answer;
    QElapsedTimer limit;
    limit.start();
    while (answer.size() < 192 && limit.elapsed() < 20000)
        answer += port.Input();

    QCOMPARE(answer, QString::fromLatin1(fx.board.registerAnswer()));
    QCOMPARE(answer.mid(2 * 6 + 2, 2), QStringLiteral("0E")); // value of register 2
    // Nothing of it passes the receive handler, now or later.
    QTest::qWait(50);
    QVERIFY(fx.state.Last7.isEmpty());
    QVERIFY(fx.terminal.text.isEmpty());
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("Sent"));
    QCOMPARE(fx.board.commands(), QStringList{"R"});
}

void TestLinkE2E::reopenWorkingPort() {
    LinkOnBoard fx;
    QVERIFY(fx.open());
    QElapsedTimer elapsed;
    elapsed.start();
    const double result = ReopenPort(fx.port(), fx.clock, fx.messages);
    QVERIFY(result <= 0);
    QVERIFY(elapsed.elapsed() >= 190);
    QVERIFY(fx.port().PortOpen());
    // The reopened port still talks to the board.
    fx.port().Output("H2\r");
    QTRY_COMPARE(fx.CommStatus->Text(), QStringLiteral("Comm. OK"));
    QVERIFY(fx.messages.boxes.isEmpty());
}

void TestLinkE2E::unplugClosesThePort() {
    LinkOnBoard fx;
    QVERIFY(fx.open());
    fx.board.send("abc");
    QTRY_COMPARE(fx.state.Last7, QStringLiteral("abc"));

    fx.board.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!fx.port().PortOpen(), 20000);

    // No spinning on the dead device while the program goes on.
    const double cpuBefore = cpuSeconds();
    QTest::qWait(400);
    QVERIFY2(cpuSeconds() - cpuBefore < 0.2, "busy while the device is gone");
    QVERIFY(fx.messages.boxes.isEmpty());

    // Writes fail like writes to a closed port; choosing the port again
    // reports it unavailable.
    QVERIFY_THROWS_EXCEPTION(PlatformError, fx.port().Output("R\r"));
    emit fx.CommPort->Click();
    QCOMPARE(fx.messages.lastText(),
             QStringLiteral("Invalid operation! COM port is not available!"));
    QVERIFY(!fx.port().PortOpen());
    QCOMPARE(fx.state.Last7, QStringLiteral("abc"));
}

QTEST_MAIN(TestLinkE2E)
#include "tst_link_e2e.moc"
