// The ZE63 transmitter and clock-output fields, and the crystal chain through
// the modem, receiver and transmitter displays.

#include "panels/register/modem_formulas.h"
#include "platform/numbers.h"
#include "ze63_fields_rig.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// The controls that follow the clock-output check box. clockOutputEnable checks that every one of
// them is enabled at start, disabled after one click and enabled again after a second.
const QStringList kClockControls{"lbl1OSCCFG_Clkout_freq", "lblOSCCFG_Clkout_freq",
                                 "cmdOSCCFG_Clk_freq(0)",  "cmdOSCCFG_Clk_freq(1)",
                                 "lblOSCCFG_Clk_freq",     "txtOSCCFG_Clk_freq"};

// What the crystal box's change runs, in this order.
const QStringList kCrystalChain{
    "txtMCFG_Freq_Dev_R",  "txtMCFG_Bit_Rate_D",    "txtRXCFG_BW_filt",  "txtRXCFG_Polyfilt",
    "txtRXCFG_RFClkRef_F", "txtTXCFG_TxInterpfilt", "txtOSCCFG_Clk_freq"};

} // namespace

// Each _data slot feeds a table of rows to the test slot of the same name. fetch() reads a row's
// column inside an expression, without a QFETCH local.
class TestZE63Transmitter : public QObject {
    Q_OBJECT

private slots:
    void txFilterValue_data();
    void txFilterValue();
    void clockOutput_data();
    void clockOutput();
    void txFilterEntries_data();
    void txFilterEntries();
    void outputPower();
    void clockOutputEnable();
    void dividerEntries_data();
    void dividerEntries();
    void stepPairs_data();
    void stepPairs();
    void crystalChain_data();
    void crystalChain();
};

void TestZE63Transmitter::txFilterValue_data() {
    QTest::addColumn<double>("fdev");
    QTest::addColumn<double>("bitRate");
    QTest::addColumn<int>("f");
    QTest::addColumn<int>("value");
    // Row names give the unrounded result and the rounding taken: 12.5 goes to 12, 3.5 to 4 and
    // 6.5 to 6, so halves go to the even neighbour.
    QTest::newRow("defaults, 12.5 to even") << 100.0 << 25.0 << 7 << 12;
    QTest::newRow("3.5 to even") << 0.0 << 75.0 << 7 << 4;
    QTest::newRow("6.5 to even") << 0.0 << 125.0 << 7 << 6;
    QTest::newRow("50 and 50") << 50.0 << 50.0 << 7 << 8;
    // Results are held within 0 to 15: the high row gives 15 and the all-zero row gives 0.
    QTest::newRow("clamped high") << 200.0 << 25.0 << 7 << 15;
    QTest::newRow("clamped low") << 0.0 << 0.0 << 7 << 0;
    // With the defaults, F 0 gives 1 where F 7 gives 12.
    QTest::newRow("F 0") << 100.0 << 25.0 << 0 << 1;
    // An infinite bit rate still gives a defined 15, the same as the clamped-high row.
    QTest::newRow("unbounded rate") << 100.0 << qInf() << 7 << 15;
}

void TestZE63Transmitter::txFilterValue() {
    QFETCH(double, fdev);
    QFETCH(double, bitRate);
    QFETCH(int, f);
    QCOMPARE(TxFilterValue(fdev, bitRate, f), fetch<int>("value"));
}

void TestZE63Transmitter::clockOutput_data() {
    QTest::addColumn<double>("fxtal");
    QTest::addColumn<double>("c");
    QTest::addColumn<QString>("shown");
    // The shown text is ClockOutFrequency times 1000, made an integer. C 0 gives the crystal
    // itself: 12.8 gives 12800.
    QTest::newRow("0 gives the crystal") << 12.8 << 0.0 << "12800";
    QTest::newRow("1") << 12.8 << 1.0 << "6400";
    // These rows fit crystal / (2·C): 12.8 / 30 = 0.42667, shown as 427. Likewise 12.8 / 62 =
    // 0.2065 gives 206, and 12.8 / 0.6 = 21.333 gives 21333.
    QTest::newRow("15") << 12.8 << 15.0 << "427";
    QTest::newRow("31") << 12.8 << 31.0 << "206";
    QTest::newRow("fraction") << 12.8 << 0.3 << "21333";
    // Doubling the crystal doubles the output: 25.6 / 30 = 0.8533, shown as 853.
    QTest::newRow("other crystal") << 25.6 << 15.0 << "853";
}

