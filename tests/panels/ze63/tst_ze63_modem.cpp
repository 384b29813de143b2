// The ZE63 modem fields: bit rate, deviation and their coupling, the presets,
// the enable rules of modulation and data mode, the refused entries and the
// step pairs.

#include "panels/register/modem_formulas.h"
#include "platform/numbers.h"
#include "ze63_fields_rig.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Controls that are on only while the modulation is OOK. Opening checks that they start off, since
// FSK is the default modulation.
const QStringList kOokControls{
    "fraMCFG_Config4",      "txtMCFG_OOK_Thresh",   "cmdMCFG_OOK_Thresh(1)",   "cmdRegisterSend(4)",
    "cmbMCFG_RX_OOK",       "fraRXCFG_Config5",     "cmbRXCFG_OOK_bit_length", "txtRXCFG_Polyfilt",
    "cmdRXCFG_Polyfilt(0)", "lblRXCFG_PolyfiltFreq"};
// Controls that are on only under FSK: the receive filter group and the frequency deviation group,
// with the send button of register 2.
const QStringList kFskControls{"fraRXCFG_Config0",    "cmbRXCFG_LP_filt",      "txtRXCFG_BW_filt",
                               "cmdRXCFG_BW_filt(1)", "lblRXCFG_Cutoff_Freq",  "fraMCFG_Config2",
                               "txtMCFG_Freq_Dev_R",  "cmdMCFG_Freq_Dev_R(0)", "lblMCFG_DeltaFreq",
                               "cmdRegisterSend(2)"};
// Never switched by the modulation.
const QStringList kAlwaysOn{"fraRXCFG_Config1", "ChkRXCFG_PA_reg", "chkRXCFG_Polyfilt_En",
                            "cmbMCFG_IF_Gain", "txtMCFG_Bit_Rate_D"};
// Controls that are on only in buffered data mode. Continuous mode, which is the start state,
// turns every one of them off.
const QStringList kFifoControls{"chkMCFG_Packet_Hdl_En", "fraMCFG_Config5",  "cmbMCFG_FIFO_depth",
                                "txtMCFG_FIFO_Int",      "lblMCFG_FIFO_Int", "cmdRegisterSend(5)"};

} // namespace

class TestZE63Modem : public QObject {
    Q_OBJECT

private slots:
    void bitRateAndDeviation_data();
    void bitRateAndDeviation();
    void couplingGivesTwoDPlusOne_data();
    void couplingGivesTwoDPlusOne();
    void opening();
    void listFields_data();
    void listFields();
    void modulationEnables();
    void dataModeEnables();
    void bitRateEntries_data();
    void bitRateEntries();
    void bitRateTypedKeyByKey();
    void deviationEntries_data();
    void deviationEntries();
    void illegalDeviationIsStoredBriefly();
    void presets_data();
    void presets();
    void ookThresholdAndFifo_data();
    void ookThresholdAndFifo();
    void stepPairs_data();
    void stepPairs();
};

// Each row gives the crystal in MHz, one register value, and the three-decimal texts expected for
// that value as bit rate D and as deviation R. At 12.8 MHz the rows fit 12800 / (64 x (v + 1))
// kbps for the rate and twice that in kHz for the deviation, so 7 gives 25 and 50.
void TestZE63Modem::bitRateAndDeviation_data() {
    QTest::addColumn<double>("fxtal");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("bitRate");
    QTest::addColumn<QString>("deviation");
    // The same value as D and as R.
    QTest::newRow("default") << 12.8 << 7.0 << "25.000"
                             << "50.000";
    // R 3 gives 12800 / (32 x 4) = 100 kHz, which is the ± 100.000 caption shown at start.
    QTest::newRow("R 3") << 12.8 << 3.0 << "50.000"
                         << "100.000";
    // Zero is allowed in the formula: 12800 / 64 = 200 kbps is the top rate. Its deviation, 400,
    // is what the caption briefly shows while an illegal R of 0 is stored.
    QTest::newRow("zero") << 12.8 << 0.0 << "200.000"
                          << "400.000";
    // Fractional values are not rounded before the division: 200 / 3.5 = 57.1428..., which is
    // shown as 57.143.
    QTest::newRow("2.5 unrounded") << 12.8 << 2.5 << "57.143"
                                   << "114.286";
    // 1.5625 exactly: three-decimal texts take exact halves away from zero.
    QTest::newRow("largest D, exact half") << 12.8 << 127.0 << "1.563"
                                           << "3.125";
    // R 200 gives 12800 / (32 x 201) = 1.990 kHz. This is the largest R that deviationEntries
    // accepts.
    QTest::newRow("R 200") << 12.8 << 200.0 << "0.995"
                           << "1.990";
    // Doubling the crystal doubles both results: 25600 / 256 = 100.
    QTest::newRow("double crystal") << 25.6 << 3.0 << "100.000"
                                    << "200.000";
    // 13000 / 512 = 25.390625, so the third decimal rounds up to 25.391.
    QTest::newRow("13 MHz") << 13.0 << 7.0 << "25.391"
                            << "50.781";
}

