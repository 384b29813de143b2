// Modem fields: chip mode, modulation, data mode, deviation, bit rate, OOK
// threshold, FIFO size, PA ramp, low-power mode.

#include "panels/register/list_handlers.h"
#include "panels/ze63/ze63.h"

#include "panels/register/modem_formulas.h"
#include "panels/ze63/ze63_modem_build.h"
#include "platform/numbers.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <array>
#include <cmath>

namespace corvina {

using namespace ze63build;

namespace {

// The modem's number boxes: range, field width, message and reset text.
const NumberEntry kBitRateD{
    {0, 127, true, 7}, QStringLiteral("Enter the value between 0 to 127."), QStringLiteral("7")};
// R goes into all 8 bits of register 0x02. An R that rounds to 0 is caught in
// txtMCFG_Freq_Dev_R_Change before this entry is checked.
const NumberEntry kDeviationR{
    {0, 255, true, 8}, QStringLiteral("Enter value between 0 to 255 "), QStringLiteral("3")};
// The entry is in dB. Its checked code is not stored; txtMCFG_OOK_Thresh_Change passes the typed
// dB to SetOokThresholdBits instead.
const NumberEntry kOokThreshold{
    {0, 127, true, 8, 2}, QStringLiteral("Enter the value between 0 to 127"), QStringLiteral("6")};
// The code goes into bits 5 to 0 of register 0x05. Bits 7 and 6 of the same register hold the FIFO
// size from the list row.
const NumberEntry kFifoThreshold{
    {0, 64, false, 6}, QStringLiteral("Enter value between 0-63"), QString()};

// DeviationFromLabel drops only the first character of the caption, the sign, before parsing the
// rest.
const QString kPlusMinus = QStringLiteral("\u00B1 ");

// Each row names the frame it sits in (frameReg) and the register field that takes the list
// position: reg, width and firstBit. For example, the chip mode row is reg 0x00, width 3, first
// bit 5, so it covers bits 7 to 5. Rows with reg -1 (FSK/OOK and data mode) store nothing through
// the generic handler. buildModemFields gives those two rows their own click handlers, which also
// switch control groups.
constexpr std::array<ListRow, 7> kModemLists{{
    {0x00, "cmbMCFG_Chip_Mode", "lblMCFG_Chip_Mode", "Transceiver Mode",
     "Sleep |Standby|Frequency synthesizer |Receive |Transmit ", "Standby", nullptr, 0x00, 3, 5,
     240, 1480, 2400},
    {0x01, "cmbMCFG_FSK_OOK", "lblMCFG_FSK_OOK", "FSK/OOK Modulation ", "OOK|FSK", "FSK",
     "TX/RX modulation Bits 7,6: 00 = Reset, 01= OOK, 10 = FSK, 11 = not used", -1, 0, 0, 240, 2100,
     2400},
    {0x01, "cmbMCFG_Mode", "lblMCFG_Mode", "Enable mode", "Continuous mode|Buffered mode",
     "Continuous", "Enable data mode Bits 5: 0 = Continuous, 1 = Buffered", -1, 0, 0, 490, 2100,
     2400},
    {0x01, "cmbMCFG_RX_OOK", "lblMCFG_RX_OOK", "RX OOK Threshold  Mode",
     "Fixed Threshold |Peak |Average", "Peak ",
     "RX OOK threshold mode Bits 4,3: 00 = Fixed Threshold, 01 = Peak Mode, 10 = AVG Mode, 11 = "
     "not used",
     0x01, 2, 3, 740, 2100, 2400},
    {0x01, "cmbMCFG_IF_Gain", "lblMCFG_IF_Gain", "Gain on IF Chain ",
     "Max gain (0 dB)|-4.5 dB|-9 dB|-13.5 dB", "Max gain (0 dB)",
     "Gain (AGC) on IF chain in IF amplifier Bits 1,0: 00 = maximum IF gain, 01 = -4.5 dB below "
     "maximum, 10 = -9 dB below maximum, 11 = -13.5 dB below maximum",
     0x01, 2, 0, 990, 2100, 2400},
    {0x05, "cmbMCFG_FIFO_depth", "lblMCFG_FIFO_depth", "FIFO Size (Byte)", "16 |32|48 |64", "16 ",
     "Configures the size of the FIFO Bits 7,6: 00 = 16 bytes,  01 = 32 bytes, 10 = 48 bytes, 11 "
     "= 64 bytes.",
     0x05, 2, 6, 270, 1650, 1000},
    {0x0C, "cmbMCFG_PA_ramp", "lblMCFG_PA_ramp", "PA Control in OOK Mode",
     "3 usec (fast)|8.5 usec (medium)|15 usec (slow)|23 usec (extra slow)", "23 usec (extra slow)",
     "Rise/fall time control of Power Amplifier in OOK mode Bits 4,3: 00 = 3 us, 01 = 8.5 us, 10 = "
     "15 us, 11 = 23 us",
     0x0C, 2, 3, 550, 120, 2500},
}};

// Bit 2 of register 0x01, unchecked at opening. enableDataModeControls enables it only in buffered
// mode.
const CheckRow kPacketCheck{0x01,
                            "chkMCFG_Packet_Hdl_En",
                            "Enable Packet Handlling",
                            "Enable Packet mode Bit 2: 0 = Disabled; mode selected by Mode bit "
                            "above, 1 = Enabled",
                            0,
                            0x01,
                            2,
                            120,
                            1330,
                            2400};
// Bit 2 of register 0x0C. The PA ramp list shares this register through bits 4 and 3.
const CheckRow kLowPowerCheck{0x0C,
                              "chkSetLowPowerMode",
                              "Set Low Power Mode",
                              "Sets receive mode current level Bit 2: 0 = normal current, 1 = low "
                              "current (suitable for most applications)",
                              0,
                              0x0C,
                              2,
                              120,
                              950,
                              2400};

// The controls that only OOK uses and those that only FSK uses. The frames
// are switched as a whole, which takes their send buttons along.
const QStringList kOokGroup{
    "lblMCFG_OOK_Thresh",      "txtMCFG_OOK_Thresh",     "cmdMCFG_OOK_Thresh(0)",
    "cmdMCFG_OOK_Thresh(1)",   "cmbMCFG_RX_OOK",         "lblMCFG_RX_OOK",
    "lblRXCFG_OOK_step_size",  "cmbRXCFG_OOK_step_size", "lblRXCFG_OOK_bit_length",
    "cmbRXCFG_OOK_bit_length", "lblRXCFG_OOK_IIR_coeff", "cmbRXCFG_OOK_IIR_coeff",
    "lbl1RXCFG_PolyfiltFreq",  "lblRXCFG_PolyfiltFreq",  "cmdRXCFG_Polyfilt(0)",
    "cmdRXCFG_Polyfilt(1)",    "lblRXCFG_Polyfilt",      "txtRXCFG_Polyfilt"};
// The frames of registers 0x04 and 0x15 are enabled together with the OOK controls.
const QList<int> kOokFrames{0x04, 0x15};
// Holds the receive filter and the deviation controls, which are enabled only while FSK is
// selected.
const QStringList kFskGroup{
    "lblRXCFG_LP_filt",    "cmbRXCFG_LP_filt",    "lbl1RXCFG_Cutoff_Freq", "lblRXCFG_Cutoff_Freq",
    "cmdRXCFG_BW_filt(0)", "cmdRXCFG_BW_filt(1)", "lblRXCFG_BW_filt",      "txtRXCFG_BW_filt",
    "lbl1MCFG_DeltaFreq",  "lblMCFG_DeltaFreq",   "cmdMCFG_Freq_Dev_R(0)", "cmdMCFG_Freq_Dev_R(1)",
    "lblMCFG_Freq_Dev_R",  "txtMCFG_Freq_Dev_R"};
// Register 0x02 is the deviation frame, so in OOK mode the whole R box and its send button are
// disabled.
const QList<int> kFskFrames{0x10, 0x02};

// The FIFO controls that only the buffered mode uses (besides their frame).
const QStringList kFifoControls{"lblMCFG_FIFO_depth", "lblMCFG_FIFO_Int", "cmbMCFG_FIFO_depth",
                                "txtMCFG_FIFO_Int"};

} // namespace

// ---- Helpers shared by the modem, receiver and transmitter fields

void ZE63::addStepPair(const QString &name, QWidget *parent, int left, int top,
                       void (ZE63::*step)(int)) {
    // Binds the member-function pointer to this panel, so each button of the pair calls the given
    // step handler with its own index.
    RegisterPanel::addStepPair(parent, name, left, top,
                               [this, step](int index) { (this->*step)(index); });
}

// Reads the deviation back from the shown caption rather than recomputing it. Bit rate checks and
// the TX filter therefore use exactly the last figure displayed.
double ZE63::DeviationFromLabel() const {
    return Val(lblMCFG_DeltaFreq->Caption().mid(1));
}

// ---- Building

void ZE63::buildModemFields() {
    // Lists are kept by name so the two rows without a register field can be picked up after the
    // loop.
    QMap<QString, ComboBox *> lists;
    for (const ListRow &row : kModemLists) {
        ComboBox *list = addList(registerFrame(row.frameReg), row);
        lists.insert(text(row.name), list);
        // storeField writes the list position into the row's bits. For example, IF gain position 2
        // puts 10 into bits 1 and 0 of register 0x01.
        if (row.reg >= 0)
            connectList(list, row.handlers, this, [this, list, row] {
                storeField(list->ListIndex(), row.reg, row.width, row.firstBit);
            });
    }
    // These two rows have reg -1, so their only handlers are the ones connected below.
    cmbMCFG_FSK_OOK = lists.value("cmbMCFG_FSK_OOK");
    cmbMCFG_Mode = lists.value("cmbMCFG_Mode");
    connectList(cmbMCFG_FSK_OOK, ListHandlers::Click, this, [this] { cmbMCFG_FSK_OOK_Click(); });
    connectList(cmbMCFG_Mode, ListHandlers::Click, this, [this] { cmbMCFG_Mode_Click(); });

    // Kept as a member because cmbMCFG_Mode_Click clears and disables it.
    chkMCFG_Packet_Hdl_En = addCheck(registerFrame(0x01), kPacketCheck);
    connect(chkMCFG_Packet_Hdl_En, &CheckBox::Click, this, &ZE63::chkMCFG_Packet_Hdl_En_Click);
    CheckBox *lowPower = addCheck(registerFrame(0x0C), kLowPowerCheck);
    connect(lowPower, &CheckBox::Click, this, [this, lowPower] {
        // Writes the bit directly, then refreshes the register labels so the shown register values
        // follow.
        registerImage().set(0x0C, 2, std::int16_t(lowPower->Value()));
        RefreshRegisterLabels();
    });

    // Deviation: R and the deviation it gives.
    Frame *config2 = registerFrame(0x02);
    addLabel(config2, "lblMCFG_Freq_Dev_R", "R Value", 120, 300, 900);
    // Starts at "3", the same as kDeviationR's reset text.
    txtMCFG_Freq_Dev_R = addBox(config2, "txtMCFG_Freq_Dev_R", "3", 1050, 270);
    addStepPair("cmdMCFG_Freq_Dev_R", config2, 1800, 270, &ZE63::cmdMCFG_Freq_Dev_R_Click);
    addLabel(config2, "lbl1MCFG_DeltaFreq", "FSK Deviation (KHz)", 120, 750, 1700);
    // The opening caption is a fixed figure. It is replaced by a computed deviation on the first
    // change of R.
    lblMCFG_DeltaFreq = addDisplay(config2, "lblMCFG_DeltaFreq",
                                   kPlusMinus + QStringLiteral("100.000"), 1850, 720, 1300);
    // Connected after the start text is set, so building the box does not run the handler.
    connect(txtMCFG_Freq_Dev_R, &TextBox::Change, this, &ZE63::txtMCFG_Freq_Dev_R_Change);

    // Bit rate: D, and the rate shown in the preset list.
    Frame *config3 = registerFrame(0x03);
    addLabel(config3, "lblMCFG_Bit_Rate_D", "D value", 120, 300, 900);
    txtMCFG_Bit_Rate_D = addBox(config3, "txtMCFG_Bit_Rate_D", "7", 1050, 270);
    addStepPair("cmdMCFG_Bit_Rate_D", config3, 1800, 270, &ZE63::cmdMCFG_Bit_Rate_D_Click);
    addLabel(config3, "lbl1MCFG_Bit_Rate", "Bit Rate (kb/s)", 120, 750, 1400);
    // Has reg -1: the shown rate is written by txtMCFG_Bit_Rate_D_Change, and D itself is stored
    // from the D box. A preset is mapped back to a D in cmbMCFG_Bit_Rate_Click. Per the tooltip
    // formula, D 7 at 12,800 kHz gives 25 kb/s.
    const ListRow bitRate{0x03,
                          "cmbMCFG_Bit_Rate",
                          nullptr,
                          nullptr,
                          "1.5|2.4|3.6|4.8|9.5|20|25|40|50|100",
                          "25",
                          "BR = FXTAL/(64*(D + 1)), where D is the Bit_Rate value and bit rate BR "
                          "and FXTAL are in kHz 0 <= D <= 127 for FSK, 5 <= D <= 127 for OOK "
                          "Bit_Rate default = 7, BR = 25 kb/s for FXTAL = 12,800 kHz",
                          -1,
                          0,
                          0,
                          720,
                          1650,
                          1300};
    cmbMCFG_Bit_Rate = addList(config3, bitRate);
    connect(txtMCFG_Bit_Rate_D, &TextBox::Change, this, &ZE63::txtMCFG_Bit_Rate_D_Change);
    // The row's handlers are Click only, so text typed into the list does not recompute D.
    connectList(cmbMCFG_Bit_Rate, bitRate.handlers, this, [this] { cmbMCFG_Bit_Rate_Click(); });

    // OOK threshold in dB.
    Frame *config4 = registerFrame(0x04);
    addLabel(config4, "lblMCFG_OOK_Thresh", "OOK Threshold (dB) ", 120, 300, 1580);
    // Starts at "6", matching kOokThreshold's reset text.
    txtMCFG_OOK_Thresh = addBox(config4, "txtMCFG_OOK_Thresh", "6", 1720, 270);
    addStepPair("cmdMCFG_OOK_Thresh", config4, 2440, 270, &ZE63::cmdMCFG_OOK_Thresh_Click);
    connect(txtMCFG_OOK_Thresh, &TextBox::Change, this, &ZE63::txtMCFG_OOK_Thresh_Change);

    // FIFO threshold.
    Frame *config5 = registerFrame(0x05);
    addLabel(config5, "lblMCFG_FIFO_Int", "FIFO Threshold Byte", 120, 750, 1580);
    // Starts at 15, the default that the tooltip gives as 16 bytes.
    txtMCFG_FIFO_Int = addBox(config5, "txtMCFG_FIFO_Int", "15", 1720, 720);
    txtMCFG_FIFO_Int->setToolTip(
        QStringLiteral("Number of bytes to be written in the FIFO to activate the FIFO_Int_Tx and "
                       "FIFO_Int_Rx interrupts. Number of bytes = B + 1, where B is the register "
                       "value. FIFO_thresh default = 15, Number of bytes = 16."));
    connect(txtMCFG_FIFO_Int, &TextBox::Change, this, &ZE63::txtMCFG_FIFO_Int_Change);

    // Continuous mode at opening: no packet handling, no FIFO settings.
    enableDataModeControls(false);
}

// ---- Handlers

void ZE63::cmbMCFG_FSK_OOK_Click() {
    // The list position is offset by one to match the two-bit encoding. Position 0 (OOK) stores 01
    // and position 1 (FSK) stores 10 in bits 7 and 6. No selection (-1) stores 00 and leaves the
    // control groups as they are.
    const int position = cmbMCFG_FSK_OOK->ListIndex();
    storeField(position + 1, 0x01, 2, 6);
    if (position == 0)
        enableModulationGroups(true);
    else if (position == 1)
        enableModulationGroups(false);
}

// One group is always disabled while the other is enabled, and each group's frames are switched
// along with its named controls.
void ZE63::enableModulationGroups(bool ook) {
    enableControls(kOokGroup, ook);
    for (int reg : kOokFrames)
        registerFrame(reg)->setEnabled(ook);
    enableControls(kFskGroup, !ook);
    for (int reg : kFskFrames)
        registerFrame(reg)->setEnabled(!ook);
}

void ZE63::cmbMCFG_Mode_Click() {
    const int position = cmbMCFG_Mode->ListIndex();
    // The mode is one bit; no entry selected leaves it alone.
    if (position >= 0)
        registerImage().set(0x01, 5, std::int16_t(position));
    // Continuous mode clears the packet check box and turns off the FIFO controls and the FIFO IRQ
    // controls.
    if (position == 0) {
        enableDataModeControls(false);
        chkMCFG_Packet_Hdl_En->setValue(0);
        EnableFifoIrqControls(false);
    } else if (position == 1) {
        enableDataModeControls(true);
        EnableFifoIrqControls(true);
    }
    // The IRQ lists are refilled here and in the packet handler, so they follow both the data mode
    // bit and the packet bit.
    RefillIrqLists();
    RefreshRegisterLabels();
}

// Buffered mode enables the packet check box, the register 0x05 frame and the FIFO size and
// threshold controls.
void ZE63::enableDataModeControls(bool buffered) {
    chkMCFG_Packet_Hdl_En->setEnabled(buffered);
    registerFrame(0x05)->setEnabled(buffered);
    enableControls(kFifoControls, buffered);
}

void ZE63::chkMCFG_Packet_Hdl_En_Click() {
    // Stores the check box state into bit 2 of register 0x01.
    registerImage().set(0x01, 2, std::int16_t(chkMCFG_Packet_Hdl_En->Value()));
    RefillIrqLists();
    RefreshRegisterLabels();
}

void ZE63::txtMCFG_Freq_Dev_R_Change() {
    // guard.alive() is checked after each call that may show a message, and the handler returns
    // when it is false.
    Guard guard(this);
    const double r = Val(txtMCFG_Freq_Dev_R->Text());
    // R 0 is illegal, also where a typed fraction rounds to it.
    if (r >= 0 && roundHalfEven(r) == 0) {
        lblMCFG_DeltaFreq->setCaption(kPlusMinus + threeDecimals(DeviationKhz(crystalMHz(), 0)));
        storeField(0, 0x02, 8, 0);
        // If the message call returns false, the handler ends with R still stored as 0 and the
        // filter not updated.
        if (!fieldMessage(QStringLiteral("Illegal deviation setting!")))
            return;
        txtMCFG_Freq_Dev_R->setText(QStringLiteral("1"));
        // The value is re-read from the box, so the caption and the stored field use the same
        // parsed 1.
        const double again = Val(txtMCFG_Freq_Dev_R->Text());
        lblMCFG_DeltaFreq->setCaption(kPlusMinus +
                                      threeDecimals(DeviationKhz(crystalMHz(), again)));
        storeField(again, 0x02, 8, 0);
    } else if (const std::optional<int> code = checkedEntry(txtMCFG_Freq_Dev_R, kDeviationR)) {
        // The caption uses the typed r, while the register takes the checked code.
        lblMCFG_DeltaFreq->setCaption(kPlusMinus + threeDecimals(DeviationKhz(crystalMHz(), r)));
        storeField(*code, 0x02, 8, 0);
    } else if (!guard.alive()) {
        return;
    }
    updateTxFilterFromModem();
    RefreshRegisterLabels();
}

void ZE63::txtMCFG_Bit_Rate_D_Change() {
    Guard guard(this);
    const double d = Val(txtMCFG_Bit_Rate_D->Text());
    if (const std::optional<int> code = checkedEntry(txtMCFG_Bit_Rate_D, kBitRateD)) {
        const double fxtal = crystalMHz();
        // Per the list's tooltip, BR = FXTAL/(64*(D+1)). With D 7 and 12,800 kHz that is
        // 12800/512, shown as 25.000.
        cmbMCFG_Bit_Rate->setText(threeDecimals(BitRateKbps(fxtal, d)));
        storeField(*code, 0x03, 7, 0);
        // Keep the deviation at least as large as the bit rate shown.
        const double shownRate = Val(cmbMCFG_Bit_Rate->Text());
        if (shownRate > DeviationFromLabel())
            txtMCFG_Freq_Dev_R->setText(numText(CouplingR(fxtal, shownRate)));
    } else if (!guard.alive()) {
        return;
    }
    updateTxFilterFromModem();
    RefreshRegisterLabels();
}

// The TX interpolation filter follows the deviation and bit rate as shown.
void ZE63::updateTxFilterFromModem() {
    // F comes from the receiver's reference clock box and is truncated to an integer before the
    // filter is computed.
    const int f = toInt32(Val(txtRXCFG_RFClkRef_F->Text()));
    const int value = TxFilterValue(DeviationFromLabel(), Val(cmbMCFG_Bit_Rate->Text()), f);
    txtTXCFG_TxInterpfilt->setText(QString::number(value));
}

void ZE63::cmbMCFG_Bit_Rate_Click() {
    // Only preset figures map to a D. Any other text in the list returns without change.
    const std::optional<int> preset = BitRatePresetDivider(Val(cmbMCFG_Bit_Rate->Text()));
    if (!preset)
        return;
    const QString d = QString::number(*preset);
    // The same D raises no change; the list must still show the rate
    // computed for it rather than the preset's round figure.
    if (txtMCFG_Bit_Rate_D->Text() == d)
        txtMCFG_Bit_Rate_D_Change();
    else
        txtMCFG_Bit_Rate_D->setText(d);
}

void ZE63::txtMCFG_OOK_Thresh_Change() {
    Guard guard(this);
    // The threshold may be fractional, since the step pair moves it by 0.5 dB.
    const double dB = Val(txtMCFG_OOK_Thresh->Text());
    if (checkedEntry(txtMCFG_OOK_Thresh, kOokThreshold))
        SetOokThresholdBits(dB, registerImage());
    else if (!guard.alive())
        return;
    RefreshRegisterLabels();
}

void ZE63::txtMCFG_FIFO_Int_Change() {
    Guard guard(this);
    // A valid code goes into bits 5 to 0 of register 0x05, leaving the FIFO size bits untouched.
    if (const std::optional<int> code = checkedEntry(txtMCFG_FIFO_Int, kFifoThreshold))
        storeField(*code, 0x05, 6, 0);
    else if (!guard.alive())
        return;
    RefreshRegisterLabels();
}

// ---- Step pairs

void ZE63::cmdMCFG_Bit_Rate_D_Click(int index) {
    // A higher bit rate is a smaller D.
    stepBox(txtMCFG_Bit_Rate_D, index, {0, 127, true});
}

void ZE63::cmdMCFG_Freq_Dev_R_Click(int index) {
    // A larger deviation is a smaller R; the pair works within R 1 to 11.
    stepBox(txtMCFG_Freq_Dev_R, index, {1, 11, true});
}

// Steps the threshold by half a dB within 0 to 127.
void ZE63::cmdMCFG_OOK_Thresh_Click(int index) {
    stepBox(txtMCFG_OOK_Thresh, index, {0, 127, false, 0.5});
}

} // namespace corvina
