// The ZE63 IRQ and FIFO fields: the source lists by data mode and packet
// handling, the FIFO controls' switch, the fill and start rule, the RSSI
// threshold and "Clear RSSI Detect".

#include "support/ism_fixture.h"
#include "ze63_driver.h"

#include <QLineEdit>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Adds list lookups and a dataMode helper to the ZE63 driver; label(reg) returns the register's
// record text, such as "0DC0".
struct Ze63Fixture : Ze63On<IsmFixture> {
    ComboBox *list(const QString &name) const { return require<ComboBox>(name); }
    QString label(int reg) const { return labels().at(reg); }

    // Sets the data mode (0 continuous, 1 buffered) and packet handling,
    // then refills the lists. The modem group's controls are used when they
    // are built; stand-ins of the same names otherwise.
    void dataMode(int mode, int packet) {
        auto *modeList = control<ComboBox>("cmbMCFG_Mode");
        if (!modeList) {
            modeList = new ComboBox(panel(), "cmbMCFG_Mode");
            modeList->AddItems({"continuous", "buffered"});
        }
        auto *packetBox = control<CheckBox>("chkMCFG_Packet_Hdl_En");
        if (!packetBox)
            packetBox = new CheckBox("packet", panel(), "chkMCFG_Packet_Hdl_En");
        modeList->setListIndex(mode);
        packetBox->setValue(packet);
        // The refill reads the mode list's index and the packet box's value set just above.
        panel()->RefillIrqLists();
    }
};

// Same order as the inner lists of refill_data's lists column.
const QStringList kLists{"cmbIRQCFG_Rx_irq_0", "cmbIRQCFG_Rx_irq_1", "cmbIRQCFG_Tx_irq_1",
                         "cmbIRQCFG_Start_Full"};

} // namespace

class TestZE63Irq : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void refill_data();
    void refill();
    void fifoControlsFollowTheDataMode();
    void listsAndChecksStore_data();
    void listsAndChecksStore();
    void fillModeAndStartOfFill();
    void rssiThreshold_data();
    void rssiThreshold();
    void clearRssiDetect();
};

// Before any refill, Rx_irq_0 holds the continuous entries and shows the first as text with no
// selection, the start lists are empty, and the FIFO controls are disabled while PLL lock detect
// is enabled and checked.
void TestZE63Irq::startState() {
    Ze63Fixture f;
    QCOMPARE(f.items<ComboBox>("cmbIRQCFG_Rx_irq_0"),
             (QStringList{"IRQ0 mapped to pattern signal", "IRQ0 mapped to RSSI_IRQ"}));
    QCOMPARE(f.list("cmbIRQCFG_Rx_irq_0")->Text(), QString("IRQ0 mapped to pattern signal"));
    QCOMPARE(f.list("cmbIRQCFG_Rx_irq_0")->ListIndex(), -1);
    QCOMPARE(f.items<ComboBox>("cmbIRQCFG_Start_Full"), QStringList{});
    QCOMPARE(f.items<ComboBox>("cmbIRQCFG_Start_Det"), QStringList{});
    QCOMPARE(f.items<ComboBox>("cmbIRQCFG_Start_fill"),
             (QStringList{"FIFO stars filling when pattern is recognized",
                          "FIFO fills as long as Start_Det is 1"}));
    for (const char *name : {"cmbIRQCFG_Start_fill", "cmbIRQCFG_Start_Det", "cmbIRQCFG_Start_Full",
                             "cmdIRQCFG_SIG_DETECT", "chkIRQCFG_RSSI_int"})
        QVERIFY2(!f.require<QWidget>(name)->isEnabled(), name);
    QVERIFY(!f.control<Label>("lblIRQCFG_TX_STOP", 0)->isEnabled());
    QVERIFY(!f.control<Label>("lblIRQCFG_TX_STOP", 1)->isEnabled());
    QVERIFY(f.require<CheckBox>("chkIRQCFG_PLL_Lock_Detect")->isEnabled());
    QCOMPARE(f.require<CheckBox>("chkIRQCFG_PLL_Lock_Detect")->Value(), 1);
    QCOMPARE(f.require<TextBox>("txtIRQCFG_RSSI_thld")->Text(), QString("0"));
    QCOMPARE(f.labels(), kDefaultLabels);
}