// Checks the formulas alone, with no panel, through the same three-decimal text the panel shows.
void TestZE63Modem::bitRateAndDeviation() {
    QFETCH(double, fxtal);
    QFETCH(double, value);
    QCOMPARE(threeDecimals(BitRateKbps(fxtal, value)), fetch<QString>("bitRate"));
    QCOMPARE(threeDecimals(DeviationKhz(fxtal, value)), fetch<QString>("deviation"));
}

// The 9.8304 crystal gives rates that do not end within three decimals, so the rounding of the
// shown text really matters here.
void TestZE63Modem::couplingGivesTwoDPlusOne_data() {
    QTest::addColumn<double>("fxtal");
    for (double fxtal : {12.8, 13.0, 25.6, 9.8304})
        QTest::newRow(qPrintable(QString::number(fxtal))) << fxtal;
}

// The coupling reads the bit rate back as shown (three decimals) and must
// still make the deviation equal to it.
void TestZE63Modem::couplingGivesTwoDPlusOne() {
    QFETCH(double, fxtal);
    // Covers all 128 legal D values. The rate is cut to three decimals, yet CouplingR must still
    // give back the exact odd R = 2D + 1. For D 7 the rate is 25.000, and 12800 / (32 x 25) - 1 =
    // 15.
    for (int d = 0; d <= 127; ++d) {
        const double shown = threeDecimals(BitRateKbps(fxtal, d)).toDouble();
        // The comparison is exact, so CouplingR must return a whole number and not the raw
        // quotient.
        QCOMPARE(CouplingR(fxtal, shown), 2.0 * d + 1);
    }
}

void TestZE63Modem::opening() {
    Ze63Fields f;
    // Start values: R 3 gives ± 100.000 and D 7 gives the bit rate 25.
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), QString("± 100.000"));
    QCOMPARE(f.listText("cmbMCFG_Bit_Rate"), QString("25"));
    QCOMPARE(f.listText("cmbMCFG_Mode"), QString("Continuous"));
    // The mode list starts with the text "Continuous". That text matches no entry ("Continuous
    // mode"), so no index is selected.
    QCOMPARE(f.require<ComboBox>("cmbMCFG_Mode")->ListIndex(), -1);
    // The threshold 6 appears in register 4 doubled, as 0x0C. The FIFO threshold 15 is the low
    // part of register 5, 0x0F.
    QCOMPARE(f.text("txtMCFG_OOK_Thresh"), QString("6"));
    QCOMPARE(f.text("txtMCFG_FIFO_Int"), QString("15"));
    QCOMPARE(f.items<ComboBox>("cmbMCFG_Bit_Rate"),
             QStringList({"1.5", "2.4", "3.6", "4.8", "9.5", "20", "25", "40", "50", "100"}));
    // The tooltip and the check box text are compared verbatim, spacing and spelling included.
    QCOMPARE(f.require<ComboBox>("cmbMCFG_FIFO_depth")->toolTip(),
             QString("Configures the size of the FIFO Bits 7,6: 00 = 16 bytes,  01 = 32 bytes, 10 "
                     "= 48 bytes, 11 = 64 bytes."));
    QCOMPARE(f.require<CheckBox>("chkMCFG_Packet_Hdl_En")->text(),
             QString("Enable Packet Handlling"));
    // In the default state (FSK, continuous mode) the OOK and FIFO groups are off, and the FSK and
    // always-on controls are on.
    for (const QString &name : kOokControls + kFifoControls)
        QVERIFY2(!f.enabled(name), qPrintable(name));
    for (const QString &name : kFskControls + kAlwaysOn)
        QVERIFY2(f.enabled(name), qPrintable(name));
    // Opening must not change any register: the labels must equal the shared default list.
    QCOMPARE(f.labels(), kDefaultLabels);
}

