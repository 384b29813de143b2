/*
 * Qt Test cases for the ZE65 panel's modem, receiver-filter, clock-out and crystal settings. Each
 * slot builds a fresh Modem fixture and drives the panel's controls by object name: it types into
 * boxes, picks list entries and clicks indexed buttons. It then checks the register image columns,
 * register labels, captions, enable states and message boxes that result. No case opens the serial
 * port, so every effect shows up in the image or the widgets, and listFields checks that nothing
 * is written to the port.
 */
#include "support/ism_fixture.h"
#include "ze65_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Adds name-based shortcuts over the ZE65 fixture; each helper finds the control again on every
// call, so it reads the current state after earlier edits.
struct Modem : Ze65On<IsmFixture> {
    TextBox *box(const QString &name) const { return require<TextBox>(name); }
    QString text(const QString &name) const { return box(name)->Text(); }
    QString caption(const QString &name) const { return require<Label>(name)->Caption(); }
    bool enabled(const QString &name) const {
        return window()->findChild<QWidget *>(name)->isEnabled();
    }
};

// Prefix of the deviation captions: the plus-minus sign and a space, so an expected caption reads
// kPm + "100.000".
const QString kPm = QStringLiteral("\u00B1 ");

} // namespace

// Each private slot runs as one test case on its own fixture, so no panel state carries from one
// slot to the next.
class TestZE65Modem : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void listFields_data();
    void listFields();
    void bitRateCoupling();
    void presets();
    void dValue();
    void deviationRefusals();
    void filtersAndClock();
    void ookThreshold();
    void crystal();
    void modulationGroups();
};

// Defaults before any input. With FSK selected, the OOK threshold list, the Config4 frame and the
// poly filter box are disabled, while the Config0 frame and the clock-out box stay enabled. Every
// label matches kDefaultLabels.
void TestZE65Modem::startState() {
    Modem f;
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), kPm + "100.000");
    QCOMPARE(f.combo("cmbMCFG_Bit_Rate")->Text(), QString("25"));
    QCOMPARE(f.caption("lblRXCFG_RFClkRef"), QString());
    QCOMPARE(f.combo("cmbMCFG_FSK_OOK")->Text(), QString("FSK"));
    QVERIFY(!f.enabled("cmbMCFG_RX_OOK"));
    QVERIFY(!f.enabled("fraMCFG_Config4"));
    QVERIFY(!f.enabled("txtRXCFG_Polyfilt"));
    QVERIFY(f.enabled("fraRXCFG_Config0"));
    QVERIFY(f.enabled("txtOSCCFG_Clk_freq"));
    QCOMPARE(f.labels(), kDefaultLabels);
}

// Each row names a list, the entry index picked, the image column it lands in and that column's
// expected value; for example, "IF gain" entry 3 leaves column 0x01 at 0x27.
void TestZE65Modem::listFields_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("value");
    QTest::newRow("IF gain") << "cmbMCFG_IF_Gain" << 3 << 0x01 << 0x27;
    QTest::newRow("modulation OOK") << "cmbMCFG_FSK_OOK" << 0 << 0x01 << 0x14;
    QTest::newRow("threshold mode") << "cmbMCFG_RX_OOK" << 2 << 0x01 << 0x28;
    QTest::newRow("buffered") << "cmbMCFG_Mode" << 1 << 0x01 << 0x64;
    QTest::newRow("PA ramp") << "cmbMCFG_PA_ramp" << 0 << 0x05 << 0x06;
    QTest::newRow("LP filter") << "cmbRXCFG_LP_filt" << 15 << 0x10 << 0xF3;
    QTest::newRow("pattern errors") << "cmbRXCFG_Ptol" << 3 << 0x12 << 0x1E;
    QTest::newRow("OOK step") << "cmbRXCFG_OOK_step_size" << 7 << 0x15 << 0xE3;
    QTest::newRow("OOK period") << "cmbRXCFG_OOK_bit_length" << 7 << 0x15 << 0x1F;
    QTest::newRow("IIR") << "cmbRXCFG_OOK_IIR_coeff" << 0 << 0x15 << 0x00;
    QTest::newRow("power") << "cmbTXCFG_Pout" << 0 << 0x1A << 0x70;
}

