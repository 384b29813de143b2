// The simulated loadboard's register memory, seen through the real Qt serial
// component on its pseudo-terminal: what a register panel writes comes back
// in the records of the next read.

#include "platform/numbers.h"
#include "support/e2e_fixture.h"
#include "support/string_sink.h"

#include <QElapsedTimer>
#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

constexpr int kRecords = 32;
constexpr int kAnswerLength = kRecords * 6;

// A register panel's read: "R" + CR, then the fixed-length answer taken with
// Input() in a loop that processes no events.
QString readAllRegisters(SerialPort &port) {
    port.InputLen = 1;
    port.Output("R\r");
    QString answer;
    QElapsedTimer limit;
    limit.start();
    while (answer.size() < kAnswerLength && limit.elapsed() < 20000)
        answer += port.Input();
    return answer;
}

QString recordOf(const QString &answer, int reg) {
    return answer.mid(reg * 6, 4);
}

} // namespace

class TestSimLoadboard : public QObject {
    Q_OBJECT

private slots:
    void writesComeBackInTheRead_data();
    void writesComeBackInTheRead();
    void laterWriteWins();
};

void TestSimLoadboard::writesComeBackInTheRead_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("record");
    QTest::newRow("register write") << QByteArray("W0A5C\r") << 0x0A << "0A5C";
    QTest::newRow("send-all write") << QByteArray("SW1BBC\r") << 0x1B << "1BBC";
    QTest::newRow("lower-case hex") << QByteArray("W1fa7\r") << 0x1F << "1FA7";
    QTest::newRow("first register") << QByteArray("SW00FF\r") << 0x00 << "00FF";
    // Not register writes: the memory keeps its defaults.
    QTest::newRow("control word beyond the memory") << QByteArray("SW8000\r\n") << 0x00 << "0011";
    QTest::newRow("three hex digits") << QByteArray("W0A5\r") << 0x0A << "0A1B";
    QTest::newRow("five hex digits") << QByteArray("W0A5C1\r") << 0x0A << "0A1B";
    QTest::newRow("other command") << QByteArray("X0A5C\r") << 0x0A << "0A1B";
}

void TestSimLoadboard::writesComeBackInTheRead() {
    QFETCH(QByteArray, command);
    QFETCH(int, reg);
    QFETCH(QString, record);

    E2eFixture fx;
    QVERIFY(fx.board.isValid());
    QByteArray defaults(kRecords, '\0');
    for (int r = 0; r < kRecords; ++r)
        defaults[r] = char(r + 0x11);
    fx.board.setRegisterValues(defaults);
    QVERIFY(fx.openPort());

    // Every write is answered with the OK prompt.
    fx.serial().Output(QString::fromLatin1(command));
    QVERIFY(fx.board.waitForCommands(1));
    QTRY_COMPARE(fx.CommStatus->Text(), QStringLiteral("Comm. OK"));

    const QString answer = readAllRegisters(fx.serial());
    QCOMPARE(answer.size(), kAnswerLength);
    QCOMPARE(recordOf(answer, reg), record);
    for (int r = 0; r < kRecords; ++r) {
        if (r == reg)
            continue;
        const QString expected = hex2(r) + hex2(quint8(defaults[r]));
        QCOMPARE(recordOf(answer, r), expected);
        QCOMPARE(answer.mid(r * 6 + 4, 2), QStringLiteral("\r\n"));
    }
    QCOMPARE(fx.board.registerValue(reg), recordOf(answer, reg).right(2).toInt(nullptr, 16));
}

void TestSimLoadboard::laterWriteWins() {
    E2eFixture fx;
    StringSink shown;
    fx.state.terminalEcho = &shown;
    fx.state.Terminalon = true;
    QVERIFY(fx.openPort());
    // A send button of three registers, then the same register again.
    fx.serial().Output("W0974\r");
    fx.serial().Output("W0A62\r");
    fx.serial().Output("W0B32\r");
    fx.serial().Output("SW0A00\r");
    QVERIFY(fx.board.waitForCommands(4));
    // All four prompts have passed the receive handler before the read.
    QVERIFY(E2eFixture::waitUntil([&] { return shown.text.count("OK") == 4; }));

    const QString answer = readAllRegisters(fx.serial());
    QCOMPARE(answer.size(), kAnswerLength);
    QCOMPARE(recordOf(answer, 0x09), QStringLiteral("0974"));
    QCOMPARE(recordOf(answer, 0x0A), QStringLiteral("0A00"));
    QCOMPARE(recordOf(answer, 0x0B), QStringLiteral("0B32"));
    QCOMPARE(recordOf(answer, 0x0C), QStringLiteral("0C00"));
    fx.state.terminalEcho = nullptr;
}

QTEST_MAIN(TestSimLoadboard)
#include "tst_sim_loadboard.moc"
