// The ZE63 sync pattern and packet fields.

#include "platform/numbers.h"
#include "support/ism_fixture.h"
#include "ze63_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// label(reg) indexes the label list by register address, so label(0x19) reads register 0x19's
// "19.." entry.
struct Ze63Fixture : Ze63On<IsmFixture> {
    QString label(int reg) const { return labels().at(reg); }
};

} // namespace

class TestZE63Packet : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void hexEntries_data();
    void hexEntries();
    void hexEntryKeyByKey();
    void packetLength_data();
    void packetLength();
    void packetLengthSteps_data();
    void packetLengthSteps();
    void listsAndChecks_data();
    void listsAndChecks();
    void packetModeSwitchesTheCaption();
};

void TestZE63Packet::startState() {
    Ze63Fixture f;
    for (const char *name : {"txtSYNCFG_Synch_Pat3", "txtSYNCFG_Synch_Pat2", "txtSYNCFG_Synch_Pat1",
                             "txtSYNCFG_Synch_Pat0", "txtPKTCFG_Node_Addrs"})
        QCOMPARE(f.require<TextBox>(name)->Text(), QString("00h"));
    QCOMPARE(f.require<TextBox>("txtPKTCFG_Pkt_len")->Text(), QString("0"));
    // The start caption spells "Length" with a capital L. Mode 0 sets the lowercase "length" seen
    // in packetModeSwitchesTheCaption.
    QCOMPARE(f.require<Label>("lblPKTCFG_Pkt_len")->Caption(), QString("Packet Length (bytes)"));
    QCOMPARE(f.require<ComboBox>("cmbPKTCFG_Preamb_len")->Text(), QString("3"));
    // The CRC status list starts with no selection.
    QCOMPARE(f.require<ComboBox>("cmbPKTCFG_CRC_stat")->ListIndex(), -1);
    QCOMPARE(f.require<ComboBox>("cmbPKTCFG_RnW_FIFO")->Text(), QString("Write FIFO"));
    QCOMPARE(f.items<ComboBox>("cmbPKTCFG_Addrs_cmp"),
             (QStringList{"No address comparison", "with Addrs_cmp only ",
                          "with Addrs_cmp & const. 0xXX", "with Addrs_cmp & const. 0xXX & 0xFF"}));
    QCOMPARE(f.require<CheckBox>("chkPKTCFG_CRC_En")->Value(), 1);
    QCOMPARE(f.labels(), kDefaultLabels);
}

void TestZE63Packet::hexEntries_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    const QString pat0 = "txtSYNCFG_Synch_Pat0";
    // Pattern byte 0 is register 0x19. A trailing h is accepted in either case.
    QTest::newRow("AA") << pat0 << "AA"
                        << "" << 0x19 << "19AA";
    QTest::newRow("aah") << pat0 << "aah"
                         << "" << 0x19 << "19AA";
    QTest::newRow("AAH") << pat0 << "AAH"
                         << "" << 0x19 << "19AA";
    QTest::newRow("sync byte 3") << "txtSYNCFG_Synch_Pat3"
                                 << "7e"
                                 << "" << 0x16 << "167E";
    // A leading zero is allowed, so 0FFh fits in one byte.
    QTest::newRow("node address") << "txtPKTCFG_Node_Addrs"
                                  << "0FFh"
                                  << "" << 0x1D << "1DFF";
    // Valid hex above FF gets the range message, and the register keeps 0x55.
    QTest::newRow("100") << pat0 << "100"
                         << "Enter value between 00-FF" << 0x19 << "1955";
    QTest::newRow("7FFF") << pat0 << "7FFF"
                          << "Enter value between 00-FF" << 0x19 << "1955";
    // Five digits fail as hex altogether and get a different message from 7FFF.
    QTest::newRow("five digits") << pat0 << "10000"
                                 << "Enter valid hex value!" << 0x19 << "1955";
    QTest::newRow("empty") << pat0 << ""
                           << "Enter valid hex value!" << 0x19 << "1955";
    QTest::newRow("h first") << pat0 << "h12"
                             << "Enter valid hex value!" << 0x19 << "1955";
    QTest::newRow("h inside") << pat0 << "1h2"
                              << "Enter valid hex value!" << 0x19 << "1955";
    QTest::newRow("not hex") << pat0 << "xyz"
                             << "Enter valid hex value!" << 0x19 << "1955";
    QTest::newRow("signed") << pat0 << "-1"
                            << "Enter valid hex value!" << 0x19 << "1955";
}

// The value goes into the image; the box keeps the text as typed.
void TestZE63Packet::hexEntries() {
    QFETCH(QString, box);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(int, reg);
    QFETCH(QString, label);
    Ze63Fixture f;
    auto *text = f.require<TextBox>(box);
    // 0x55 is stored first so that a refused entry visibly keeps it instead of matching the
    // default 00.
    text->setText("55");
    text->setText(entry);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.label(reg), label);
    QCOMPARE(text->Text(), entry);
}

void TestZE63Packet::hexEntryKeyByKey() {
    Ze63Fixture f;
    auto *box = f.require<TextBox>("txtSYNCFG_Synch_Pat1");
    // Clearing leaves an empty box, which is refused with the hex message while register 0x18
    // shows 00.
    box->clear();
    QCOMPARE(f.messages.texts(), QStringList{"Enter valid hex value!"});
    QCOMPARE(f.label(0x18), QString("1800"));
    f.messages.clear();
    // Each key stores the partial value: "1" stores 0x01, then "1F" stores 0x1F.
    typeKeys(box, "1");
    QCOMPARE(f.label(0x18), QString("1801"));
    typeKeys(box, "F");
    QCOMPARE(f.label(0x18), QString("181F"));
    // A refused third key keeps what the first two stored.
    typeKeys(box, "g");
    QCOMPARE(f.messages.texts(), QStringList{"Enter valid hex value!"});
    QCOMPARE(f.label(0x18), QString("181F"));
    QCOMPARE(box->Text(), QString("1Fg"));
}