// Each row names a list, its entries, the text it starts with, the entry picked and the label
// expected afterwards. A label is two hex digits of the register address followed by two hex
// digits of its value.
void TestZE63Modem::listFields_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    // Transmit leaves 0x80 in register 0.
    QTest::newRow("chip mode") << "cmbMCFG_Chip_Mode"
                               << QStringList{"Sleep ", "Standby", "Frequency synthesizer ",
                                              "Receive ", "Transmit "}
                               << "Standby"
                               << "Transmit " << 0x00 << "0080";
    // Starting from register 1's default 0x88, each pick rewrites only its own bits. Average moves
    // bits 4:3 from 01 to 10, which gives 0x90.
    QTest::newRow("RX OOK") << "cmbMCFG_RX_OOK"
                            << QStringList{"Fixed Threshold ", "Peak ", "Average"} << "Peak "
                            << "Average" << 0x01 << "0190";
    // -13.5 dB is index 3 in bits 1:0: 0x88 | 0x03 = 0x8B.
    QTest::newRow("IF gain") << "cmbMCFG_IF_Gain"
                             << QStringList{"Max gain (0 dB)", "-4.5 dB", "-9 dB", "-13.5 dB"}
                             << "Max gain (0 dB)"
                             << "-13.5 dB" << 0x01 << "018B";
    // 48 bytes is index 2 in bits 7:6 of register 5, placed over the default threshold 0x0F, which
    // gives 0x8F.
    QTest::newRow("FIFO size") << "cmbMCFG_FIFO_depth" << QStringList{"16 ", "32", "48 ", "64"}
                               << "16 "
                               << "48 " << 0x05 << "058F";
    QTest::newRow("PA ramp") << "cmbMCFG_PA_ramp"
                             << QStringList{"3 usec (fast)", "8.5 usec (medium)", "15 usec (slow)",
                                            "23 usec (extra slow)"}
                             << "23 usec (extra slow)"
                             << "3 usec (fast)" << 0x0C << "0C00";
    // OOK swaps bits 7:6 of register 1 from 10 to 01, so 0x88 becomes 0x48.
    QTest::newRow("modulation") << "cmbMCFG_FSK_OOK" << QStringList{"OOK", "FSK"} << "FSK"
                                << "OOK" << 0x01 << "0148";
    QTest::newRow("data mode") << "cmbMCFG_Mode" << QStringList{"Continuous mode", "Buffered mode"}
                               << "Continuous"
                               << "Buffered mode" << 0x01 << "01A8";
}

