// The ZE65 panel's register traffic through the real serial component and a
// simulated loadboard on a pseudo-terminal.

#include "support/e2e_fixture.h"
#include "ze65_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

using Ze65E2e = Ze65On<E2eFixture>;

class TestZE65EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sendsOnBothPages();
    void sendAllOfTheDefaults();
    void readAllAndRssi();
};

// Each test needs a pseudo-terminal; when SimulatedLoadboard cannot make one, init skips the test.
void TestZE65EndToEnd::init() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestZE65EndToEnd::sendsOnBothPages() {
    Ze65E2e f;
    QVERIFY(f.openPort());
    // Column 9's button sends registers 0x09, 0x0A and 0x0B in one click.
    f.click("cmdRegisterSend", 0x09);
    QVERIFY(f.board.waitForCommands(3));
    QCOMPARE(f.board.received(), QByteArray("W0977\rW0A2F\rW0B19\r"));
    // The status text changes only after the writes have gone through the real serial component,
    // so the test polls for it.
    QVERIFY(E2eFixture::waitUntil([&f] { return f.CommStatus->Text() == "Comm. OK"; }));

    f.board.clearReceived();
    // With page 1 chosen, column 32's send is preceded by writes to 0x05 and 0x06, and the
    // register itself goes out as 0x20.
    f.pick("Page_Sel", 1);
    f.click("cmdRegisterSend", 32);
    QVERIFY(f.board.waitForCommands(3));
    QCOMPARE(f.board.received(), QByteArray("W05B1\rW0616\rW20B1\r"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE65EndToEnd::sendAllOfTheDefaults() {
    Ze65E2e f;
    QVERIFY(f.openPort());
    f.click("cmdUpdate", 0);
    // The 33 "SW" commands are waited for first, then the received bytes must also end with the
    // lone CR.
    QVERIFY(f.board.waitForCommands(33));
    QByteArray expected;
    for (int column = 0; column < 34; ++column)
        if (column != 0x13)
            expected += "SW" + kDefaultLabels[column].toLatin1() + "\r";
    expected += "\r";
    QVERIFY(E2eFixture::waitUntil([&f, &expected] { return f.board.received() == expected; }));
    QVERIFY(f.serial().PortOpen());
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE65EndToEnd::readAllAndRssi() {
    Ze65E2e f;
    QVERIFY(f.openPort());
    QByteArray values(32, '\0');
    for (int reg = 0; reg < 32; ++reg)
        values[reg] = char((reg * 13 + 1) % 256);
    values[0x14] = char(0xB2);
    f.board.setRegisterValues(values);
    // The board answers in chunks, so the panel's read has to put one answer together from several
    // pieces.
    f.board.setChunks(5, 2);

    f.click("cmdReadConfig");
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f.listed().size(), 32);
    QCOMPARE(f.control<Label>("lblRXCFG_RSSI")->Caption(), QString("14B2"));

    QStringList records;
    QVERIFY(f.panel()->ReadRssiRegister(records));
    QCOMPARE(records[0x14], QString("14B2"));
    // The read and the RSSI call each send one command, "R" then "B", and nothing else reaches the
    // board.
    QCOMPARE(f.board.commands(), (QStringList{"R", "B"}));
}

QTEST_MAIN(TestZE65EndToEnd)
#include "tst_ze65_e2e.moc"
