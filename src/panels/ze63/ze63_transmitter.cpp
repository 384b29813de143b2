// Transmitter and clock-output fields: TX interpolation filter, output power,
// clock output and its divider.

#include "panels/ze63/ze63.h"

#include "panels/ze63/ze63_formulas.h"
#include "panels/ze63/ze63_modem_build.h"
#include "platform/numbers.h"

#include <cmath>

namespace corvina {

using namespace ze63build;

namespace {

const ListRow kPowerList{0x1A,
                         "cmbTXCFG_Pout",
                         "lblTXCFG_Pout",
                         "TX Output Power (dBm)",
                         "Max|-3   down from MAX|-6   down from MAX|-9   down from MAX|-12 down "
                         "from MAX|-15 down from MAX",
                         "Max",
                         nullptr,
                         0x1A,
                         3,
                         1,
                         1900,
                         120,
                         2000};

const CheckRow kClockOutCheck{
    0x1B, "chkOSCCFG_Clkout_En", "Enable Clock Output", nullptr, 1, 0x1B, 7, 120, 300, 2400};

// The controls of the clock-output frequency, enabled with the clock output.
const QStringList kClockControls{"lbl1OSCCFG_Clkout_freq", "lblOSCCFG_Clkout_freq",
                                 "cmdOSCCFG_Clk_freq(0)",  "cmdOSCCFG_Clk_freq(1)",
                                 "lblOSCCFG_Clk_freq",     "txtOSCCFG_Clk_freq"};

} // namespace

// ---- Formulas

int TxFilterValue(double fdev, double bitRate, int f) {
    const double s = 3 * fdev + 1.5 * bitRate;
    const double v = roundHalfEven(s * (double(f) + 1) / 200 - 1);
    if (std::isnan(v) || v < 0)
        return 0;
    if (v > 15)
        return 15;
    return int(v);
}

double ClockOutFrequency(double fxtal, double c) {
    return c == 0 ? fxtal : fxtal / (2 * c);
}

double TxFilterCutoff(double fxtal, double i, double f) {
    return (fxtal / 12.8 * 200 * (i + 1)) / (f + 1);
}

// ---- Building

void ZE63::buildTransmitterFields() {
    // TX interpolation filter: I and its cut-off; output power.
    Frame *tx = registerFrame(0x1A);
    addLabel(tx, "lblTXCFG_TxInterpfilt", "TXInterpfilt Value", 120, 330, 1500);
    txtTXCFG_TxInterpfilt = addBox(tx, "txtTXCFG_TxInterpfilt", "7", 1650, 300);
    addStepPair("cmdTXCFG_TxInterpfilt", tx, 2450, 300, &ZE63::cmdTXCFG_TxInterpfilt_Click);
    addLabel(tx, "lbl1TXCFG_TxInterpfilt_Freq", "TX anti-aliasing Filter Cutoff Frequency (KHz)",
             120, 750, 3200);
    lblTXCFG_TxInterpfilt_Freq =
        addDisplay(tx, "lblTXCFG_TxInterpfilt_Freq", "200", 120, 1050, 1200);
    connect(txtTXCFG_TxInterpfilt, &TextBox::Change, this, &ZE63::txtTXCFG_TxInterpfilt_Change);
    ComboBox *power = addList(tx, kPowerList);
    connect(power, &ComboBox::Click, this, [this, power] {
        storeField(power->ListIndex(), kPowerList.reg, kPowerList.width, kPowerList.firstBit);
    });

    // Clock output: enable, divider C and the frequency it gives.
    Frame *osc = registerFrame(0x1B);
    chkOSCCFG_Clkout_En = addCheck(osc, kClockOutCheck);
    connect(chkOSCCFG_Clkout_En, &CheckBox::Click, this, &ZE63::chkOSCCFG_Clkout_En_Click);
    addLabel(osc, "lblOSCCFG_Clk_freq", "Clk_Freq Value", 120, 780, 1500);
    txtOSCCFG_Clk_freq = addBox(osc, "txtOSCCFG_Clk_freq", "15", 1650, 750);
    addStepPair("cmdOSCCFG_Clk_freq", osc, 2450, 750, &ZE63::cmdOSCCFG_Clk_freq_Click);
    addLabel(osc, "lbl1OSCCFG_Clkout_freq", "Clock Output Frequency (KHz)", 120, 1200, 3200);
    lblOSCCFG_Clkout_freq = addDisplay(osc, "lblOSCCFG_Clkout_freq", "427", 120, 1500, 1200);
    connect(txtOSCCFG_Clk_freq, &TextBox::Change, this, &ZE63::txtOSCCFG_Clk_freq_Change);
}

// ---- Handlers

void ZE63::txtTXCFG_TxInterpfilt_Change() {
    const double i = Val(txtTXCFG_TxInterpfilt->Text());
    const double stored = roundHalfEven(i);
    if (stored < 0 || stored > 15) {
        if (!fieldMessage(QStringLiteral("Enter value between 0-15")))
            return;
    } else {
        const double f = Val(txtRXCFG_RFClkRef_F->Text());
        lblTXCFG_TxInterpfilt_Freq->setCaption(integerText(TxFilterCutoff(crystalMHz(), i, f)));
        storeField(stored, 0x1A, 4, 4);
    }
    RefreshRegisterLabels();
}

void ZE63::chkOSCCFG_Clkout_En_Click() {
    const int on = chkOSCCFG_Clkout_En->Value();
    registerImage().set(0x1B, 7, std::int16_t(on));
    // The divider keeps its value and its bits either way.
    enableControls(kClockControls, on != 0);
    RefreshRegisterLabels();
}

void ZE63::txtOSCCFG_Clk_freq_Change() {
    const double c = Val(txtOSCCFG_Clk_freq->Text());
    const double stored = roundHalfEven(c);
    if (stored < 0 || stored > 31) {
        if (!fieldMessage(QStringLiteral("Enter value between 0-31")))
            return;
    } else {
        lblOSCCFG_Clkout_freq->setCaption(integerText(ClockOutFrequency(crystalMHz(), c) * 1000));
        storeField(stored, 0x1B, 5, 2);
    }
    RefreshRegisterLabels();
}

// ---- Step pairs

void ZE63::cmdTXCFG_TxInterpfilt_Click(int index) {
    // A box that holds no plain number takes no step.
    const std::optional<double> i = exactVal(txtTXCFG_TxInterpfilt->Text());
    if (!i)
        return;
    if (index == 1) {
        if (*i >= 15)
            fieldMessage(QStringLiteral("Reach the max value!"));
        else
            txtTXCFG_TxInterpfilt->setText(numText(*i + 1));
    } else {
        if (*i <= 0)
            fieldMessage(QStringLiteral("Reach the min value!"));
        else
            txtTXCFG_TxInterpfilt->setText(numText(*i - 1));
    }
}

void ZE63::cmdOSCCFG_Clk_freq_Click(int index) {
    const std::optional<double> c = exactVal(txtOSCCFG_Clk_freq->Text());
    if (!c)
        return;
    // A higher clock is a smaller divider.
    if (index == 1) {
        if (*c <= 0)
            fieldMessage(QStringLiteral("Reach the max value!"));
        else
            txtOSCCFG_Clk_freq->setText(numText(*c - 1));
    } else {
        if (*c >= 31)
            fieldMessage(QStringLiteral("Reach the min value!"));
        else
            txtOSCCFG_Clk_freq->setText(numText(*c + 1));
    }
}

} // namespace corvina
