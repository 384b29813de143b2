// Every settings control set from the register image after a setting file
// was read; each assignment runs the control's own handler.

#include "panels/ze65/ze65.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"

#include <array>

namespace corvina {

namespace {

enum class To {
    List,        // list index = field
    ListLess1,   // list index = field - 1
    ListIfItems, // list index, only when the list holds entries
    Decimal,     // text = field in decimal
    HalfDecimal, // text = half the field (dB)
    Hex,         // text = two or more upper-case hex digits and "h"
    Check,       // check state = field
    Option,      // optMCFG_Freq(field) selected
    FullLabel,   // " Full" / " Not full"
    EmptyLabel,  // " Not empty" / " Empty"
    BitLabel,    // "0" / "1"
    Refill,      // RefillIrqLists
    LiveList,    // list index from the image as the earlier steps left it
};

struct Step {
    To to;
    const char *name;
    int reg;
    int high;
    int low;
};

// In this order: the handlers of the earlier steps shape what the later
// ones find (lists refilled, frames enabled, the register page chosen).
constexpr std::array<Step, 71> kSteps{{
    {To::List, "cmbMCFG_Chip_Mode", 0x00, 7, 5},
    {To::List, "cmbMCFG_Band", 0x00, 4, 2},
    {To::Decimal, "txtMCFG_Trim_Band", 0x05, 2, 1},
    {To::Option, "optMCFG_Freq", 0x05, 0, 0},
    {To::ListLess1, "cmbMCFG_FSK_OOK", 0x01, 5, 4},
    {To::List, "cmbMCFG_Mode", 0x01, 6, 6},
    {To::List, "cmbMCFG_RX_OOK", 0x01, 3, 2},
    {To::Check, "chkMCFG_Packet_Hdl_En", 0x01, 2, 2},
    {To::List, "cmbMCFG_IF_Gain", 0x01, 1, 0},
    {To::Refill, nullptr, 0, 0, 0},
    {To::Decimal, "txtMCFG_Freq_Dev_R", 0x02, 7, 0},
    {To::Decimal, "txtMCFG_Bit_Rate_D", 0x03, 7, 0},
    {To::HalfDecimal, "txtMCFG_OOK_Thresh", 0x13, 7, 0},
    {To::List, "cmbMCFG_FIFO_depth", 0x0C, 7, 6},
    {To::Decimal, "txtMCFG_FIFO_Int", 0x0C, 5, 0},
    {To::Decimal, "txtMCFG_RCounter1", 0x06, 7, 0},
    {To::Decimal, "txtMCFG_PCounter1", 0x07, 7, 0},
    {To::Decimal, "txtMCFG_SCounter1", 0x08, 7, 0},
    {To::Decimal, "txtMCFG_RCounter2", 0x09, 7, 0},
    {To::Decimal, "txtMCFG_PCounter2", 0x0A, 7, 0},
    {To::Decimal, "txtMCFG_SCounter2", 0x0B, 7, 0},
    {To::List, "cmbMCFG_PA_ramp", 0x05, 7, 6},
    {To::Check, "chkSetLowPowerMode", 0x05, 5, 5},
    {To::List, "cmbIRQCFG_Rx_irq_0", 0x0D, 7, 6},
    {To::List, "cmbIRQCFG_Rx_irq_1", 0x0D, 5, 4},
    {To::List, "cmbIRQCFG_Tx_irq_1", 0x0D, 2, 2},
    {To::List, "cmbIRQCFG_Tx_irq_0", 0x0D, 3, 3},
    {To::FullLabel, "lblIRQCFG_FIFOFULL", 0x0D, 2, 2},
    {To::EmptyLabel, "lblIRQCFG_EMPY", 0x0D, 1, 1},
    {To::Check, "chkIRQCFG_FIFO_OVR", 0x0D, 0, 0},
    {To::List, "cmbIRQCFG_Start_fill", 0x0E, 7, 7},
    {To::ListIfItems, "cmbIRQCFG_Start_Det", 0x0E, 6, 6},
    {To::BitLabel, "lblIRQCFG_TX_STOP(1)", 0x0E, 5, 5},
    {To::ListIfItems, "cmbIRQCFG_Start_Full", 0x0E, 4, 4},
    {To::Check, "chkIRQCFG_RSSI_int", 0x0E, 3, 3},
    {To::Decimal, "txtIRQCFG_RSSI_thld", 0x0F, 7, 0},
    {To::List, "cmbRXCFG_LP_filt", 0x10, 7, 4},
    {To::Decimal, "txtRXCFG_BW_filt", 0x10, 3, 0},
    {To::Decimal, "txtRXCFG_Polyfilt", 0x11, 7, 4},
    {To::Check, "ChkRXCFG_PA_reg", 0x11, 3, 3},
    {To::Check, "chkRXCFG_Polyfilt_En", 0x12, 7, 7},
    {To::Check, "chkRXCFG_Bitsync_En", 0x12, 6, 6},
    {To::Check, "chkRXCFG_Recog", 0x12, 5, 5},
    {To::List, "cmbRXCFG_Pat_sz", 0x12, 4, 3},
    {To::List, "cmbRXCFG_Ptol", 0x12, 2, 1},
    {To::Decimal, "txtRXCFG_RFClkRef_F", 0x04, 7, 0},
    {To::List, "cmbRXCFG_OOK_step_size", 0x15, 7, 5},
    {To::List, "cmbRXCFG_OOK_bit_length", 0x15, 4, 2},
    {To::List, "cmbRXCFG_OOK_IIR_coeff", 0x15, 1, 0},
    {To::Hex, "txtSYNCFG_Synch_Pat3", 0x16, 7, 0},
    {To::Hex, "txtSYNCFG_Synch_Pat2", 0x17, 7, 0},
    {To::Hex, "txtSYNCFG_Synch_Pat1", 0x18, 7, 0},
    {To::Hex, "txtSYNCFG_Synch_Pat0", 0x19, 7, 0},
    {To::Decimal, "txtTXCFG_TxInterpfilt", 0x1A, 7, 4},
    {To::List, "cmbTXCFG_Pout", 0x1A, 3, 1},
    {To::Check, "chkOSCCFG_Clkout_En", 0x1B, 7, 7},
    {To::Decimal, "txtOSCCFG_Clk_freq", 0x1B, 6, 2},
    {To::Check, "chkPKTCFG_Man_en", 0x1C, 7, 7},
    {To::Decimal, "txtPKTCFG_Pkt_len", 0x1C, 6, 0},
    {To::Hex, "txtPKTCFG_Node_Addrs", 0x1D, 7, 0},
    {To::List, "cmbPKTCFG_Pkt_mode", 0x1E, 7, 7},
    {To::List, "cmbPKTCFG_Preamb_len", 0x1E, 6, 5},
    {To::Check, "chkPKTCFG_White_En", 0x1E, 4, 4},
    {To::Check, "chkPKTCFG_CRC_En", 0x1E, 3, 3},
    {To::List, "cmbPKTCFG_Addrs_cmp", 0x1E, 2, 1},
    {To::List, "cmbPKTCFG_CRC_stat", 0x1E, 0, 0},
    {To::List, "cmbPKTCFG_CRCclr_auto", 0x1F, 7, 7},
    {To::List, "cmbPKTCFG_RnW_FIFO", 0x1F, 6, 6},
    {To::List, "Page_Sel", 0x1F, 0, 0},
    {To::LiveList, "EOL_enable", 5, 3, 3},
    {To::LiveList, "EOL_Mapping", 6, 6, 6},
}};

int field(const RegisterImage &image, int reg, int high, int low) {
    return (image.value(reg) >> low) & ((1 << (high - low + 1)) - 1);
}

} // namespace

void ZE65::ApplyRegistersToControls() {
    // Each step reads the image as the earlier steps' handlers left it (the
    // data mode clears the packet-handling bit in continuous mode, the page
    // choice moves the voltage-monitor registers), except the counters: the
    // chip mode's and the band's frequency handling recompute them before
    // their own steps, which would lose the file's values.
    const RegisterImage loaded = registerImage();
    Guard guard(this);
    for (const Step &step : kSteps) {
        if (!guard.alive())
            return;
        if (step.to == To::Refill) {
            RefillIrqLists();
            continue;
        }
        const QString name = QString::fromLatin1(step.name);
        const int v = field(step.to == To::LiveList ? registerImage() : loaded, step.reg, step.high,
                            step.low);
        switch (step.to) {
        case To::List:
        case To::LiveList:
            findChild<ComboBox *>(name)->setListIndex(v);
            break;
        case To::ListLess1:
            findChild<ComboBox *>(name)->setListIndex(v - 1);
            break;
        case To::ListIfItems:
            if (auto *list = findChild<ComboBox *>(name); list->ListCount() > 0)
                list->setListIndex(v);
            break;
        case To::Decimal:
            findChild<TextBox *>(name)->setText(QString::number(v));
            break;
        case To::HalfDecimal:
            findChild<TextBox *>(name)->setText(numText(v / 2.0));
            break;
        case To::Hex:
            findChild<TextBox *>(name)->setText(QStringLiteral("%1h")
                                                    .arg(v, 2, 16, QLatin1Char('0'))
                                                    .toUpper()
                                                    .replace(QLatin1Char('H'), QLatin1Char('h')));
            break;
        case To::Check:
            findChild<CheckBox *>(name)->setValue(v);
            break;
        case To::Option:
            optMCFG_Freq[v]->setValue(true);
            break;
        case To::FullLabel:
            lblIRQCFG_FIFOFULL->setCaption(v ? QStringLiteral(" Full")
                                             : QStringLiteral(" Not full"));
            break;
        case To::EmptyLabel:
            lblIRQCFG_EMPY->setCaption(v ? QStringLiteral(" Not empty") : QStringLiteral(" Empty"));
            break;
        case To::BitLabel:
            findChild<Label *>(name)->setCaption(QString::number(v));
            break;
        case To::Refill:
            break;
        }
    }
}

} // namespace corvina