void TestZE63Modem::listFields() {
    QFETCH(QString, list);
    Ze63Fields f;
    QCOMPARE(f.items<ComboBox>(list), fetch<QStringList>("entries"));
    QCOMPARE(f.listText(list), fetch<QString>("start"));
    f.pick(list, fetch<QString>("pick"));
    QFETCH(int, reg);
    QCOMPARE(f.reg(reg), fetch<QString>("label"));
    // A pick changes only the register image. Nothing reaches the serial component until a send
    // button is used.
    QVERIFY(f.serial.writes.isEmpty());
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE63Modem::modulationEnables() {
    Ze63Fields f;
    // Switching the modulation toggles the groups but leaves registers 2 and 3 (R 3, D 7) as they
    // were.
    f.pick("cmbMCFG_FSK_OOK", "OOK");
    QCOMPARE(f.reg(0x01), QString("0148"));
    for (const QString &name : kOokControls + kAlwaysOn)
        QVERIFY2(f.enabled(name), qPrintable(name));
    for (const QString &name : kFskControls)
        QVERIFY2(!f.enabled(name), qPrintable(name));
    // The values stay with their registers.
    QCOMPARE(f.reg(0x02), QString("0203"));
    QCOMPARE(f.reg(0x03), QString("0307"));

    f.pick("cmbMCFG_FSK_OOK", "FSK");
    // Going back to FSK restores 0x88 in register 1.
    QCOMPARE(f.reg(0x01), QString("0188"));
    for (const QString &name : kFskControls + kAlwaysOn)
        QVERIFY2(f.enabled(name), qPrintable(name));
    for (const QString &name : kOokControls)
        QVERIFY2(!f.enabled(name), qPrintable(name));
    // The RF clock reference is never switched on.
    QVERIFY(!f.enabled("fraRXCFG_Config3"));
    QVERIFY(!f.enabled("txtRXCFG_RFClkRef_F"));
}

void TestZE63Modem::dataModeEnables() {
    Ze63Fields f;
    // Buffered mode sets bit 5 (0x88 to 0xA8), and the packet handling box then adds bit 2, which
    // gives 0xAC.
    f.pick("cmbMCFG_Mode", "Buffered mode");
    for (const QString &name : kFifoControls)
        QVERIFY2(f.enabled(name), qPrintable(name));
    f.require<CheckBox>("chkMCFG_Packet_Hdl_En")->click();
    QCOMPARE(f.reg(0x01), QString("01AC"));

    f.pick("cmbMCFG_Mode", "Continuous mode");
    // Leaving buffered mode unchecks packet handling and clears both bits, so register 1 returns
    // to 0x88.
    QCOMPARE(f.require<CheckBox>("chkMCFG_Packet_Hdl_En")->Value(), 0);
    QCOMPARE(f.reg(0x01), QString("0188"));
    for (const QString &name : kFifoControls)
        QVERIFY2(!f.enabled(name), qPrintable(name));

    // Buffered again: the box stays unchecked.
    f.pick("cmbMCFG_Mode", "Buffered mode");
    QCOMPARE(f.require<CheckBox>("chkMCFG_Packet_Hdl_En")->Value(), 0);
    // Buffered mode on its own sets only bit 5 again.
    QCOMPARE(f.reg(0x01), QString("01A8"));
    QVERIFY(f.enabled("chkMCFG_Packet_Hdl_En"));
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE63Modem::bitRateEntries_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("deviation");
    QTest::addColumn<QStringList>("regs"); // 0x02, 0x03, 0x1A
    const QStringList refused{"Enter the value between 0 to 127."};
    // A refused entry puts D 7 back, so every field keeps its start value. The start TX filter 12
    // appears as 0xC0 in register 0x1A.
    QTest::newRow("128 refused") << "128" << refused << "7"
                                 << "25.000"
                                 << "3"
                                 << "± 100.000" << QStringList{"0203", "0307", "1AC0"};
    // 127.5 is a number, but it rounds to 128 and is refused. Halves go to even, as 2.5 becomes 2
    // in register 3 below.
    QTest::newRow("127.5 rounds out of range")
        << "127.5" << refused << "7"
        << "25.000"
        << "3"
        << "± 100.000" << QStringList{"0203", "0307", "1AC0"};
    // An empty box counts as 0 while its text stays empty. The rate becomes 200 and R is coupled
    // to 2 x 0 + 1 = 1, which gives ± 200.000 and TX filter 15 (0xF0).
    QTest::newRow("empty is 0 and couples") << "" << QStringList{} << ""
                                            << "200.000"
                                            << "1"
                                            << "± 200.000" << QStringList{"0201", "0300", "1AF0"};
    // 2.5 keeps its text and its unrounded rate, while register 3 takes 2. R stays 3 and the TX
    // filter becomes 14 (0xE0).
    QTest::newRow("2.5 shown unrounded") << "2.5" << QStringList{} << "2.5"
                                         << "57.143"
                                         << "3"
                                         << "± 100.000" << QStringList{"0203", "0302", "1AE0"};
    // D 1 gives rate 100 and register 3 0x01. R keeps 3 and the TX filter becomes 15.
    QTest::newRow("equal values do not couple")
        << "1" << QStringList{} << "1"
        << "100.000"
        << "3"
        << "± 100.000" << QStringList{"0203", "0301", "1AF0"};
    // R from the rate shown: 12800 / (32 x 142.857) - 1 rounds to 2.
    QTest::newRow("D 0.4 couples by the rate shown")
        << "0.4" << QStringList{} << "0.4"
        << "142.857"
        << "2"
        << "± 133.333" << QStringList{"0202", "0300", "1AF0"};
}

void TestZE63Modem::bitRateEntries() {
    QFETCH(QString, typed);
    Ze63Fields f;
    // setText runs the change handler once with the whole text. bitRateTypedKeyByKey covers the
    // handler running once per key.
    f.require<TextBox>("txtMCFG_Bit_Rate_D")->setText(typed);
    QCOMPARE(f.messages.texts(), fetch<QStringList>("messages"));
    QCOMPARE(f.text("txtMCFG_Bit_Rate_D"), fetch<QString>("d"));
    QCOMPARE(f.listText("cmbMCFG_Bit_Rate"), fetch<QString>("rate"));
    QCOMPARE(f.text("txtMCFG_Freq_Dev_R"), fetch<QString>("r"));
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), fetch<QString>("deviation"));
    // The braces keep the commas inside QStringList from splitting the QCOMPARE macro arguments.
    QCOMPARE((QStringList{f.reg(0x02), f.reg(0x03), f.reg(0x1A)}), fetch<QStringList>("regs"));
    QVERIFY(f.serial.writes.isEmpty());
}