void TestZE63Packet::packetLength_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("refused");
    // The Manchester bit is set first and stays.
    QTest::newRow("63") << "63"
                        << "1CBF" << false;
    // 10.5 rounds to even: 0x80 | 0x0A = 0x8A.
    QTest::newRow("10.5 to even") << "10.5"
                                  << "1C8A" << false;
    // The range test takes the typed value; 64 still fits the seven bits.
    QTest::newRow("63.5 rounds to 64") << "63.5"
                                       << "1CC0" << false;
    // 64 and -1 are refused, so the earlier 5 stays and the register reads 0x85.
    QTest::newRow("64") << "64"
                        << "1C85" << true;
    QTest::newRow("-1") << "-1"
                        << "1C85" << true;
    // Text with no number stores 0 without any message, which leaves only the Manchester bit 0x80.
    QTest::newRow("no number") << "x"
                               << "1C80" << false;
}

void TestZE63Packet::packetLength() {
    QFETCH(QString, entry);
    QFETCH(QString, label);
    QFETCH(bool, refused);
    Ze63Fixture f;
    // The Manchester bit is set first to show that length entries leave bit 7 alone.
    f.require<CheckBox>("chkPKTCFG_Man_en")->setValue(1);
    auto *box = f.require<TextBox>("txtPKTCFG_Pkt_len");
    // 5 is stored first so that refused rows visibly keep 0x85.
    box->setText("5");
    box->setText(entry);
    QCOMPARE(f.messages.texts(), refused ? QStringList{"Enter value between 0-63"} : QStringList{});
    QCOMPARE(f.label(0x1C), label);
}

void TestZE63Packet::packetLengthSteps_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    // Steps stay between 0 and 63, and each limit shows its own message.
    QTest::newRow("up at 62") << 1 << "62"
                              << "63"
                              << "";
    QTest::newRow("up at 63") << 1 << "63"
                              << "63"
                              << "Reach the max value!";
    QTest::newRow("down at 1") << 0 << "1"
                               << "0"
                               << "";
    QTest::newRow("down at 0") << 0 << "0"
                               << "0"
                               << "Reach the min value!";
    QTest::newRow("no plain number") << 1 << "5x"
                                     << "5x"
                                     << "";
}

void TestZE63Packet::packetLengthSteps() {
    QFETCH(int, index);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, message);
    Ze63Fixture f;
    auto *box = f.require<TextBox>("txtPKTCFG_Pkt_len");
    box->setText(before);
    f.click("cmdPKTCFG_Pkt_len", index);
    QCOMPARE(box->Text(), after);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    // The expected register value is Val of the final text, written as two hex digits.
    QCOMPARE(f.label(0x1C), QString("1C%1").arg(int(Val(after)), 2, 16, QChar('0')).toUpper());
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE63Packet::listsAndChecks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    // Register 0x1E starts at 0x48. Preamble index 3 sets bits 6:5 to 11, which gives 0x68.
    QTest::newRow("preamble 4") << "cmbPKTCFG_Preamb_len" << 3 << 0x1E << "1E68";
    // Address comparison 3 fills bits 2:1 (0x06), CRC status uses bit 0, whitening bit 4, and CRC
    // off clears bit 3.
    QTest::newRow("address comparison") << "cmbPKTCFG_Addrs_cmp" << 3 << 0x1E << "1E4E";
    QTest::newRow("CRC result") << "cmbPKTCFG_CRC_stat" << 1 << 0x1E << "1E49";
    QTest::newRow("whitening") << "chkPKTCFG_White_En" << 1 << 0x1E << "1E58";
    QTest::newRow("CRC off") << "chkPKTCFG_CRC_En" << 0 << 0x1E << "1E40";
    QTest::newRow("Manchester") << "chkPKTCFG_Man_en" << 1 << 0x1C << "1C80";
    // In register 0x1F, keeping the FIFO sets bit 7 and reading the FIFO sets bit 6.
    QTest::newRow("keep FIFO") << "cmbPKTCFG_CRCclr_auto" << 1 << 0x1F << "1F80";
    QTest::newRow("read FIFO") << "cmbPKTCFG_RnW_FIFO" << 1 << 0x1F << "1F40";
}

void TestZE63Packet::listsAndChecks() {
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(int, reg);
    QFETCH(QString, label);
    Ze63Fixture f;
    // For a check box name the ComboBox lookup finds nothing, so the row falls through to the
    // check box branch.
    if (auto *list = f.control<ComboBox>(name))
        list->setListIndex(value);
    else
        f.require<CheckBox>(name)->setValue(value);
    QCOMPARE(f.label(reg), label);
}

void TestZE63Packet::packetModeSwitchesTheCaption() {
    Ze63Fixture f;
    auto *mode = f.require<ComboBox>("cmbPKTCFG_Pkt_mode");
    auto *caption = f.require<Label>("lblPKTCFG_Pkt_len");
    // Mode 1 sets bit 7 of 0x1E (0x48 | 0x80 = 0xC8) and renames the length as a maximum.
    mode->setListIndex(1);
    QCOMPARE(caption->Caption(), QString("Max packet length (bytes)"));
    QCOMPARE(f.label(0x1E), QString("1EC8"));
    mode->setListIndex(0);
    QCOMPARE(caption->Caption(), QString("Packet length (bytes)"));
    QCOMPARE(f.label(0x1E), QString("1E48"));
}

QTEST_MAIN(TestZE63Packet)
#include "tst_ze63_packet.moc"
