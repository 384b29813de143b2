// Every settings control set from the register image after a setting file
// was read; each assignment runs the control's own handler.

#include "panels/ze65/ze65.h"

#include <array>

namespace corvina {

namespace {

using K = RefreshKind;

void refillIrqLists(RegisterPanel &panel) {
    static_cast<ZE65 &>(panel).RefillIrqLists();
}

// In this order: the handlers of the earlier steps shape what the later ones
// find (lists refilled, frames enabled, the register page chosen). The steps
// read the image as the file left it, because the chip mode's and the band's
// handlers recompute the counters before the counters' own steps; the last
// two read the live image, after the page choice moved the voltage-monitor
// registers.
constexpr std::array<RefreshStep, 71> kSteps{{
    {"cmbMCFG_Chip_Mode", -1, 0x00, 7, 5, K::List},
    {"cmbMCFG_Band", -1, 0x00, 4, 2, K::List},
    {"txtMCFG_Trim_Band", -1, 0x05, 2, 1, K::Decimal},
    {"optMCFG_Freq", -1, 0x05, 0, 0, K::OptionPair},
    {"cmbMCFG_FSK_OOK", -1, 0x01, 5, 4, K::ListMinusOne},
    {"cmbMCFG_Mode", -1, 0x01, 6, 6, K::List},
    {"cmbMCFG_RX_OOK", -1, 0x01, 3, 2, K::List},
    {"chkMCFG_Packet_Hdl_En", -1, 0x01, 2, 2, K::Check},
    {"cmbMCFG_IF_Gain", -1, 0x01, 1, 0, K::List},
    {.kind = K::Refill, .refill = &refillIrqLists},
    {"txtMCFG_Freq_Dev_R", -1, 0x02, 7, 0, K::Decimal},
    {"txtMCFG_Bit_Rate_D", -1, 0x03, 7, 0, K::Decimal},
    {"txtMCFG_OOK_Thresh", -1, 0x13, 7, 0, K::Half},
    {"cmbMCFG_FIFO_depth", -1, 0x0C, 7, 6, K::List},
    {"txtMCFG_FIFO_Int", -1, 0x0C, 5, 0, K::Decimal},
    {"txtMCFG_RCounter1", -1, 0x06, 7, 0, K::Decimal},
    {"txtMCFG_PCounter1", -1, 0x07, 7, 0, K::Decimal},
    {"txtMCFG_SCounter1", -1, 0x08, 7, 0, K::Decimal},
    {"txtMCFG_RCounter2", -1, 0x09, 7, 0, K::Decimal},
    {"txtMCFG_PCounter2", -1, 0x0A, 7, 0, K::Decimal},
    {"txtMCFG_SCounter2", -1, 0x0B, 7, 0, K::Decimal},
    {"cmbMCFG_PA_ramp", -1, 0x05, 7, 6, K::List},
    {"chkSetLowPowerMode", -1, 0x05, 5, 5, K::Check},
    {"cmbIRQCFG_Rx_irq_0", -1, 0x0D, 7, 6, K::List},
    {"cmbIRQCFG_Rx_irq_1", -1, 0x0D, 5, 4, K::List},
    {"cmbIRQCFG_Tx_irq_1", -1, 0x0D, 2, 2, K::List},
    {"cmbIRQCFG_Tx_irq_0", -1, 0x0D, 3, 3, K::List},
    {"lblIRQCFG_FIFOFULL", -1, 0x0D, 2, 2, K::LabelTexts, false, " Not full", " Full"},
    {"lblIRQCFG_EMPY", -1, 0x0D, 1, 1, K::LabelTexts, false, " Empty", " Not empty"},
    {"chkIRQCFG_FIFO_OVR", -1, 0x0D, 0, 0, K::Check},
    {"cmbIRQCFG_Start_fill", -1, 0x0E, 7, 7, K::List},
    {"cmbIRQCFG_Start_Det", -1, 0x0E, 6, 6, K::ListUnlessEmpty},
    {"lblIRQCFG_TX_STOP", 1, 0x0E, 5, 5, K::BitLabel},
    {"cmbIRQCFG_Start_Full", -1, 0x0E, 4, 4, K::ListUnlessEmpty},
    {"chkIRQCFG_RSSI_int", -1, 0x0E, 3, 3, K::Check},
    {"txtIRQCFG_RSSI_thld", -1, 0x0F, 7, 0, K::Decimal},
    {"cmbRXCFG_LP_filt", -1, 0x10, 7, 4, K::List},
    {"txtRXCFG_BW_filt", -1, 0x10, 3, 0, K::Decimal},
    {"txtRXCFG_Polyfilt", -1, 0x11, 7, 4, K::Decimal},
    {"ChkRXCFG_PA_reg", -1, 0x11, 3, 3, K::Check},
    {"chkRXCFG_Polyfilt_En", -1, 0x12, 7, 7, K::Check},
    {"chkRXCFG_Bitsync_En", -1, 0x12, 6, 6, K::Check},
    {"chkRXCFG_Recog", -1, 0x12, 5, 5, K::Check},
    {"cmbRXCFG_Pat_sz", -1, 0x12, 4, 3, K::List},
    {"cmbRXCFG_Ptol", -1, 0x12, 2, 1, K::List},
    {"txtRXCFG_RFClkRef_F", -1, 0x04, 7, 0, K::Decimal},
    {"cmbRXCFG_OOK_step_size", -1, 0x15, 7, 5, K::List},
    {"cmbRXCFG_OOK_bit_length", -1, 0x15, 4, 2, K::List},
    {"cmbRXCFG_OOK_IIR_coeff", -1, 0x15, 1, 0, K::List},
    {"txtSYNCFG_Synch_Pat3", -1, 0x16, 7, 0, K::HexH},
    {"txtSYNCFG_Synch_Pat2", -1, 0x17, 7, 0, K::HexH},
    {"txtSYNCFG_Synch_Pat1", -1, 0x18, 7, 0, K::HexH},
    {"txtSYNCFG_Synch_Pat0", -1, 0x19, 7, 0, K::HexH},
    {"txtTXCFG_TxInterpfilt", -1, 0x1A, 7, 4, K::Decimal},
    {"cmbTXCFG_Pout", -1, 0x1A, 3, 1, K::List},
    {"chkOSCCFG_Clkout_En", -1, 0x1B, 7, 7, K::Check},
    {"txtOSCCFG_Clk_freq", -1, 0x1B, 6, 2, K::Decimal},
    {"chkPKTCFG_Man_en", -1, 0x1C, 7, 7, K::Check},
    {"txtPKTCFG_Pkt_len", -1, 0x1C, 6, 0, K::Decimal},
    {"txtPKTCFG_Node_Addrs", -1, 0x1D, 7, 0, K::HexH},
    {"cmbPKTCFG_Pkt_mode", -1, 0x1E, 7, 7, K::List},
    {"cmbPKTCFG_Preamb_len", -1, 0x1E, 6, 5, K::List},
    {"chkPKTCFG_White_En", -1, 0x1E, 4, 4, K::Check},
    {"chkPKTCFG_CRC_En", -1, 0x1E, 3, 3, K::Check},
    {"cmbPKTCFG_Addrs_cmp", -1, 0x1E, 2, 1, K::List},
    {"cmbPKTCFG_CRC_stat", -1, 0x1E, 0, 0, K::List},
    {"cmbPKTCFG_CRCclr_auto", -1, 0x1F, 7, 7, K::List},
    {"cmbPKTCFG_RnW_FIFO", -1, 0x1F, 6, 6, K::List},
    {"Page_Sel", -1, 0x1F, 0, 0, K::List},
    {"EOL_enable", -1, 5, 3, 3, K::List, true},
    {"EOL_Mapping", -1, 6, 6, 6, K::List, true},
}};

} // namespace

std::span<const RefreshStep> ZE65::settingRefreshSteps() {
    return kSteps;
}

void ZE65::ApplyRegistersToControls() {
    applyRefreshSteps(kSteps, RefreshImage::Snapshot);
}

} // namespace corvina