void TestZE65Modem::listFields() {
    QFETCH(QString, list);
    QFETCH(int, entry);
    QFETCH(int, column);
    Modem f;
    f.pick(list, entry);
    QTEST(f.value(column), "value");
    // The label shows the column and its value as two hex digits each, so column 0x01 holding 0x27
    // reads "0127".
    QCOMPARE(f.label(column), hex2(column) + hex2(f.value(column)));
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE65Modem::bitRateCoupling() {
    Modem f;
    // The first coupled run: transmit filter 12 (12.5 to the even 12).
    f.box("txtMCFG_Bit_Rate_D")->setText("7");
    // Setting D to 0 after 7 gives bit rate 200.000 and a ±200.000 deviation with R at 1. Column
    // 0x02 holds 0x01, the interpolation filter box shows 15, and the RF clock caption reads
    // 200.000.
    f.box("txtMCFG_Bit_Rate_D")->setText("0");
    QCOMPARE(f.combo("cmbMCFG_Bit_Rate")->Text(), QString("200.000"));
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), kPm + "200.000");
    QCOMPARE(f.text("txtMCFG_Freq_Dev_R"), QString("1"));
    QCOMPARE(f.value(0x02), 0x01);
    QCOMPARE(f.text("txtTXCFG_TxInterpfilt"), QString("15"));
    QCOMPARE(f.caption("lblRXCFG_RFClkRef"), QString("200.000"));

    // A fraction shows its own bit rate and stores the rounded C.
    f.box("txtMCFG_Bit_Rate_D")->setText("7.5");
    // 7.5 is stored in column 0x03 as 8.
    QCOMPARE(f.value(0x03), 8);
    // Out of range: the message, then "7" handled at once.
    f.box("txtMCFG_Bit_Rate_D")->setText("300");
    // 300 is above 255, so a message box shows; the box then holds "7" and the bit rate list shows
    // 25.000.
    QCOMPARE(f.messages.texts(), QStringList{"Enter the value between 0 to 255."});
    QCOMPARE(f.text("txtMCFG_Bit_Rate_D"), QString("7"));
    QCOMPARE(f.combo("cmbMCFG_Bit_Rate")->Text(), QString("25.000"));
}

void TestZE65Modem::presets() {
    Modem f;
    // Entry 9 sets D to 1 and shows 100.000. Entry 1 sets D to 82, and the list shows the rate
    // actually reached, 2.410, not the preset's 2.4.
    f.pick("cmbMCFG_Bit_Rate", 9); // "100"
    QCOMPARE(f.text("txtMCFG_Bit_Rate_D"), QString("1"));
    QCOMPARE(f.combo("cmbMCFG_Bit_Rate")->Text(), QString("100.000"));
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), kPm + "100.000");
    QCOMPARE(f.text("txtTXCFG_TxInterpfilt"), QString("15"));
    QCOMPARE(f.caption("lblTXCFG_TxInterpfilt_Freq"), QString("400"));
    f.pick("cmbMCFG_Bit_Rate", 1); // "2.4"
    QCOMPARE(f.text("txtMCFG_Bit_Rate_D"), QString("82"));
    QCOMPARE(f.combo("cmbMCFG_Bit_Rate")->Text(), QString("2.410"));
}