void TestZE63Transmitter::clockOutput() {
    QFETCH(double, fxtal);
    QFETCH(double, c);
    QCOMPARE(integerText(ClockOutFrequency(fxtal, c) * 1000), fetch<QString>("shown"));
}

void TestZE63Transmitter::txFilterEntries_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("reg1A");
    // Columns: the text typed, the message expected ("" for none), the cut-off label and the label
    // of register 0x1A. The accepted values 15 and 0 move both the cut-off and the register.
    QTest::newRow("15") << "15"
                        << ""
                        << "400"
                        << "1AF0";
    QTest::newRow("0") << "0"
                       << ""
                       << "25"
                       << "1A00";
    // A rejected entry keeps the text the user typed, but the cut-off stays at 200 and register
    // 0x1A stays at the start label 1A70. A fraction such as 15.5 is refused just like an
    // out-of-range 16.
    QTest::newRow("16 kept") << "16"
                             << "Enter value between 0-15"
                             << "200"
                             << "1A70";
    QTest::newRow("15.5 kept") << "15.5"
                               << "Enter value between 0-15"
                               << "200"
                               << "1A70";
}

void TestZE63Transmitter::txFilterEntries() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Ze63Fields f;
    // setText runs the box's change handler directly. Its message, its displayed values and the
    // register image are all checked straight after.
    f.require<TextBox>("txtTXCFG_TxInterpfilt")->setText(typed);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.text("txtTXCFG_TxInterpfilt"), typed);
    QCOMPARE(f.caption("lblTXCFG_TxInterpfilt_Freq"), fetch<QString>("cutoff"));
    // reg() reads the panel's register label, so this shows what the image holds, not what was
    // sent; the test makes no serial writes.
    QCOMPARE(f.reg(0x1A), fetch<QString>("reg1A"));
}

void TestZE63Transmitter::outputPower() {
    Ze63Fields f;
    // The list's entries are checked as exact strings, spacing included, because pick() below
    // finds an entry by its exact text.
    QCOMPARE(f.items<ComboBox>("cmbTXCFG_Pout"),
             QStringList({"Max", "-3   down from MAX", "-6   down from MAX", "-9   down from MAX",
                          "-12 down from MAX", "-15 down from MAX"}));
    QCOMPARE(f.listText("cmbTXCFG_Pout"), QString("Max"));
    // A pick is written into register 0x1A's label at once, without any send. Each power level
    // gives its own label: 1A7A and 1A72.
    f.pick("cmbTXCFG_Pout", "-15 down from MAX");
    QCOMPARE(f.reg(0x1A), QString("1A7A"));
    f.pick("cmbTXCFG_Pout", "-3   down from MAX");
    QCOMPARE(f.reg(0x1A), QString("1A72"));
}

void TestZE63Transmitter::clockOutputEnable() {
    Ze63Fields f;
    auto *enable = f.require<CheckBox>("chkOSCCFG_Clkout_En");
    // At start the check box is on and every control in kClockControls is enabled.
    QCOMPARE(enable->text(), QString("Enable Clock Output"));
    for (const QString &name : kClockControls)
        QVERIFY2(f.enabled(name), qPrintable(name));

    // Turning the output off disables the divider controls and changes register 0x1B to 1B3C. The
    // send button for register 27, which is 0x1B, stays usable.
    enable->click();
    QCOMPARE(f.reg(0x1B), QString("1B3C"));
    for (const QString &name : kClockControls)
        QVERIFY2(!f.enabled(name), qPrintable(name));
    QVERIFY(f.enabled("cmdRegisterSend(27)"));

    // Turning the output back on restores 1BBC, the start label. The divider text 15 is kept
    // through both clicks, and no serial write is made by the check box.
    enable->click();
    QCOMPARE(f.reg(0x1B), QString("1BBC"));
    for (const QString &name : kClockControls)
        QVERIFY2(f.enabled(name), qPrintable(name));
    QCOMPARE(f.text("txtOSCCFG_Clk_freq"), QString("15"));
    QVERIFY(f.serial.writes.isEmpty());
}