// Each key runs the handler: "1" and "12" are taken on the way to 128.
void TestZE63Modem::bitRateTypedKeyByKey() {
    Ze63Fields f;
    QStringList rates;
    // Connected after the panel's own handler, so each recorded text already shows the updated
    // rate.
    QObject::connect(f.require<TextBox>("txtMCFG_Bit_Rate_D"), &TextBox::Change,
                     [&] { rates << f.listText("cmbMCFG_Bit_Rate"); });
    // The three keys give three Change signals, and putting "7" back in place of the refused 128
    // gives a fourth. D 1 shows 100.000 and D 12 shows 200 / 13 = 15.385.
    f.type("txtMCFG_Bit_Rate_D", "128");
    // The handler runs before this recorder: the refused 128 shows the rate
    // of the "7" put back.
    QCOMPARE(rates, QStringList({"100.000", "15.385", "25.000", "25.000"}));
    QCOMPARE(f.messages.texts(), QStringList{"Enter the value between 0 to 127."});
    QCOMPARE(f.text("txtMCFG_Bit_Rate_D"), QString("7"));
    QCOMPARE(f.reg(0x03), QString("0307"));
    // After the intermediate D values, the TX filter ends back at the start value 12.
    QCOMPARE(f.text("txtTXCFG_TxInterpfilt"), QString("12"));
}

// Columns: the typed R, the one message expected (or empty for none), the R text afterwards, the
// caption, register 2, and the TX filter text.
void TestZE63Modem::deviationEntries_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("deviation");
    QTest::addColumn<QString>("reg02");
    QTest::addColumn<QString>("txFilter");
    // Register 2 rounds 2.5 to even (0x02), while the caption uses 2.5 itself: 12800 / (32 x 3.5)
    // = 114.286.
    QTest::newRow("2.5") << "2.5"
                         << ""
                         << "2.5"
                         << "± 114.286"
                         << "0202"
                         << "14";
    // R 0 is refused with a message and replaced by 1, which gives ± 200.000 and TX filter 15.
    QTest::newRow("0") << "0"
                       << "Illegal deviation setting!"
                       << "1"
                       << "± 200.000"
                       << "0201"
                       << "15";
    // Text with no number counts as 0 and gets the same treatment.
    QTest::newRow("no number") << "x7"
                               << "Illegal deviation setting!"
                               << "1"
                               << "± 200.000"
                               << "0201"
                               << "15";
    // 0.4 is numeric, but its register value rounds to 0, so it too is replaced by 1.
    QTest::newRow("0.4 rounds to 0") << "0.4"
                                     << "Illegal deviation setting!"
                                     << "1"
                                     << "± 200.000"
                                     << "0201"
                                     << "15";
    // Above 255 a different message appears, and R returns to its start value 3 instead of 1.
    QTest::newRow("256") << "256"
                         << "Enter value between 0 to 255 "
                         << "3"
                         << "± 100.000"
                         << "0203"
                         << "12";
    // 200 is accepted: the caption shows ± 1.990, register 2 holds 0xC8 and the TX filter is 1.
    QTest::newRow("200 accepted") << "200"
                                  << ""
                                  << "200"
                                  << "± 1.990"
                                  << "02C8"
                                  << "1";
}