// Each row gives the expected entries of the four kLists lists; continuous mode with packet
// handling empties all four.
void TestZE63Irq::refill_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("packet");
    QTest::addColumn<QList<QStringList>>("lists");
    QTest::newRow("continuous") << 0 << 0
                                << QList<QStringList>{
                                       {"IRQ0 mapped to pattern signal", "IRQ0 mapped to RSSI_IRQ"},
                                       {"IRQ1 mapped to DCLK signal"},
                                       {"IRQ1 mapped to DCLK signal", "IRQ0 is set to 0"},
                                       {}};
    QTest::newRow("buffered")
        << 1 << 0
        << QList<QStringList>{
               {"IRQ0 set to 0", "IRQ0 mapped to Write_byte signal", "IRQ0 mapped nFIFOEMPY signal",
                "IRQ0 mapped to pattern signal"},
               {"IRQ1 set to 0", "IRQ1 mapped to FIFOFULL signal", "IRQ1 mapped to RSSI_IRQ signal",
                "IRQ1 mapped to FIFO_Int_Rx signal"},
               {"IRQ1 mapped to FIFOFULL signal", "IRQ1 mapped to TX_STOP signal"},
               {"Start transmit when FIFO is full", "Start transmit when nFIFOEMPY=1"}};
    QTest::newRow("buffered, packet handling")
        << 1 << 1
        << QList<QStringList>{
               {"IRQ0 mapped to Data_Rdy signal", "IRQ0 mapped to Write_byte signal",
                "IRQ0 mapped to nFIFOEMPY signal",
                "IRQ0 mapped to pattern signal or Addrs_match signal"},
               {"IRQ1 mapped to CRC_OK signal", "IRQ1 mapped to FIFOFULL signal",
                "IRQ1 mapped to RSSI_IRQ signal", "IRQ1 mapped to FIFO_Int_Rx signal"},
               {"IRQ1 mapped to FIFOFULL signal", "IRQ1 mapped to TX_STOP signal"},
               {"Start transmit when # bytes >=FIFO_int value", "Start transmit when nFIFOEMPY=1"}};
    QTest::newRow("continuous, packet handling") << 0 << 1 << QList<QStringList>{{}, {}, {}, {}};
}

// Each refill shows the first entry as text, selects nothing and leaves the
// image alone, also when it follows a pick from the earlier lists.
void TestZE63Irq::refill() {
    QFETCH(int, mode);
    QFETCH(int, packet);
    QFETCH(QList<QStringList>, lists);
    Ze63Fixture f;
    // Buffered picks come first: index 3 of Rx_irq_0 makes 0x0D read 0xC0 and index 1 of
    // Start_Full makes 0x0E read 0x11, which the refill below must keep.
    f.dataMode(1, 0);
    f.list("cmbIRQCFG_Rx_irq_0")->setListIndex(3);
    f.list("cmbIRQCFG_Start_Full")->setListIndex(1);
    f.dataMode(mode, packet);
    for (int i = 0; i < kLists.size(); ++i) {
        QCOMPARE(f.items<ComboBox>(kLists[i]), lists[i]);
        // value(0) gives an empty string for an empty list, so an empty list must show no text.
        QCOMPARE(f.list(kLists[i])->Text(), lists[i].value(0));
        QCOMPARE(f.list(kLists[i])->ListIndex(), -1);
    }
    QCOMPARE(f.label(0x0D), QString("0DC0"));
    QCOMPARE(f.label(0x0E), QString("0E11"));
}

void TestZE63Irq::fifoControlsFollowTheDataMode() {
    Ze63Fixture f;
    // Enabling switches on the five FIFO controls and the first TX_STOP label; disabling switches
    // them off but leaves PLL lock detect enabled.
    f.panel()->EnableFifoIrqControls(true);
    for (const char *name : {"cmbIRQCFG_Start_fill", "cmbIRQCFG_Start_Det", "cmbIRQCFG_Start_Full",
                             "cmdIRQCFG_SIG_DETECT", "chkIRQCFG_RSSI_int"})
        QVERIFY2(f.require<QWidget>(name)->isEnabled(), name);
    QVERIFY(f.control<Label>("lblIRQCFG_TX_STOP", 0)->isEnabled());
    // The TX_STOP value is not among them.
    QVERIFY(!f.control<Label>("lblIRQCFG_TX_STOP", 1)->isEnabled());
    f.panel()->EnableFifoIrqControls(false);
    QVERIFY(!f.require<QWidget>("cmbIRQCFG_Start_fill")->isEnabled());
    QVERIFY(f.require<CheckBox>("chkIRQCFG_PLL_Lock_Detect")->isEnabled());
}

// Each row starts from the load image in buffered mode. The expected values put list indexes into
// bit fields of 0x0D: 3 << 6 = 0xC0, 2 << 4 = 0x20, 1 << 3 = 0x08; checks add one bit to 0x0E's
// 0x01, e.g. 0x09, while clearing PLL lock detect leaves 0x00.
void TestZE63Irq::listsAndChecksStore_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    QTest::newRow("IRQ 0 in RX") << "cmbIRQCFG_Rx_irq_0" << 3 << 0x0D << "0DC0";
    QTest::newRow("IRQ 1 in RX") << "cmbIRQCFG_Rx_irq_1" << 2 << 0x0D << "0D20";
    QTest::newRow("IRQ 1 in TX") << "cmbIRQCFG_Tx_irq_1" << 1 << 0x0D << "0D08";
    QTest::newRow("Start Full") << "cmbIRQCFG_Start_Full" << 1 << 0x0E << "0E11";
    QTest::newRow("FIFO overrun") << "chkIRQCFG_FIFO_OVR" << 1 << 0x0D << "0D01";
    QTest::newRow("RSSI interrupt") << "chkIRQCFG_RSSI_int" << 1 << 0x0E << "0E09";
    QTest::newRow("PLL lock detect off") << "chkIRQCFG_PLL_Lock_Detect" << 0 << 0x0E << "0E00";
}