void TestZE63Transmitter::dividerEntries_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("reg1B");
    QTest::newRow("0") << "0"
                       << ""
                       << "12800"
                       << "1B80";
    // Divider 1 halves the crystal: 12.8 / 2 = 6.4, shown as 6400, and the register becomes 1B84.
    QTest::newRow("1") << "1"
                       << ""
                       << "6400"
                       << "1B84";
    QTest::newRow("31") << "31"
                        << ""
                        << "206"
                        << "1BFC";
    // The fraction is shown, the register takes it rounded.
    QTest::newRow("0.3") << "0.3"
                         << ""
                         << "21333"
                         << "1B80";
    // Out-of-range or fractional entries above 31 are refused. The display stays at 427 and the
    // register at 1BBC, the values for the start divider 15.
    QTest::newRow("32 kept") << "32"
                             << "Enter value between 0-31"
                             << "427"
                             << "1BBC";
    QTest::newRow("31.5 kept") << "31.5"
                               << "Enter value between 0-31"
                               << "427"
                               << "1BBC";
}

void TestZE63Transmitter::dividerEntries() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Ze63Fields f;
    // As in txFilterEntries, setText runs the change handler, and the typed text is left in the
    // box even when it is refused.
    f.require<TextBox>("txtOSCCFG_Clk_freq")->setText(typed);
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(f.text("txtOSCCFG_Clk_freq"), typed);
    QCOMPARE(f.caption("lblOSCCFG_Clkout_freq"), fetch<QString>("shown"));
    QCOMPARE(f.reg(0x1B), fetch<QString>("reg1B"));
}

void TestZE63Transmitter::stepPairs_data() {
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    // Columns: the shared name part of the box and step button, the start text, the step button's
    // index, the box text afterwards and any message. For the TX filter, index 1 steps up and
    // index 0 steps down.
    QTest::newRow("TX up") << "TXCFG_TxInterpfilt"
                           << "7" << 1 << "8"
                           << "";
    QTest::newRow("TX down") << "TXCFG_TxInterpfilt"
                             << "7" << 0 << "6"
                             << "";
    // At either end the value is kept and a lower-case max or min message is shown; the
    // synthesizer's trim uses "Max" instead.
    QTest::newRow("TX at max") << "TXCFG_TxInterpfilt"
                               << "15" << 1 << "15"
                               << "Reach the max value!";
    QTest::newRow("TX at min") << "TXCFG_TxInterpfilt"
                               << "0" << 0 << "0"
                               << "Reach the min value!";
    // A box that holds no number is left unchanged and gives no message. "1x" below behaves the
    // same way.
    QTest::newRow("TX not a number") << "TXCFG_TxInterpfilt"
                                     << "" << 1 << ""
                                     << "";
    // Index 1 raises the clock: the divider goes down.
    QTest::newRow("clock up") << "OSCCFG_Clk_freq"
                              << "15" << 1 << "14"
                              << "";
    QTest::newRow("clock down") << "OSCCFG_Clk_freq"
                                << "15" << 0 << "16"
                                << "";
    // The clock limits are inverted because its buttons move the divider: divider 0 is the highest
    // clock, and 31 the lowest.
    QTest::newRow("clock at max") << "OSCCFG_Clk_freq"
                                  << "0" << 1 << "0"
                                  << "Reach the max value!";
    QTest::newRow("clock at min") << "OSCCFG_Clk_freq"
                                  << "31" << 0 << "31"
                                  << "Reach the min value!";
    QTest::newRow("clock not a number") << "OSCCFG_Clk_freq"
                                        << "1x" << 0 << "1x"
                                        << "";
}