void TestZE63Modem::deviationEntries() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Ze63Fields f;
    f.require<TextBox>("txtMCFG_Freq_Dev_R")->setText(typed);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.text("txtMCFG_Freq_Dev_R"), fetch<QString>("r"));
    QCOMPARE(f.caption("lblMCFG_DeltaFreq"), fetch<QString>("deviation"));
    QCOMPARE(f.reg(0x02), fetch<QString>("reg02"));
    // The TX filter follows the deviation as shown, with the bit rate 25.
    QFETCH(QString, txFilter);
    QCOMPARE(f.text("txtTXCFG_TxInterpfilt"), txFilter);
    // The TX filter sits in the high nibble of register 0x1A, so 14 gives 0xE0.
    QCOMPARE(f.reg(0x1A), QString("1A%1").arg(txFilter.toInt() * 16, 2, 16, QChar('0')).toUpper());
}

void TestZE63Modem::illegalDeviationIsStoredBriefly() {
    Ze63Fields f;
    QString whileShown;
    // The hook samples the register image and the caption while the message box is shown.
    f.messages.onShow = [&](const FakeMessageBoxes::Box &) {
        whileShown = f.reg(0x02) + " " + f.caption("lblMCFG_DeltaFreq");
    };
    // With R left empty, 0 is stored first (0x00, 12800 / 32 = 400 kHz) and is replaced by 1 only
    // after the box closes.
    f.type("txtMCFG_Freq_Dev_R", "");
    QCOMPARE(whileShown, QString("0200 ± 400.000"));
    QCOMPARE(f.reg(0x02), QString("0201"));
}

// Columns: the preset picked, the resulting D text, and the list text afterwards. That text is the
// computed rate, not the preset's own entry.
void TestZE63Modem::presets_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("rate");
    // D 127 gives 200 / 128 = 1.5625, which is shown as 1.563.
    QTest::newRow("1.5") << "1.5"
                         << "127"
                         << "1.563";
    // D 82 gives 200 / 83 = 2.4096, which is shown as 2.410.
    QTest::newRow("2.4") << "2.4"
                         << "82"
                         << "2.410";
    // D 20 gives 200 / 21 = 9.5238.
    QTest::newRow("9.5") << "9.5"
                         << "20"
                         << "9.524";
    QTest::newRow("100") << "100"
                         << "1"
                         << "100.000";
    // D is 7 already: the list still shows the computed rate.
    QTest::newRow("25, same D") << "25"
                                << "7"
                                << "25.000";
}

void TestZE63Modem::presets() {
    Ze63Fields f;
    f.pick("cmbMCFG_Bit_Rate", fetch<QString>("preset"));
    QFETCH(QString, d);
    QCOMPARE(f.text("txtMCFG_Bit_Rate_D"), d);
    QCOMPARE(f.listText("cmbMCFG_Bit_Rate"), fetch<QString>("rate"));
    // Register 3 must hold D in hex, so 82 gives 0x52.
    QCOMPARE(f.reg(0x03), "03" + QString("%1").arg(d.toInt(), 2, 16, QChar('0')).toUpper());
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE63Modem::ookThresholdAndFifo_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    // The threshold is stored doubled in register 4, so 127 gives 0xFE and 6.5 gives 0x0D.
    QTest::newRow("OOK 127") << "txtMCFG_OOK_Thresh"
                             << "127"
                             << ""
                             << "127" << 0x04 << "04FE";
    QTest::newRow("OOK 6.5") << "txtMCFG_OOK_Thresh"
                             << "6.5"
                             << ""
                             << "6.5" << 0x04 << "040D";
    // Refused thresholds, above 127 or below 0, are replaced by the start value 6.
    QTest::newRow("OOK 127.5") << "txtMCFG_OOK_Thresh"
                               << "127.5"
                               << "Enter the value between 0 to 127"
                               << "6" << 0x04 << "040C";
    QTest::newRow("OOK -1") << "txtMCFG_OOK_Thresh"
                            << "-1"
                            << "Enter the value between 0 to 127"
                            << "6" << 0x04 << "040C";
    QTest::newRow("FIFO 63") << "txtMCFG_FIFO_Int"
                             << "63"
                             << ""
                             << "63" << 0x05 << "053F";
    // FIFO refusals keep the typed text but leave register 5 at 0x0F. The OOK box, by contrast,
    // puts its old text back.
    QTest::newRow("FIFO 64 kept") << "txtMCFG_FIFO_Int"
                                  << "64"
                                  << "Enter value between 0-63"
                                  << "64" << 0x05 << "050F";
    QTest::newRow("FIFO 63.5 kept") << "txtMCFG_FIFO_Int"
                                    << "63.5"
                                    << "Enter value between 0-63"
                                    << "63.5" << 0x05 << "050F";
}