void TestZE63Irq::listsAndChecksStore() {
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(int, reg);
    QFETCH(QString, label);
    Ze63Fixture f;
    f.dataMode(1, 0);
    // control() returns null for names that are not combo boxes, so check box rows fall through to
    // require<CheckBox>.
    if (auto *list = f.control<ComboBox>(name))
        list->setListIndex(value);
    else
        f.require<CheckBox>(name)->setValue(value);
    QCOMPARE(f.label(reg), label);
}

void TestZE63Irq::fillModeAndStartOfFill() {
    Ze63Fixture f;
    f.panel()->EnableFifoIrqControls(true);
    ComboBox *fill = f.list("cmbIRQCFG_Start_fill");
    ComboBox *det = f.list("cmbIRQCFG_Start_Det");
    const QStringList both{"Stop filling FIFO", "Start filling FIFO"};

    // Fill mode 1 sets bit 7 of 0x0E (0x01 to 0x81) and gives Start_Det its two entries, showing
    // the first.
    fill->setListIndex(1);
    QCOMPARE(f.label(0x0E), QString("0E81"));
    QCOMPARE(f.items<ComboBox>("cmbIRQCFG_Start_Det"), both);
    QCOMPARE(det->Text(), QString("Stop filling FIFO"));
    // A user's second pick of the same entry refills, still two entries.
    emit fill->activated(1);
    QCOMPARE(f.items<ComboBox>("cmbIRQCFG_Start_Det"), both);

    // While fill mode is 1, Start_Det index 1 sets bit 6 (0xC1) and index 0 clears it again.
    det->setListIndex(1);
    QCOMPARE(f.label(0x0E), QString("0EC1"));
    det->setListIndex(0);
    QCOMPARE(f.label(0x0E), QString("0E81"));

    // With the fill mode at 0 (from a setting file, say), any pick sets bit 6.
    f.panel()->registerImage().set(0x0E, 7, 0);
    // Here 0x01 plus bit 6 gives 0x41, although index 0 was picked.
    emit det->activated(0);
    QCOMPARE(f.label(0x0E), QString("0E41"));

    // Fill mode 0 empties Start_Det but leaves register 0x0E as it is.
    fill->setListIndex(0);
    QCOMPARE(f.items<ComboBox>("cmbIRQCFG_Start_Det"), QStringList{});
    QCOMPARE(f.label(0x0E), QString("0E41"));
}

// Accepted entries are rounded into 0x0F, e.g. 255.4 to 0xFF and 12 to 0x0C, and text with no
// number gives 0; entries that round outside 0-255 show a box and keep the previous 7.
void TestZE63Irq::rssiThreshold_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("refused");
    QTest::newRow("12") << "12"
                        << "0F0C" << false;
    QTest::newRow("255.4") << "255.4"
                           << "0FFF" << false;
    QTest::newRow("255.5 rounds to 256") << "255.5"
                                         << "0F07" << true;
    QTest::newRow("256") << "256"
                         << "0F07" << true;
    QTest::newRow("-1") << "-1"
                        << "0F07" << true;
    QTest::newRow("no number") << "abc"
                               << "0F00" << false;
}

void TestZE63Irq::rssiThreshold() {
    QFETCH(QString, entry);
    QFETCH(QString, label);
    QFETCH(bool, refused);
    Ze63Fixture f;
    auto *box = f.require<TextBox>("txtIRQCFG_RSSI_thld");
    // An accepted 7 comes first so refused rows can be told apart: they leave 0x0F at 0x07.
    box->setText("7");
    box->setText(entry);
    QCOMPARE(f.messages.texts(),
             refused ? QStringList{" Enter value between 0-255"} : QStringList{});
    QCOMPARE(f.label(0x0F), label);
    // The box keeps what was typed even when the value is refused.
    QCOMPARE(box->Text(), entry);
}

// Clear RSSI Detect sets bit 2 of 0x0E (0x01 to 0x05) in the image even when the port is closed
// and the warning stops the write.
void TestZE63Irq::clearRssiDetect() {
    Ze63Fixture f;
    f.panel()->EnableFifoIrqControls(true);
    f.click("cmdIRQCFG_SIG_DETECT");
    QCOMPARE(f.messages.texts(), QStringList{kClosedPort});
    QCOMPARE(f.messages.boxes.first().icon, MsgIcon::Exclamation);
    QCOMPARE(f.label(0x0E), QString("0E05"));
    QVERIFY(f.serial.writes.isEmpty());

    f.openPort();
    f.click("cmdIRQCFG_SIG_DETECT");
    // With the port open it sends 0x0E alone as an "SW" record.
    QCOMPARE(f.serial.writes, QStringList{"SW0E05\r"});
    QCOMPARE(f.CommStatus->Text(), QString("Sent..."));
    QCOMPARE(f.label(0x0E), QString("0E05"));
}

QTEST_MAIN(TestZE63Irq)
#include "tst_ze63_irq.moc"