void TestZE63Transmitter::stepPairs() {
    QFETCH(QString, pair);
    QFETCH(QString, message);
    Ze63Fields f;
    // Setting the start text may itself run the handler and raise a message, for example for "" or
    // "1x". Clearing the messages afterwards keeps only the step's own messages for the check
    // below.
    f.require<TextBox>("txt" + pair)->setText(fetch<QString>("start"));
    f.messages.clear();
    f.click("cmd" + pair, fetch<int>("index"));
    QCOMPARE(f.text("txt" + pair), fetch<QString>("after"));
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void TestZE63Transmitter::crystalChain_data() {
    QTest::addColumn<QString>("crystal");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("regs");
    // Deviation, bit rate, cut-off, centre, RF clock, TX filter and its
    // cut-off, clock output.
    QTest::newRow("12.8") << "12.8"
                          << "7" << QStringList{"± 100.000", "25.000", "100", "100",
                                                "1.600",     "12",     "325", "427"}
                          << QStringList{"0203", "0307", "10A3", "1138", "1307", "1AC0", "1BBC"};
    // Doubling the crystal from 12.8 to 25.6 doubles the deviation, bit rate, cut-offs, RF clock
    // and clock output. The TX filter goes from 12 to its cap of 15, and register 0x1A is the only
    // register that changes.
    QTest::newRow("25.6") << "25.6"
                          << "7" << QStringList{"± 200.000", "50.000", "200", "200",
                                                "3.200",     "15",     "800", "853"}
                          << QStringList{"0203", "0307", "10A3", "1138", "1307", "1AF0", "1BBC"};
    // Equal deviation and bit rate stay uncoupled at another crystal.
    QTest::newRow("6.4, D 1") << "6.4"
                              << "1" << QStringList{"± 50.000", "50.000", "50",  "50",
                                                    "0.800",    "8",      "112", "213"}
                              << QStringList{"0203", "0301", "10A3", "1138",
                                             "1307", "1A80", "1BBC"};
}

// The crystal box's change runs these boxes' change handlers in order; here
// they run as it runs them, by name, so the whole chain is seen end to end.
void TestZE63Transmitter::crystalChain() {
    Ze63Fields f;
    // D is set before the crystal and before any handler in the chain runs, so every handler reads
    // the new D.
    f.require<TextBox>("txtMCFG_Bit_Rate_D")->setText(fetch<QString>("d"));
    f.require<TextBox>("txtfreq_xtal")->setText(fetch<QString>("crystal"));
    for (const QString &name : kCrystalChain)
        emit f.require<TextBox>(name)->Change();

    QCOMPARE(
        (QStringList{f.caption("lblMCFG_DeltaFreq"), f.listText("cmbMCFG_Bit_Rate"),
                     f.caption("lblRXCFG_Cutoff_Freq"), f.caption("lblRXCFG_PolyfiltFreq"),
                     f.caption("lblRXCFG_RFClkRef"), f.text("txtTXCFG_TxInterpfilt"),
                     f.caption("lblTXCFG_TxInterpfilt_Freq"), f.caption("lblOSCCFG_Clkout_freq")}),
        fetch<QStringList>("shown"));
    // Only registers 0x02, 0x03, 0x10, 0x11, 0x13, 0x1A and 0x1B are checked. The serial check
    // below shows the chain changes only the image and sends nothing.
    QCOMPARE((QStringList{f.reg(0x02), f.reg(0x03), f.reg(0x10), f.reg(0x11), f.reg(0x13),
                          f.reg(0x1A), f.reg(0x1B)}),
             fetch<QStringList>("regs"));
    QVERIFY(f.messages.boxes.isEmpty());
    QVERIFY(f.serial.writes.isEmpty());
}

QTEST_MAIN(TestZE63Transmitter)
#include "tst_ze63_transmitter.moc"
