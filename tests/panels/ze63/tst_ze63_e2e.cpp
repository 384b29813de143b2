// The ZE63 panel's register traffic through the real serial component and a
// simulated loadboard on a pseudo-terminal.

#include "support/e2e_fixture.h"
#include "ze63_driver.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

using Ze63E2e = Ze63On<E2eFixture>;

// End-to-end tests through the real serial component and a SimulatedLoadboard on a
// pseudo-terminal, which records the bytes it receives and answers commands.
class TestZE63EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void singleAndGroupSends();
    void sendAllOfTheDefaults();
    void readAllInChunks();
    void shortAnswerEndsInPortError();
    void closedPortWarnings();
};

// init runs before every test function, so each one is skipped when no pseudo-terminal can be
// opened.
void TestZE63EndToEnd::init() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestZE63EndToEnd::singleAndGroupSends() {
    Ze63E2e f;
    QVERIFY(f.openPort());
    f.click("cmdRegisterSend", 0x00);
    // Waits for the board to see the command before comparing bytes, as the serial traffic is
    // asynchronous.
    QVERIFY(f.board.waitForCommands(1));
    QCOMPARE(f.board.received(), QByteArray("W0020\r"));
    // The board's OK prompt passes the receive handler.
    QVERIFY(E2eFixture::waitUntil([&f] { return f.CommStatus->Text() == "Comm. OK"; }));

    f.board.clearReceived();
    // Register 6's button sends registers 6, 7 and 8 as one group, three commands.
    f.click("cmdRegisterSend", 0x06);
    QVERIFY(f.board.waitForCommands(3));
    QCOMPARE(f.board.received(), QByteArray("W0677\rW0764\rW0832\r"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE63EndToEnd::sendAllOfTheDefaults() {
    Ze63E2e f;
    QVERIFY(f.openPort());
    // The send-all writes "SW" records for every register except 0x1E, 31 commands, and leaves the
    // port open.
    f.click("cmdUpdate", 0);
    QVERIFY(f.board.waitForCommands(31));
    QByteArray expected;
    for (int reg = 0; reg < 32; ++reg)
        if (reg != 0x1E)
            expected += "SW" + kDefaultLabels[reg].toLatin1() + "\r";
    QCOMPARE(f.board.received(), expected);
    QVERIFY(!f.board.received().contains("SW1E"));
    QVERIFY(f.serial().PortOpen());
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE63EndToEnd::readAllInChunks() {
    Ze63E2e f;
    QVERIFY(f.openPort());
    QByteArray values(32, '\0');
    // Register n holds (n * 9 + 5) % 256; 0x0D and 0x14 are then set so the FIFO and RSSI labels
    // have known values.
    for (int reg = 0; reg < 32; ++reg)
        values[reg] = char((reg * 9 + 5) % 256);
    values[0x0D] = 0x02;
    values[0x14] = char(0xA7);
    f.board.setRegisterValues(values);
    f.board.setChunks(7, 3);
    const QString last15 = f.state.Last15;

    f.click("cmdReadConfig");

    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f.board.commands(), QStringList{"R"});
    QStringList records;
    // The quint8 cast keeps values such as 0xA7 from being formatted as negative chars.
    for (int reg = 0; reg < 32; ++reg)
        records << QStringLiteral("%1%2")
                       .arg(reg, 2, 16, QLatin1Char('0'))
                       .arg(quint8(values[reg]), 2, 16, QLatin1Char('0'))
                       .toUpper();
    QCOMPARE(f.listed(), records);
    QCOMPARE(f.labels(), records);
    // 0x02 in register 0x0D gives " Not empty" with " Not full", unlike the 0x06 of the unit
    // tests.
    QCOMPARE(f.control<Label>("lblRXCFG_RSSI")->Caption(), QString("14A7"));
    QCOMPARE(f.control<Label>("lblIRQCFG_EMPY")->Caption(), QString(" Not empty"));
    QCOMPARE(f.control<Label>("lblIRQCFG_FIFOFULL")->Caption(), QString(" Not full"));

    // The answer never passed the receive handler, also not afterwards.
    QTest::qWait(50);
    QCOMPARE(f.state.Last15, last15);
    QCOMPARE(f.CommStatus->Text(), QString("read..."));
}

void TestZE63EndToEnd::shortAnswerEndsInPortError() {
    Ze63E2e f;
    QVERIFY(f.openPort());
    const QByteArray shortAnswer = f.board.registerAnswer().left(191);
    f.board.setResponder([shortAnswer](const QString &command) -> std::optional<QByteArray> {
        if (command == "R")
            return shortAnswer;
        return std::nullopt;
    });
    QElapsedTimer timer;
    timer.start();
    f.click("cmdReadConfig");
    // The short answer keeps the read waiting at least its 2 s limit; the 12 s bound leaves room
    // for slow machines while still catching a hang.
    QVERIFY(timer.elapsed() >= 2000);
    QVERIFY(timer.elapsed() < 12000);
    QCOMPARE(f.messages.texts(), QStringList{"COM port error!"});
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(f.labels(), kDefaultLabels);
    // The failed read leaves the port open.
    QVERIFY(f.serial().PortOpen());
}

void TestZE63EndToEnd::closedPortWarnings() {
    Ze63E2e f;
    QVERIFY(!f.serial().PortOpen());

    // A read on the closed port fails quietly and opens the port.
    f.click("cmdReadConfig");
    QVERIFY(f.messages.boxes.isEmpty());
    QVERIFY(f.serial().PortOpen());
    QVERIFY(f.listed().isEmpty());
    // Closes the port again so the next clicks meet a closed port.
    f.serial().setPortOpen(false);

    f.click("cmdRegisterSend", 0x09);
    QCOMPARE(f.messages.texts(), QStringList{kClosedPort});
    QCOMPARE(f.messages.boxes.last().icon, MsgIcon::Exclamation);

    // The send-all warns, then opens the port, and sends nothing.
    f.click("cmdUpdate", 2);
    // Each click warned once; the port is open after the send-all, yet after a short wait nothing
    // has reached the board.
    QCOMPARE(f.messages.texts(), (QStringList{kClosedPort, kClosedPort}));
    QVERIFY(f.serial().PortOpen());
    QTest::qWait(50);
    QVERIFY(f.board.received().isEmpty());
}

QTEST_MAIN(TestZE63EndToEnd)
#include "tst_ze63_e2e.moc"
