/*
 * Tests of the ZE65 panel's mode, IRQ, FIFO, packet and chip-mode controls against its register
 * image, each on a fresh panel hosted by an IsmFixture. Irq adds shortcuts to Ze65On for text
 * boxes, check boxes and a combo's entries. Most tests leave the port closed and check that
 * editing a control changes only the image and that register's label, with a warning box where the
 * input is refused. The tests of the data mode and of the FIFO fill check how one control enables,
 * disables or refills the lists of others. Only the chip mode and the RSSI-detect clear send
 * anything, and those two tests open the port.
 */
#include "support/ism_fixture.h"
#include "ze65_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

struct Irq : Ze65On<IsmFixture> {
    TextBox *box(const QString &name) const { return require<TextBox>(name); }
    CheckBox *check(const QString &name) const { return require<CheckBox>(name); }
    QStringList entries(const QString &name) const { return items<ComboBox>(name); }
};

} // namespace

class TestZE65Irq : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void fieldStores_data();
    void fieldStores();
    void irqListsFollowDataMode();
    void fifoFill();
    void hexBoxes_data();
    void hexBoxes();
    void decimalBoxes();
    void packetLength();
    void chipModeSends();
    void clearRssiDetect();
};

void TestZE65Irq::startState() {
    Irq f;
    QVERIFY(!f.check("chkMCFG_Packet_Hdl_En")->isEnabled());
    QVERIFY(f.check("chkIRQCFG_PLL_Lock_Detect")->Value());
    QVERIFY(f.check("chkPKTCFG_CRC_En")->Value());
    QVERIFY(!f.combo("cmbIRQCFG_Start_fill")->isEnabled());
    QVERIFY(!f.require<CommandButton>("cmdIRQCFG_SIG_DETECT")->isEnabled());
    QVERIFY(!f.require<Label>("lblIRQCFG_TX_STOP", 1)->isEnabled());
    // The caption ends with a space, and it must match exactly.
    QCOMPARE(f.combo("cmbIRQCFG_Tx_irq_0")->Text(), QString("IRQ0 No Signal(0) "));
    QCOMPARE(f.combo("cmbMCFG_Chip_Mode")->Text(), QString("Standby"));
    QCOMPARE(f.labels(), kDefaultLabels);
}

void TestZE65Irq::fieldStores_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("entry"); // -1: toggle the check box
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("value");
    QTest::newRow("low power") << "chkSetLowPowerMode" << -1 << 0x05 << 0xE6;
    QTest::newRow("RX irq 0") << "cmbIRQCFG_Rx_irq_0" << 1 << 0x0D << 0x40;
    QTest::newRow("TX irq 1") << "cmbIRQCFG_Tx_irq_1" << 1 << 0x0D << 0x04;
    QTest::newRow("overrun") << "chkIRQCFG_FIFO_OVR" << -1 << 0x0D << 0x01;
    QTest::newRow("PLL lock off") << "chkIRQCFG_PLL_Lock_Detect" << -1 << 0x0E << 0x00;
    QTest::newRow("regulation off") << "ChkRXCFG_PA_reg" << -1 << 0x11 << 0x30;
    QTest::newRow("pattern size") << "cmbRXCFG_Pat_sz" << 0 << 0x12 << 0x00;
    QTest::newRow("Manchester") << "chkPKTCFG_Man_en" << -1 << 0x1C << 0x80;
    QTest::newRow("preamble") << "cmbPKTCFG_Preamb_len" << 3 << 0x1E << 0x60;
    QTest::newRow("CRC off then on") << "chkPKTCFG_CRC_En" << -1 << 0x1E << 0x40;
    QTest::newRow("address compare") << "cmbPKTCFG_Addrs_cmp" << 3 << 0x1E << 0x46;
    QTest::newRow("CRC status") << "cmbPKTCFG_CRC_stat" << 1 << 0x1E << 0x41;
    QTest::newRow("read FIFO") << "cmbPKTCFG_RnW_FIFO" << 1 << 0x1F << 0x40;
    QTest::newRow("keep FIFO") << "cmbPKTCFG_CRCclr_auto" << 1 << 0x1F << 0x80;
}