void TestZE65Modem::dValue() {
    Modem f;
    // One down click moves the RF clock box and its mirror box Text1 to 30, and column 0x04 takes
    // 30.
    f.click("d_down");
    QCOMPARE(f.text("txtRXCFG_RFClkRef_F"), QString("30"));
    QCOMPARE(f.value(0x04), 30);
    QCOMPARE(f.text("Text1"), QString("30"));
    // The D display at 0: divisor 2, bit rate 800; R computes to 0, which is
    // refused and leaves R 1.
    f.box("Text1")->setText("0");
    QCOMPARE(f.combo("cmbMCFG_Bit_Rate")->Text(), QString("800.000"));
    QCOMPARE(f.messages.texts(), QStringList{"Illegal deviation setting!"});
    QCOMPARE(f.text("txtMCFG_Freq_Dev_R"), QString("1"));
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), kPm + "200.000");
    // At the ends nothing changes and nothing shows.
    f.messages.clear();
    // With the box at 0, a down click leaves both the box and column 0x04 at 0 and shows no
    // message.
    f.box("txtRXCFG_RFClkRef_F")->setText("0");
    f.click("d_down");
    QCOMPARE(f.text("txtRXCFG_RFClkRef_F"), QString("0"));
    QCOMPARE(f.value(0x04), 0);
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE65Modem::deviationRefusals() {
    Modem f;
    // An empty R is refused like a computed R of 0: the box returns to 1 and column 0x02 keeps
    // 0x01.
    f.box("txtMCFG_Freq_Dev_R")->setText("");
    QCOMPARE(f.messages.texts(), QStringList{"Illegal deviation setting!"});
    QCOMPARE(f.text("txtMCFG_Freq_Dev_R"), QString("1"));
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), kPm + "200.000");
    QCOMPARE(f.value(0x02), 0x01);
    f.messages.clear();
    // 300 draws the range message, and "3" is what both the box and column 0x02 hold afterwards.
    f.box("txtMCFG_Freq_Dev_R")->setText("300");
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0 to 255 "});
    QCOMPARE(f.text("txtMCFG_Freq_Dev_R"), QString("3"));
    QCOMPARE(f.value(0x02), 0x03);
}

// The clock-out caption follows the divider box: 0 gives 12800 and 31 gives 206.
void TestZE65Modem::filtersAndClock() {
    Modem f;
    f.box("txtOSCCFG_Clk_freq")->setText("0");
    QCOMPARE(f.caption("lblOSCCFG_Clkout_freq"), QString("12800"));
    f.box("txtOSCCFG_Clk_freq")->setText("31");
    QCOMPARE(f.caption("lblOSCCFG_Clkout_freq"), QString("206"));
    // Expected 0x3C | 0x7C, which is 0x7C: the divider sits in bits 6 to 2 of column 0x1B.
    QCOMPARE(f.value(0x1B), 0x3C | (31 << 2));
    // At 31, button 0 reports the minimum instead of stepping.
    f.click("cmdOSCCFG_Clk_freq", 0);
    QCOMPARE(f.messages.texts(), QStringList{"Reach the min value!"});
    f.messages.clear();
    // Unlike the other refused boxes, 40 stays in the box and the caption keeps 206.
    f.box("txtOSCCFG_Clk_freq")->setText("40");
    QCOMPARE(f.messages.texts(), QStringList{"Enter value between 0-31"});
    QCOMPARE(f.text("txtOSCCFG_Clk_freq"), QString("40"));
    QCOMPARE(f.caption("lblOSCCFG_Clkout_freq"), QString("206"));

    f.messages.clear();
    // 16 is refused and the box returns to 3; button 1 then steps it to 4, the low nibble of
    // column 0x10 becomes 4 and the cutoff caption reads 125.
    f.box("txtRXCFG_BW_filt")->setText("16");
    QCOMPARE(f.messages.texts(), QStringList{"Enter the value between 0 to 15"});
    QCOMPARE(f.text("txtRXCFG_BW_filt"), QString("3"));
    f.click("cmdRXCFG_BW_filt", 1);
    QCOMPARE(f.caption("lblRXCFG_Cutoff_Freq"), QString("125"));
    QCOMPARE(f.value(0x10) & 0x0F, 4);

    // The clock-out check box drives bit 7 of column 0x1B.
    f.require<CheckBox>("chkOSCCFG_Clkout_En")->setValue(1);
    QCOMPARE(f.value(0x1B) >> 7, 1);
}

