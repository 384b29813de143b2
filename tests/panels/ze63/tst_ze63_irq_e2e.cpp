// "Clear RSSI Detect" through the real serial component and a simulated
// loadboard on a pseudo-terminal.

#include "support/e2e_fixture.h"
#include "ze63_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

using Ze63E2e = Ze63On<E2eFixture>;

class TestZE63IrqEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void clearRssiDetect();
};

void TestZE63IrqEndToEnd::clearRssiDetect() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
    Ze63E2e f;
    f.panel()->EnableFifoIrqControls(true);
    f.click("cmdIRQCFG_SIG_DETECT");
    QCOMPARE(f.messages.texts(), QStringList{kClosedPort});

    QVERIFY(f.openPort());
    f.require<CheckBox>("chkIRQCFG_RSSI_int")->setValue(1);
    f.click("cmdIRQCFG_SIG_DETECT");
    QVERIFY(f.board.waitForCommands(1));
    QCOMPARE(f.board.received(), QByteArray("SW0E0D\r"));
    // The bit stays set for the next send of the register.
    f.click("cmdRegisterSend", 0x0E);
    QVERIFY(f.board.waitForCommands(2));
    QCOMPARE(f.board.commands(), (QStringList{"SW0E0D", "W0E0D"}));
    QCOMPARE(f.messages.boxes.size(), 1);
}

QTEST_MAIN(TestZE63IrqEndToEnd)
#include "tst_ze63_irq_e2e.moc"
