// Transmitter and clock-output fields: TX interpolation filter, output power,
// clock output and its divider.

#include "panels/register/list_handlers.h"
#include "panels/ze63/ze63.h"

#include "panels/register/modem_formulas.h"
#include "panels/ze63/ze63_modem_build.h"
#include "platform/numbers.h"

#include <cmath>

namespace corvina {

using namespace ze63build;

namespace {

const NumberEntry kTxFilter{
    {0, 15, true, 4}, QStringLiteral("Enter value between 0-15"), QString()};
// Rules for the clock divider C: 0 to 31, as its reversed step pair allows, and a width of 5,
// matching the field at bits 6 to 2 of register 0x1B, just below the enable bit 7.
const NumberEntry kClockDivider{
    {0, 31, true, 5}, QStringLiteral("Enter value between 0-31"), QString()};

// Output power takes a 3-bit field from bit 1 of register 0x1A, which is bits 3 to 1, below the TX
// filter's bits 7 to 4. Its six entries use positions 0 to 5.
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

// ---- Building

void ZE63::buildTransmitterFields() {
    // TX interpolation filter: I and its cut-off; output power.
    Frame *tx = registerFrame(0x1A);
    addLabel(tx, "lblTXCFG_TxInterpfilt", "TXInterpfilt Value", 120, 330, 1500);
    txtTXCFG_TxInterpfilt = addBox(tx, "txtTXCFG_TxInterpfilt", "7", 1650, 300);
    addStepPair("cmdTXCFG_TxInterpfilt", tx, 2450, 300, &ZE63::cmdTXCFG_TxInterpfilt_Click);
    // Spans the frame less 120 twips on each side, since it starts at 120.
    addLabel(tx, "lbl1TXCFG_TxInterpfilt_Freq", "TX anti-aliasing Filter Cutoff Frequency (KHz)",
             120, 750, widthTwips(tx) - 240);
    lblTXCFG_TxInterpfilt_Freq =
        addDisplay(tx, "lblTXCFG_TxInterpfilt_Freq", "200", 120, 1050, 1200);
    // Connected after the start text "7" is set, so building stores nothing.
    connect(txtTXCFG_TxInterpfilt, &TextBox::Change, this, &ZE63::txtTXCFG_TxInterpfilt_Change);
    ComboBox *power = addList(tx, kPowerList);
    // Stores the list position with kPowerList's own width and first bit; the lambda keeps the
    // list's pointer.
    connectList(power, kPowerList.handlers, this, [this, power] {
        storeField(power->ListIndex(), kPowerList.reg, kPowerList.width, kPowerList.firstBit);
    });

    // Clock output: enable, divider C and the frequency it gives.
    Frame *osc = registerFrame(0x1B);
    chkOSCCFG_Clkout_En = addCheck(osc, kClockOutCheck);
    // A member handler rather than a lambda, because the click also enables or disables the
    // divider controls.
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
    Guard guard(this);
    const double i = Val(txtTXCFG_TxInterpfilt->Text());
    if (const std::optional<int> code = checkedEntry(txtTXCFG_TxInterpfilt, kTxFilter)) {
        // F comes from the receiver's RF clock box, which is why that box's handler reruns this
        // one.
        const double f = Val(txtRXCFG_RFClkRef_F->Text());
        lblTXCFG_TxInterpfilt_Freq->setCaption(integerText(TxFilterCutoff(crystalMHz(), i, f)));
        storeField(*code, 0x1A, 4, 4);
    } else if (!guard.alive()) {
        return;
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
    Guard guard(this);
    const double c = Val(txtOSCCFG_Clk_freq->Text());
    if (const std::optional<int> code = checkedEntry(txtOSCCFG_Clk_freq, kClockDivider)) {
        // The formula's result is multiplied by 1000 before it is shown as an integer, giving the
        // KHz that the caption names.
        lblOSCCFG_Clkout_freq->setCaption(integerText(ClockOutFrequency(crystalMHz(), c) * 1000));
        // C fills bits 6 to 2 of register 0x1B; the enable check's bit 7 is left as it is.
        storeField(*code, 0x1B, 5, 2);
    } else if (!guard.alive()) {
        return;
    }
    RefreshRegisterLabels();
}

// ---- Step pairs

void ZE63::cmdTXCFG_TxInterpfilt_Click(int index) {
    // Not reversed, unlike the clock divider's step pair.
    stepBox(txtTXCFG_TxInterpfilt, index, {0, 15});
}

void ZE63::cmdOSCCFG_Clk_freq_Click(int index) {
    // A higher clock is a smaller divider.
    stepBox(txtOSCCFG_Clk_freq, index, {0, 31, true});
}

} // namespace corvina