void TestZE63Modem::ookThresholdAndFifo() {
    QFETCH(QString, box);
    QFETCH(QString, message);
    Ze63Fields f;
    // OOK and buffered mode are picked first so that both boxes are on.
    f.pick("cmbMCFG_FSK_OOK", "OOK");
    f.pick("cmbMCFG_Mode", "Buffered mode");
    f.require<TextBox>(box)->setText(fetch<QString>("typed"));
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.text(box), fetch<QString>("after"));
    QFETCH(int, reg);
    QCOMPARE(f.reg(reg), fetch<QString>("label"));
}

// The pair name has no prefix: the test builds the txt and cmd names from it, and the index picks
// the button, 0 or 1.
void TestZE63Modem::stepPairs_data() {
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");
    // Index 1 raises the bit rate: D goes down.
    QTest::newRow("D up") << "MCFG_Bit_Rate_D"
                          << "7" << 1 << "6"
                          << "" << 0x03 << "0306";
    QTest::newRow("D down") << "MCFG_Bit_Rate_D"
                            << "7" << 0 << "8"
                            << "" << 0x03 << "0308";
    // D 0 is the top rate and cannot step further, so a message appears and D is unchanged.
    QTest::newRow("D at max rate") << "MCFG_Bit_Rate_D"
                                   << "0" << 1 << "0"
                                   << "Reach the max value!" << 0x03 << "0300";
    QTest::newRow("D at min rate") << "MCFG_Bit_Rate_D"
                                   << "127" << 0 << "127"
                                   << "Reach the min value!" << 0x03 << "037F";
    // Text that is not a plain number makes the step do nothing, with no message.
    QTest::newRow("D not a number") << "MCFG_Bit_Rate_D"
                                    << "7k" << 1 << "7k"
                                    << "" << 0x03 << "0307";
    // For R, index 1 also lowers the value, which raises the deviation.
    QTest::newRow("R up") << "MCFG_Freq_Dev_R"
                          << "3" << 1 << "2"
                          << "" << 0x02 << "0202";
    // Stepping stops at R 1, not 0, which fits the refusal of R 0 as typed text.
    QTest::newRow("R at max deviation") << "MCFG_Freq_Dev_R"
                                        << "1" << 1 << "1"
                                        << "Reach the max value!" << 0x02 << "0201";
    // The lowest deviation reachable by stepping is at R 11.
    QTest::newRow("R at min deviation") << "MCFG_Freq_Dev_R"
                                        << "11" << 0 << "11"
                                        << "Reach the min value!" << 0x02 << "020B";
    // The OOK threshold steps by half a unit, which is one register count: 6 to 6.5 is 0x0C to
    // 0x0D.
    QTest::newRow("OOK up") << "MCFG_OOK_Thresh"
                            << "6" << 1 << "6.5"
                            << "" << 0x04 << "040D";
    QTest::newRow("OOK down") << "MCFG_OOK_Thresh"
                              << "6" << 0 << "5.5"
                              << "" << 0x04 << "040B";
    QTest::newRow("OOK at max") << "MCFG_OOK_Thresh"
                                << "127" << 1 << "127"
                                << "Reach the max value!" << 0x04 << "04FE";
    QTest::newRow("OOK at min") << "MCFG_OOK_Thresh"
                                << "0" << 0 << "0"
                                << "Reach the min value!" << 0x04 << "0400";
}

void TestZE63Modem::stepPairs() {
    QFETCH(QString, pair);
    QFETCH(QString, message);
    Ze63Fields f;
    if (pair == "MCFG_OOK_Thresh")
        f.pick("cmbMCFG_FSK_OOK", "OOK");
    f.require<TextBox>("txt" + pair)->setText(fetch<QString>("start"));
    // Drops any message from setText so that only the messages from the click are compared.
    f.messages.clear();
    f.click("cmd" + pair, fetch<int>("index"));
    QCOMPARE(f.text("txt" + pair), fetch<QString>("after"));
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QFETCH(int, reg);
    QCOMPARE(f.reg(reg), fetch<QString>("label"));
    QVERIFY(f.serial.writes.isEmpty());
}

QTEST_MAIN(TestZE63Modem)
#include "tst_ze63_modem.moc"