// An entry of -1 clicks the check box; otherwise the entry is picked as a user would pick it.
void TestZE65Irq::fieldStores() {
    QFETCH(QString, control);
    QFETCH(int, entry);
    QFETCH(int, column);
    Irq f;
    if (entry < 0)
        f.check(control)->click();
    else
        f.pick(control, entry);
    QTEST(f.value(column), "value");
    // The label is the register and its value in two hex digits each, so column 0x0D with 0x40
    // reads "0D40".
    QCOMPARE(f.label(column), hex2(column) + hex2(f.value(column)));
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE65Irq::irqListsFollowDataMode() {
    Irq f;
    f.pick("cmbIRQCFG_Rx_irq_1", 2 - 2); // only one entry at load
    // Data mode 1 enables packet handling, the FIFO fill list and the Config5 frame, and refills
    // the IRQ lists; TX irq 0 keeps a text that is not in its list, hence ListIndex -1.
    f.pick("cmbMCFG_Mode", 1);
    QVERIFY(f.check("chkMCFG_Packet_Hdl_En")->isEnabled());
    QVERIFY(f.combo("cmbIRQCFG_Start_fill")->isEnabled());
    QVERIFY(f.panel()->frame("fraMCFG_Config5")->isEnabled());
    QCOMPARE(f.entries("cmbIRQCFG_Start_Full"),
             (QStringList{"FIFO OK", "FIFO Overflow (Write 1 to reset FIFO)"}));
    QCOMPARE(f.combo("cmbIRQCFG_Tx_irq_0")->Text(), QString("IRQ0 mapped to nFIFOEMPTY"));
    QCOMPARE(f.combo("cmbIRQCFG_Tx_irq_0")->ListIndex(), -1);

    // Turning packet handling on empties the TX irq 0 list and fills RX irq 1 with the CRC entry
    // first.
    f.check("chkMCFG_Packet_Hdl_En")->click();
    QVERIFY(f.entries("cmbIRQCFG_Tx_irq_0").isEmpty());
    QCOMPARE(f.combo("cmbIRQCFG_Tx_irq_0")->Text(), QString());
    QCOMPARE(f.entries("cmbIRQCFG_Rx_irq_1").first(), QString("IRQ1 mapped to CRC_OK signal"));
    // Refilling leaves the image alone.
    QCOMPARE(f.value(0x0D), 0x00);

    // Mode 0 clears the packet-handling check and bit 2 of register 0x01, and leaves TX irq 0 with
    // one entry.
    f.pick("cmbMCFG_Mode", 0);
    QVERIFY(!f.check("chkMCFG_Packet_Hdl_En")->Value());
    QCOMPARE(f.value(0x01) & 0x04, 0);
    QCOMPARE(f.entries("cmbIRQCFG_Tx_irq_0"), QStringList{"IRQ0 No Signal(0)"});
    QVERIFY(!f.combo("cmbIRQCFG_Start_fill")->isEnabled());
}

void TestZE65Irq::fifoFill() {
    Irq f;
    f.pick("cmbMCFG_Mode", 1);
    f.pick("cmbIRQCFG_Start_fill", 1);
    f.pick("cmbIRQCFG_Start_fill", 1);
    QCOMPARE(f.entries("cmbIRQCFG_Start_Det"),
             (QStringList{"Stop filling FIFO", "Start filling FIFO"}));
    f.pick("cmbIRQCFG_Start_Det", 1);
    // The start-fill and start-detect picks leave 0x0E at 0xC1.
    QCOMPARE(f.value(0x0E), 0xC1);
    f.pick("cmbIRQCFG_Start_fill", 0);
    QVERIFY(f.entries("cmbIRQCFG_Start_Det").isEmpty());
    // Fill 0 empties the start-detect list and clears bit 7: 0xC1 becomes 0x41.
    QCOMPARE(f.value(0x0E), 0x41);
}

void TestZE65Irq::hexBoxes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("value");
    // A trailing "h" is allowed; "100" is out of range, while "0x1F" and an empty box are refused
    // as hex; a refused value leaves register 0x1D at 0.
    QTest::newRow("1F") << "1F" << QStringList{} << 0x1F;
    QTest::newRow("1fh") << "1fh" << QStringList{} << 0x1F;
    QTest::newRow("100") << "100" << QStringList{"Enter value between 00-FF"} << 0;
    QTest::newRow("0x1F") << "0x1F" << QStringList{"Enter valid hex value!"} << 0;
    QTest::newRow("empty") << "" << QStringList{"Enter valid hex value!"} << 0;
}

void TestZE65Irq::hexBoxes() {
    QFETCH(QString, text);
    Irq f;
    f.box("txtPKTCFG_Node_Addrs")->setText(text);
    QTEST(f.messages.texts(), "boxes");
    QTEST(f.value(0x1D), "value");
}