// Column 0x13 holds twice the threshold. 6.25 doubles to 12.5 and is stored as 12, 6.5 gives 13
// and 127 gives 0xFE.
void TestZE65Modem::ookThreshold() {
    Modem f;
    f.box("txtMCFG_OOK_Thresh")->setText("6.25");
    QCOMPARE(f.value(0x13), 12);
    f.box("txtMCFG_OOK_Thresh")->setText("6.5");
    QCOMPARE(f.value(0x13), 0x0D);
    f.box("txtMCFG_OOK_Thresh")->setText("127");
    QCOMPARE(f.value(0x13), 0xFE);
    f.box("txtMCFG_OOK_Thresh")->setText("127.5");
    // 127.5 is refused; the box then shows 6 and column 0x13 holds 0x0C.
    QCOMPARE(f.messages.texts(), QStringList{"Enter the value between 0 to 127"});
    QCOMPARE(f.text("txtMCFG_OOK_Thresh"), QString("6"));
    QCOMPARE(f.value(0x13), 0x0C);
    f.messages.clear();
    f.pick("cmbMCFG_FSK_OOK", 0); // makes the buttons reachable
    f.box("txtMCFG_OOK_Thresh")->setText("0");
    // At 0, button 0 reports the minimum.
    f.click("cmdMCFG_OOK_Thresh", 0);
    QCOMPARE(f.messages.texts(), QStringList{"Reach the min value!"});
}

// A 14.4 MHz crystal scales the crystal-derived values by 14.4 / 12.8 = 1.125. Bit rate 25 becomes
// 28.125, deviation 100 becomes 112.500 and cutoff 100 becomes 112.5.
void TestZE65Modem::crystal() {
    Modem f;
    f.box("txtfreq_xtal")->setText("14.4");
    QCOMPARE(f.combo("cmbMCFG_Bit_Rate")->Text(), QString("28.125"));
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), kPm + "112.500");
    QCOMPARE(f.caption("lblRXCFG_Cutoff_Freq"), QString("112.5"));
    QCOMPARE(f.caption("lblRXCFG_PolyfiltFreq"), QString("112"));
    QCOMPARE(f.caption("lblOSCCFG_Clkout_freq"), QString("480"));
    QCOMPARE(f.text("txtTXCFG_TxInterpfilt"), QString("14"));
    QCOMPARE(f.caption("lblTXCFG_TxInterpfilt_Freq"), QString("375"));

    // An empty crystal box is reset to 12.8 and the bit rate returns to 25.000.
    f.box("txtfreq_xtal")->setText("");
    QCOMPARE(f.text("txtfreq_xtal"), QString("12.8"));
    QCOMPARE(f.combo("cmbMCFG_Bit_Rate")->Text(), QString("25.000"));
    QCOMPARE(f.caption("lblOSCCFG_Clkout_freq"), QString("427"));
}

void TestZE65Modem::modulationGroups() {
    Modem f;
    // Entry 0 (OOK) enables all five OOK controls; entry 1 (FSK) disables them again.
    f.pick("cmbMCFG_FSK_OOK", 0);
    for (const char *name : {"cmbMCFG_RX_OOK", "fraMCFG_Config4", "fraRXCFG_Config5",
                             "txtRXCFG_Polyfilt", "fraRXCFG_Config0"})
        QVERIFY2(f.enabled(name), name);
    f.pick("cmbMCFG_FSK_OOK", 1);
    for (const char *name : {"cmbMCFG_RX_OOK", "fraMCFG_Config4", "fraRXCFG_Config5",
                             "txtRXCFG_Polyfilt", "fraRXCFG_Config0"})
        QVERIFY2(!f.enabled(name), name);
    // The filter frame's own controls stay enabled in FSK.
    QVERIFY(f.require<ComboBox>("cmbRXCFG_LP_filt")
                ->isEnabledTo(f.panel()->findChild<QWidget *>("fraRXCFG_Config0")));
    // The deviation R box is outside the OOK groups and stays enabled in FSK.
    QVERIFY(f.enabled("txtMCFG_Freq_Dev_R"));
}

QTEST_MAIN(TestZE65Modem)
#include "tst_ze65_modem.moc"
