// Receiver fields: low-pass and Butterworth filters, polyphase filter, PA
// regulation, bit synchroniser, pattern recognition, RF clock reference and
// the OOK peak detector.

#include "panels/register/list_handlers.h"
#include "panels/ze63/ze63.h"

#include "panels/register/modem_formulas.h"
#include "panels/ze63/ze63_modem_build.h"
#include "platform/numbers.h"

#include <array>

namespace corvina {

using namespace ze63build;

namespace {

// Rules for the J box, which checkedEntry applies in txtRXCFG_BW_filt_Change. The limits 0 to 15
// agree with its step pair, the 4 agrees with the 4-bit field J is stored in, and the third text
// equals the box's start text "3".
const NumberEntry kButterworth{
    {0, 15, true, 4}, QStringLiteral("Enter the value between 0 to 15"), QStringLiteral("3")};
// The L box takes the same range, prompt and third text as J, so a change to kButterworth changes
// both boxes.
const NumberEntry kPolyphase = kButterworth;
// F spans a whole register: the 8 matches the 8-bit field storeField fills from bit 0 of register
// 0x13, and "7" is the box's start text.
const NumberEntry kRfClockDivider{
    {0, 255, true, 8}, QStringLiteral("Enter the value between 0 to 255 "), QStringLiteral("7")};

// Each list's position is stored in its register as a field of the row's width, starting at its
// first bit. The LP filter starts at "378", which is position 10 of its 16 entries, so 1010 goes
// into bits 7 to 4 of register 0x10; this agrees with the tooltip's 0010 = 109 kHz at position 2.
// The three OOK lists take bits 7-5, 4-2 and 1-0 of register 0x15 and fill it with no overlap.
constexpr std::array<ListRow, 6> kReceiverLists{{
    {0x10, "cmbRXCFG_LP_filt", "lblRXCFG_LP_filt", "Passive Lowpass Filter Bandwidth (KHz)",
     "65|82|109|137|157|184|211|234|262|321|378|414|458|514|676|987", "378",
     "Bandwidth of the low-pass filter Bit 7,6,5,4. 0010 = 109 kHz, 0011 = 137 kHz, 0100 = 157 "
     "kHz, 0101 = 184 kHz, 0110 = 211 kHz. 0111 = 234 kHz and so on.",
     0x10, 4, 4, 570, 120, 800},
    {0x12, "cmbRXCFG_Pat_sz", "lblRXCFG_Pat_sz", "Pattern Size (bits)", "8|16|24|32", "32",
     "Start pattern size Bits 4,3: 00 = 8 bits, 01 = 16 bits, 10 = 24 bits, 11 = 32 bits", 0x12, 2,
     3, 1320, 2300, 800},
    {0x12, "cmbRXCFG_Ptol", "lblRXCFG_Ptol", "Pattern Recognition Error #", "0|1|2|3", "0",
     "Start pattern bit-error tolerance limit Bits 2,1: 00 = 0 errors, 01 = 1 error, 10 = 2 "
     "errors, 11 = 3 errors",
     0x12, 2, 1, 1720, 2300, 800},
    // The OOK peak-detector lists take the frame's width below their captions.
    {0x15, "cmbRXCFG_OOK_step_size", "lblRXCFG_OOK_step_size",
     "OOK: reduction in max RSSI in peak mode (dB)", "0.5|1.0|1.5|2.0|3.0|4.0|5.0|6.0", "0.5",
     nullptr, 0x15, 3, 5, 580, 120, 1000},
    {0x15, "cmbRXCFG_OOK_bit_length", "lblRXCFG_OOK_bit_length",
     "OOK: update periodicity in peak mode",
     "once in each chip period|once in 2 chip period|once in 4 chip period|once in 8 chip "
     "period|twice in each chip period|4 times in each chip period|8 times in each chip "
     "period|16 times in each chip period",
     "once in each chip period", nullptr, 0x15, 3, 2, 1230, 120, 3200},
    {0x15, "cmbRXCFG_OOK_IIR_coeff", "lblRXCFG_OOK_IIR_coeff", "OOK: IIR filter coefficients",
     "Sets 1 and 1|Sets 1 and 2|Sets 2 and 1|Sets 2 and 2", "Sets 1 and 1", nullptr, 0x15, 2, 0,
     1880, 120, 1800},
}};

// Each check writes its value into one bit of a register. Register 0x12 is shared: these checks
// hold bits 7, 6 and 5, and the pattern size and error lists hold bits 4-3 and 2-1.
constexpr std::array<CheckRow, 4> kReceiverChecks{{
    {0x11, "ChkRXCFG_PA_reg", "Regulation enabled",
     "Power Amp Step regulation mode Bit 3: 0 = Regulation disabled, 1 = Regulation enabled", 1,
     0x11, 3, 120, 1400, 2400},
    {0x12, "chkRXCFG_Polyfilt_En", "Enable Polyphase Filter",
     "Polyphase filter enable Bit 7: 0 = Polyphase filter disabled, 1 = Polyphase filter enabled",
     0, 0x12, 7, 120, 300, 3000},
    // Checked means the synchroniser is off.
    {0x12, "chkRXCFG_Bitsync_En", "Disable Bit Synchronizer",
     "Data and clock recovery enable Bit 6: 0 = Enabled, 1 = Disabled", 0, 0x12, 6, 120, 620, 3000},
    {0x12, "chkRXCFG_Recog", "Enable Pattern Recognition",
     "Start pattern detect (recognition) enable bit5: 0 = Disabled, 1 = Enabled", 0, 0x12, 5, 120,
     940, 3000},
}};

// The RF clock reference controls: no handler enables them, so F changes
// only through a setting file or Reset.
const QStringList kRfClockControls{"lblRXCFG_RFClkRef_F",    "txtRXCFG_RFClkRef_F",
                                   "cmdRXCFG_RFClkRef_F(0)", "cmdRXCFG_RFClkRef_F(1)",
                                   "lbl1RXCFG_RFClkRef",     "lblRXCFG_RFClkRef"};

} // namespace

// ---- Building

void ZE63::buildReceiverFields() {
    for (const ListRow &row : kReceiverLists) {
        ComboBox *list = addList(registerFrame(row.frameReg), row);
        // The row is captured by value, so each lambda keeps its own register, width and first
        // bit; row.handlers picks the list events that store.
        connectList(list, row.handlers, this, [this, list, row] {
            storeField(list->ListIndex(), row.reg, row.width, row.firstBit);
        });
    }
    for (const CheckRow &row : kReceiverChecks) {
        CheckBox *check = addCheck(registerFrame(row.frameReg), row);
        // The check's value goes straight into its single bit, and then the register labels are
        // redrawn.
        connect(check, &CheckBox::Click, this, [this, check, row] {
            registerImage().set(row.reg, row.bit, std::int16_t(check->Value()));
            RefreshRegisterLabels();
        });
    }

    // Butterworth filter: J and its cut-off.
    Frame *config0 = registerFrame(0x10);
    addLabel(config0, "lblRXCFG_BW_filt", "BW_filt Value", 120, 1030, 1300);
    txtRXCFG_BW_filt = addBox(config0, "txtRXCFG_BW_filt", "3", 1500, 1000);
    addStepPair("cmdRXCFG_BW_filt", config0, 2300, 1000, &ZE63::cmdRXCFG_BW_filt_Click);
    addLabel(config0, "lbl1RXCFG_Cutoff_Freq", "Butterworth Lowpass Filter (KHz)", 120, 1450, 3000);
    lblRXCFG_Cutoff_Freq = addDisplay(config0, "lblRXCFG_Cutoff_Freq", "100", 120, 1750, 2000);
    lblRXCFG_Cutoff_Freq->setToolTip(
        QStringLiteral("Cutoff frequency of the receiver FSK Butterworth low-pass filters Bits "
                       "3,2,1,0: FCBW = 200*(FXTAL/12800)*(J + 1)/(F+1)"));
    // Connected only after addBox has put "3" in the box, so building the field stores nothing in
    // register 0x10.
    connect(txtRXCFG_BW_filt, &TextBox::Change, this, &ZE63::txtRXCFG_BW_filt_Change);

    // Polyphase filter: L and its centre.
    Frame *config1 = registerFrame(0x11);
    addLabel(config1, "lblRXCFG_Polyfilt", "Polyfilt Value", 120, 330, 1300);
    txtRXCFG_Polyfilt = addBox(config1, "txtRXCFG_Polyfilt", "3", 1500, 300);
    addStepPair("cmdRXCFG_Polyfilt", config1, 2300, 300, &ZE63::cmdRXCFG_Polyfilt_Click);
    addLabel(config1, "lbl1RXCFG_PolyfiltFreq", "Polyphase Filter  Freq (KHz)", 120, 750, 2500);
    lblRXCFG_PolyfiltFreq = addDisplay(config1, "lblRXCFG_PolyfiltFreq", "100", 120, 1050, 1200);
    lblRXCFG_PolyfiltFreq->setToolTip(
        QStringLiteral("Center frequency of the polyphase filter Bits 7,6,5,4 :FOPP = "
                       "200*(FXTAL/12800)*(L + 1)/(F+1)."));
    connect(txtRXCFG_Polyfilt, &TextBox::Change, this, &ZE63::txtRXCFG_Polyfilt_Change);

    // RF clock reference: F and the reference it gives.
    Frame *config3 = registerFrame(0x13);
    addLabel(config3, "lblRXCFG_RFClkRef_F", "RFClkRef Value", 120, 330, 1300);
    txtRXCFG_RFClkRef_F = addBox(config3, "txtRXCFG_RFClkRef_F", "7", 1500, 300);
    addStepPair("cmdRXCFG_RFClkRef_F", config3, 2300, 300, &ZE63::cmdRXCFG_RFClkRef_F_Click);
    addLabel(config3, "lbl1RXCFG_RFClkRef", "RF Clock Ref. (MHz)", 120, 750, 2000);
    lblRXCFG_RFClkRef = addDisplay(config3, "lblRXCFG_RFClkRef", "1.600", 120, 1050, 1200);
    connect(txtRXCFG_RFClkRef_F, &TextBox::Change, this, &ZE63::txtRXCFG_RFClkRef_F_Change);
    enableControls(kRfClockControls, false);

    // FSK at opening: the modem's and the receiver's groups now all exist.
    enableModulationGroups(false);
}

// ---- Handlers

void ZE63::txtRXCFG_BW_filt_Change() {
    // checkedEntry may refuse the text, and after a refusal the panel may no longer be alive. The
    // guard is therefore tested before anything else of the panel is used.
    Guard guard(this);
    const double j = Val(txtRXCFG_BW_filt->Text());
    if (const std::optional<int> code = checkedEntry(txtRXCFG_BW_filt, kButterworth)) {
        // F comes from the RF clock box's text, not from register 0x13.
        const double f = Val(txtRXCFG_RFClkRef_F->Text());
        lblRXCFG_Cutoff_Freq->setCaption(numText(ButterworthCutoff(crystalMHz(), j, f)));
        // J fills bits 3 to 0 of register 0x10, under the LP filter list's bits 7 to 4.
        storeField(*code, 0x10, 4, 0);
    } else if (!guard.alive()) {
        return;
    }
    // Reached after an accepted value, and after a refusal that left the panel alive.
    RefreshRegisterLabels();
}

void ZE63::txtRXCFG_Polyfilt_Change() {
    Guard guard(this);
    const double l = Val(txtRXCFG_Polyfilt->Text());
    if (const std::optional<int> code = checkedEntry(txtRXCFG_Polyfilt, kPolyphase)) {
        const double f = Val(txtRXCFG_RFClkRef_F->Text());
        lblRXCFG_PolyfiltFreq->setCaption(integerText(PolyphaseCentre(crystalMHz(), l, f)));
        // L goes to bits 7 to 4 of register 0x11; bit 3 of the same register belongs to the PA
        // regulation check.
        storeField(*code, 0x11, 4, 4);
        // The Butterworth handler runs in full here and refreshes the labels itself; this handler
        // then refreshes them once more.
        txtRXCFG_BW_filt_Change();
    } else if (!guard.alive()) {
        return;
    }
    RefreshRegisterLabels();
}

void ZE63::txtRXCFG_RFClkRef_F_Change() {
    Guard guard(this);
    const double f = Val(txtRXCFG_RFClkRef_F->Text());
    if (const std::optional<int> code = checkedEntry(txtRXCFG_RFClkRef_F, kRfClockDivider)) {
        // Shown with three decimals, the same form as the start caption "1.600".
        lblRXCFG_RFClkRef->setCaption(threeDecimals(RfClockReference(crystalMHz(), f)));
        storeField(*code, 0x13, 8, 0);
        // Every frequency derived from the reference follows it.
        txtRXCFG_Polyfilt_Change();
        if (!guard.alive())
            return;
        txtRXCFG_BW_filt_Change();
        if (!guard.alive())
            return;
        txtTXCFG_TxInterpfilt_Change();
    }
    // Covers both a refused F and the return from the TX filter handler.
    if (!guard.alive())
        return;
    RefreshRegisterLabels();
}

// ---- Step pairs

void ZE63::cmdRXCFG_BW_filt_Click(int index) {
    // Plain 0 to 15 stepping, without the third flag that the RF clock divider passes.
    stepBox(txtRXCFG_BW_filt, index, {0, 15});
}

void ZE63::cmdRXCFG_Polyfilt_Click(int index) {
    stepBox(txtRXCFG_Polyfilt, index, {0, 15});
}

void ZE63::cmdRXCFG_RFClkRef_F_Click(int index) {
    // A higher reference is a smaller divider.
    stepBox(txtRXCFG_RFClkRef_F, index, {0, 255, true});
}

} // namespace corvina