void TestZE65Irq::decimalBoxes() {
    Irq f;
    f.box("txtIRQCFG_RSSI_thld")->setText("256");
    // That message starts with a space.
    QCOMPARE(f.messages.texts(), QStringList{" Enter value between 0-255"});
    f.box("txtIRQCFG_RSSI_thld")->setText("200");
    QCOMPARE(f.value(0x0F), 200);
    // An empty box stores 0.
    f.box("txtIRQCFG_RSSI_thld")->setText("");
    QCOMPARE(f.value(0x0F), 0);
    // 63.5 passes the range test but rounds to 64, which six bits cannot
    // hold: refused, nothing stored.
    f.messages.clear();
    f.box("txtMCFG_FIFO_Int")->setText("63.5");
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0-63"});
    QCOMPARE(f.value(0x0C), 0x0F);
}

void TestZE65Irq::packetLength() {
    Irq f;
    TextBox *box = f.box("txtPKTCFG_Pkt_len");
    box->setText("");
    // The keys come one at a time: "1" and "10" are stored, the third key gives "100" and is
    // refused, so 10 stays.
    typeKeys(box, "100");
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0-63"});
    QCOMPARE(f.value(0x1C), 10);
    // 62.5 is stored as 62, while 63.5 became 64 in decimalBoxes: a half goes to the even
    // neighbour.
    box->setText("62.5");
    QCOMPARE(f.value(0x1C), 62);
    box->setText("62");
    // Button 1 steps up, 62 to 63; at 63 it warns instead.
    f.click("cmdPKTCFG_Pkt_len", 1);
    QCOMPARE(box->Text(), QString("63"));
    f.messages.clear();
    f.click("cmdPKTCFG_Pkt_len", 1);
    QCOMPARE(f.messages.texts(), QStringList{"Reach the max value!"});
    box->setText("0");
    f.messages.clear();
    // Button 0 steps down and warns at 0.
    f.click("cmdPKTCFG_Pkt_len", 0);
    QCOMPARE(f.messages.texts(), QStringList{"Reach the min value!"});

    // Packet mode 1 sets bit 7 of 0x1E and renames the length label; mode 0 restores it.
    f.pick("cmbPKTCFG_Pkt_mode", 1);
    QCOMPARE(f.require<Label>("lblPKTCFG_Pkt_len")->Caption(),
             QString("Max packet length (bytes)"));
    QCOMPARE(f.value(0x1E) >> 7, 1);
    f.pick("cmbPKTCFG_Pkt_mode", 0);
    QCOMPARE(f.require<Label>("lblPKTCFG_Pkt_len")->Caption(), QString("Packet length (bytes)"));
}

void TestZE65Irq::chipModeSends() {
    Irq f;
    f.openPort();
    // Chip mode 3 goes into bits 7:5 of register 0, and the frequency handling sends the counters
    // for registers 6, 7 and 8.
    f.pick("cmbMCFG_Chip_Mode", 3);
    QCOMPARE(f.value(0) >> 5, 3);
    // The frequency handling searched the counters of both sets; the first
    // set goes out.
    QCOMPARE(f.serial.writes, (QStringList{"W064A\r", "W071D\r", "W080A\r"}));
    // Register 0x09 ends at 0x4A, the value sent for register 6.
    QCOMPARE(f.value(0x09), 0x4A);

    // With the port closed, the next chip-mode change gives exactly one warning.
    f.serial.setPortOpen(false);
    f.pick("cmbMCFG_Chip_Mode", 0);
    QCOMPARE(f.messages.texts(), QStringList{kClosedPort});
}

void TestZE65Irq::clearRssiDetect() {
    Irq f;
    // Data mode 1 is chosen first, since the clear button is disabled at load.
    f.pick("cmbMCFG_Mode", 1);
    f.openPort();
    f.click("cmdIRQCFG_SIG_DETECT");
    f.click("cmdIRQCFG_SIG_DETECT");
    // Each click writes the same "SW0E05", so repeated clears send the same command.
    QCOMPARE(f.serial.writes, (QStringList{"SW0E05\r", "SW0E05\r"}));
    QCOMPARE(f.CommStatus->Text(), QString("Sent..."));
    f.serial.setPortOpen(false);
    f.click("cmdIRQCFG_SIG_DETECT");
    QCOMPARE(f.messages.texts(), QStringList{kClosedPort});
    // The failed send leaves the register 0x0E label at "0E05".
    QCOMPARE(f.label(0x0E), QString("0E05"));
}

QTEST_MAIN(TestZE65Irq)
#include "tst_ze65_irq.moc"
