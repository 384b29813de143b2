// The ZE64 panel's controls whose choice changes more than their own field:
// the chip-mode ladder, the data mode with its control groups, the data rate
// with the registers that follow it, the crystal check and the 250 kbps
// registers; and the loader that sets every control from a setting file.

#include "panels/ze64/ze64.h"

#include "panels/ze64/ze64_fields.h"
#include "panels/ze64/ze64_tables.h"
#include "platform/controls/controls.h"
#include "platform/message_boxes.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

namespace corvina {

using namespace ze64;

namespace {

// ---- Chip modes

constexpr std::uint32_t kModeHighlight = 0x00C0FFC0;

// A mode button: its command, which mode buttons (ACTIVE, STANDBY, SLEEP,
// STOP) and whether the Update buttons can be used afterwards.
struct ModeRow {
    const char *caption;
    const char *command;
    std::array<bool, 4> buttons;
    bool updates;
};
constexpr std::array<ModeRow, 4> kModes{{
    {"ACTIVE", "M1", {true, true, false, false}, true},
    {"STANDBY", "M2", {true, true, false, true}, true},
    {"SLEEP", "M3", {false, false, true, true}, false},
    {"STOP", "M4", {false, true, true, true}, false},
}};
constexpr int kSleep = 2;

// ---- Data-mode groups

// How a group treats its controls: enabled as the argument; the coding check
// boxes also ticked as the argument; the DRSSI edge the opposite way.
enum class GroupRule { Plain, Ticked, Opposite };

struct GroupControl {
    QString name;
    GroupRule rule;
};

struct GroupRow {
    QString operation;
    QList<GroupControl> controls;
    bool continuous;
    bool burst;
};

QList<GroupControl> plain(const QStringList &names) {
    QList<GroupControl> controls;
    for (const QString &name : names)
        controls.append({name, GroupRule::Plain});
    return controls;
}

// An address group: label, box and send button of each of its registers;
// its frame stays enabled.
QList<GroupControl> addressGroup(const QString &label, const QString &box, int firstSend) {
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        names << controlName(label, n) << controlName(box, n)
              << controlName(QStringLiteral("cmdRegisterSend"), firstSend + n - 1);
    return plain(names);
}

// The twelve group operations in the order the data mode calls them.
const QList<GroupRow> &groupTable() {
    static const QList<GroupRow> table{
        {"EnableCodingGroup",
         {{"chkCiph_En", GroupRule::Ticked},
          {"chkCRC_En", GroupRule::Ticked},
          {"lblCRC_ERR", GroupRule::Plain},
          {"cmbCRC_ERR", GroupRule::Plain}},
         false,
         true},
        {"EnableRssiThresholdGroup",
         plain({"lbl1RSSIA_Rfsh", "cmbRSSIA_Rfsh", "lblRSSIA_thr", "txtRSSIA_thr",
                "cmdRegisterSend(3)", "fraConfig3"}),
         true, false},
        {"EnableAgcGroup", plain({"chkAGC_En", "lblRSSI_G", "cmbRSSI_G"}), true, false},
        {"EnablePacketGroup",
         plain({"fraConfig5", "lblDevAdd_En", "cmbDevAdd_En", "lblDevAdd_pos", "cmbDevAdd_pos",
                "lblDesAdd_ref", "cmbDesAdd_ref", "lblFIFO_len", "txtFIFO_len", "cmdFIFO_len(0)",
                "cmdFIFO_len(1)", "cmdRegisterSend(5)"}),
         false, true},
        {"EnablePreambleGroup",
         plain({"fraConfig6", "lblPream_len", "cmbPream_len", "cmdRegisterSend(6)"}), false, true},
        {"EnablePaTimingGroup",
         plain({"fraConfig7", "lblPA_RU", "cmbPA_RU", "lblPA_RD", "cmbPA_RD", "lblPA_ON",
                "cmbPA_ON", "cmdRegisterSend(7)"}),
         false, true},
        {"EnableAddrLenGroup",
         plain({"fraConfig8", "lblADDR_len", "cmbADDR_len", "cmdRegisterSend(8)"}), false, true},
        {"EnableDestAddrGroup", addressGroup("lblDest_ADDR", "txtDest_ADDR", 9), false, true},
        {"EnableDevAddrGroup", addressGroup("lblDev_ADDR", "txtDev_ADDR", 14), false, true},
        {"EnablePllOnGroup",
         plain({"lbl1PLL_ONTime", "lblPLL_ONTime", "lblPLL_ON", "txtPLL_ON", "cmdRegisterSend(20)",
                "fraConfig20"}),
         false, true},
        {"EnablePllLockGroup",
         plain({"fraConfig21", "lblPLL_LCK", "cmbPLL_LCK", "lblANA_ON", "cmbANA_ON",
                "cmdRegisterSend(21)"}),
         false, true},
        {"EnableEdgeGroup",
         {{"lblLVLINT", GroupRule::Plain},
          {"cmbLVLINT", GroupRule::Plain},
          {"lblLVLDRSSI", GroupRule::Opposite},
          {"cmbLVLDRSSI", GroupRule::Opposite}},
         false,
         true},
    };
    return table;
}

// ---- Loader

// How a step sets its control from its field.
enum class StepKind {
    Entry,         // entry = value
    EntryMinusOne, // entry = value - 1 (0: no entry)
    Decimal,       // the value as decimal text
    Hex,           // the value as "XXh", boxes 1 to 5 of an array
    Tick,          // ticked = 1
    Recognised,    // the register as "XXh" if it is one of the first two entries
};

// A step: the control, its register and bits (high down to low), and how it
// is set. The values come from the image as the file left it, except the
// rate registers 0x39, 0x4F and 0x77, which a changed rate sets first.
struct Step {
    int number;
    const char *control;
    int reg;
    int high;
    int low;
    StepKind kind;
};
// The crystal (step 4) runs after the rate, so the loaded rate judges the
// loaded crystal.
constexpr std::array<Step, 32> kSteps{{
    {1, "cmbC_Mode", 0x00, 7, 7, StepKind::Entry},
    {2, "txtCh_Num_Value", 0x00, 6, 0, StepKind::Decimal},
    {3, "cmbPWR", 0x01, 4, 3, StepKind::Entry},
    {5, "cmbD_Mode", 0x02, 6, 6, StepKind::Entry},
    {6, "cmbDR", 0x02, 5, 5, StepKind::Entry},
    {4, "cmbFxtal", 0x01, 2, 0, StepKind::Entry},
    {7, "chkCiph_En", 0x02, 4, 4, StepKind::Tick},
    {8, "chkCRC_En", 0x02, 3, 3, StepKind::Tick},
    {9, "cmbCRC_ERR", 0x02, 0, 0, StepKind::Entry},
    {10, "cmbRSSIA_Rfsh", 0x03, 4, 4, StepKind::Entry},
    {11, "txtRSSIA_thr", 0x03, 3, 0, StepKind::Decimal},
    {12, "chkAGC_En", 0x04, 5, 5, StepKind::Tick},
    {13, "cmbRSSI_G", 0x04, 4, 4, StepKind::Entry},
    {14, "cmbDevAdd_En", 0x05, 7, 7, StepKind::Entry},
    {15, "cmbDevAdd_pos", 0x05, 6, 6, StepKind::Entry},
    {16, "cmbDesAdd_ref", 0x05, 5, 5, StepKind::Entry},
    {17, "txtFIFO_len", 0x05, 4, 0, StepKind::Decimal},
    {18, "cmbPream_len", 0x06, 5, 4, StepKind::Entry},
    {19, "cmbPA_RU", 0x07, 5, 4, StepKind::Entry},
    {20, "cmbPA_RD", 0x07, 3, 2, StepKind::Entry},
    {21, "cmbPA_ON", 0x07, 1, 0, StepKind::Entry},
    {22, "cmbADDR_len", 0x08, 2, 0, StepKind::EntryMinusOne},
    {23, "txtDest_ADDR", 0x09, 7, 0, StepKind::Hex},
    {24, "txtDev_ADDR", 0x0E, 7, 0, StepKind::Hex},
    {25, "txtPLL_ON", 0x14, 7, 0, StepKind::Decimal},
    {26, "cmbPLL_LCK", 0x15, 7, 6, StepKind::Entry},
    {27, "cmbANA_ON", 0x15, 5, 4, StepKind::Entry},
    {28, "cmbLVLINT", 0x17, 1, 1, StepKind::Entry},
    {29, "cmbLVLDRSSI", 0x17, 0, 0, StepKind::Entry},
    {30, "cmbExtraConfig1", 0x39, 7, 0, StepKind::Recognised},
    {31, "cmbExtraConfig2", 0x4F, 7, 0, StepKind::Recognised},
    {32, "cmbExtraConfig3", 0x77, 7, 0, StepKind::Recognised},
}};

// The field's bits as "0"/"1" characters, highest first.
QString fieldBits(const RegisterImage &image, int reg, int high, int low) {
    QString bits;
    for (int bit = high; bit >= low; --bit)
        bits += image.at(reg, bit) ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

} // namespace

// ---- Chip modes ------------------------------------------------------------------

void ZE64::buildModeButtons() {
    Frame *frame = this->frame(QStringLiteral("fraModeSelect"));
    for (int i = 0; i < int(kModes.size()); ++i) {
        auto *button = new CommandButton(QString::fromLatin1(kModes[std::size_t(i)].caption), frame,
                                         QStringLiteral("cmdMODE"), i);
        placeTwips(button, 240 + (i % 2) * 2220, kRowTop + (i / 2) * 540, 2100, 420);
        setBackColor(button, vb::ButtonFace);
        // ACTIVE and STANDBY at start: the chip is in STANDBY.
        button->setEnabled(i < 2);
        cmdMODE[std::size_t(i)] = button;
        connect(button, &CommandButton::Click, this, [this, i] { cmdMODE_Click(i); });
    }
}

void ZE64::cmdMODE_Click(int index) {
    const ModeRow &row = kModes[std::size_t(index)];
    Guard guard(this);
    MessageBoxes &messages = *ism().messages;
    if (index == kSleep &&
        messages.MsgBox(QStringLiteral("Register configurations will be lost. OK to proceed?"),
                        MsgButtons::OKCancel, MsgIcon::Exclamation,
                        QStringLiteral("Mode Configuration")) != MsgResult::OK)
        return;
    if (!guard.alive())
        return;
    // The buttons move on also when the port was closed and only a warning
    // came.
    SendModeCommand(QString::fromLatin1(row.command));
    if (!guard.alive())
        return;
    for (std::size_t i = 0; i < cmdMODE.size(); ++i)
        cmdMODE[i]->setEnabled(row.buttons[i]);
    EnableUpdateButtons(row.updates);
    HighlightModeButton(index);
}

void ZE64::EnableUpdateButtons(bool enabled) {
    for (CommandButton *button : cmdUpdate)
        button->setEnabled(enabled);
}

void ZE64::HighlightModeButton(int index) {
    for (CommandButton *button : cmdMODE)
        setBackColor(button, vb::ButtonFace);
    setBackColor(cmdMODE[std::size_t(index)], kModeHighlight);
}

// ---- Data mode -------------------------------------------------------------------

void ZE64::applyGroup(const QString &operation, bool enabled) {
    for (const GroupRow &row : groupTable()) {
        if (row.operation != operation)
            continue;
        for (const GroupControl &control : row.controls) {
            QWidget *widget = findChild<QWidget *>(control.name);
            if (!widget)
                qFatal("no control %s", qPrintable(control.name));
            widget->setEnabled(control.rule == GroupRule::Opposite ? !enabled : enabled);
            // Ticking runs the box's Click, which stores the bit.
            if (control.rule == GroupRule::Ticked)
                static_cast<CheckBox *>(widget)->setValue(enabled ? 1 : 0);
        }
        return;
    }
}

void ZE64::EnableCodingGroup(bool enabled) {
    applyGroup(QStringLiteral("EnableCodingGroup"), enabled);
}
void ZE64::EnableRssiThresholdGroup(bool enabled) {
    applyGroup(QStringLiteral("EnableRssiThresholdGroup"), enabled);
}
void ZE64::EnableAgcGroup(bool enabled) {
    applyGroup(QStringLiteral("EnableAgcGroup"), enabled);
}
void ZE64::EnablePacketGroup(bool enabled) {
    applyGroup(QStringLiteral("EnablePacketGroup"), enabled);
}
void ZE64::EnablePreambleGroup(bool enabled) {
    applyGroup(QStringLiteral("EnablePreambleGroup"), enabled);
}
void ZE64::EnablePaTimingGroup(bool enabled) {
    applyGroup(QStringLiteral("EnablePaTimingGroup"), enabled);
}
void ZE64::EnableAddrLenGroup(bool enabled) {
    applyGroup(QStringLiteral("EnableAddrLenGroup"), enabled);
}
void ZE64::EnableDestAddrGroup(bool enabled) {
    applyGroup(QStringLiteral("EnableDestAddrGroup"), enabled);
}
void ZE64::EnableDevAddrGroup(bool enabled) {
    applyGroup(QStringLiteral("EnableDevAddrGroup"), enabled);
}
void ZE64::EnablePllOnGroup(bool enabled) {
    applyGroup(QStringLiteral("EnablePllOnGroup"), enabled);
}
void ZE64::EnablePllLockGroup(bool enabled) {
    applyGroup(QStringLiteral("EnablePllLockGroup"), enabled);
}
void ZE64::EnableEdgeGroup(bool enabled) {
    applyGroup(QStringLiteral("EnableEdgeGroup"), enabled);
}

void ZE64::cmbD_Mode_Click() {
    HandlerScope scope(this);
    int mode = list(QStringLiteral("cmbD_Mode"))->ListIndex();
    if (mode >= 0) {
        for (const GroupRow &row : groupTable())
            applyGroup(row.operation, mode == 0 ? row.continuous : row.burst);
        m_checks.value(QStringLiteral("chkAGC_En"))->setEnabled(mode == 0);
        list(QStringLiteral("cmbRSSI_G"))->setEnabled(mode == 0);
    }
    IntToBits(mode, registerImage(), 0x02, 1, 6);
    RefreshRegisterLabels();
}

// ---- Data rate, crystal, extra registers -------------------------------------------

void ZE64::cmbDR_Click() {
    HandlerScope scope(this);
    Guard guard(this);
    int rate = list(QStringLiteral("cmbDR"))->ListIndex();
    // 250 kbps: bit 7 set, preamble 16, entries 1 ("B8h", "66h", "5Ch");
    // otherwise bit 7 clear, the preamble as chosen, entries 0.
    const bool slow = rate == 0;
    int bit7 = slow ? 1 : 0;
    IntToBits(bit7, registerImage(), 0x06, 1, 7);
    listClick(QStringLiteral("cmbPream_len"));
    for (int n = 1; n <= 3; ++n) {
        list(QStringLiteral("cmbExtraConfig%1").arg(n))->setListIndex(slow ? 1 : 0);
        cmbExtraConfig_Click(n);
    }
    cmbFxtal_Click();
    if (!guard.alive())
        return;
    IntToBits(rate, registerImage(), 0x02, 1, 5);
    RefreshRegisterLabels();
}

void ZE64::cmbFxtal_Click() {
    HandlerScope scope(this);
    Guard guard(this);
    ComboBox *crystal = list(QStringLiteral("cmbFxtal"));
    // Outside 250 kbps only 16 and 20 MHz stand; a typed text counts too.
    if (list(QStringLiteral("cmbDR"))->ListIndex() != 0 && Val(crystal->Text()) < 16) {
        ism().messages->MsgBox(QStringLiteral("Choose the value which is bigger than 12"));
        if (!guard.alive())
            return;
        crystal->setListIndex(3); // runs this handler again
        if (!guard.alive())
            return;
    }
    int entry = crystal->ListIndex();
    IntToBits(entry, registerImage(), 0x01, 3, 0);
    RefreshRegisterLabels();
}

void ZE64::cmbExtraConfig_Click(int n) {
    HandlerScope scope(this);
    const ExtraRow &extra = kExtras[std::size_t(n - 1)];
    const ListRow &row = listRow(QString::fromLatin1(extra.box));
    const int entry = list(QString::fromLatin1(extra.box))->ListIndex();
    if (entry >= 0) {
        int value = extra.values[std::size_t(entry)];
        IntToBits(value, registerImage(), row.reg, row.width, row.firstBit);
    }
    RefreshRegisterLabels();
}

void ZE64::EnableExtraConfig(bool enabled) {
    for (int n = 1; n <= 4; ++n) {
        const int reg = listRow(QString::fromLatin1(kExtras[std::size_t(n - 1)].box)).reg;
        const bool on = n == 4 ? !enabled : enabled;
        for (const QString &name :
             {QStringLiteral("lblExtraConfig%1").arg(n), QStringLiteral("cmbExtraConfig%1").arg(n),
              controlName(QStringLiteral("lblConfig_Bit"), reg),
              controlName(QStringLiteral("lblConfig_Bits"), reg),
              controlName(QStringLiteral("cmdRegisterSend"), reg)})
            findChild<QWidget *>(name)->setEnabled(on);
    }
}

// ---- Controls from the image -----------------------------------------------------

void ZE64::ApplyRegistersToControls() {
    HandlerScope scope(this);
    Guard guard(this);
    // The file's values, before the handlers below write into the image.
    const RegisterImage loaded = registerImage();
    for (const Step &step : kSteps) {
        const QString name = QString::fromLatin1(step.control);
        const int width = step.high - step.low + 1;
        // The rate registers as a changed rate left them.
        const RegisterImage &source = step.kind == StepKind::Recognised ? registerImage() : loaded;
        const QString bits = fieldBits(source, step.reg, step.high, step.low);
        const int value = BinStrToInt(bits);
        switch (step.kind) {
        case StepKind::Entry:
        case StepKind::EntryMinusOne: {
            ComboBox *box = list(name);
            const int entry = step.kind == StepKind::Entry ? value : value - 1;
            if (entry >= box->ListCount()) {
                // No entry for this value: the box stays as it is and the
                // field keeps what the file held.
                int kept = value;
                IntToBits(kept, registerImage(), step.reg, width, step.low);
                break;
            }
            box->setListIndex(entry);
            break;
        }
        case StepKind::Decimal:
            m_decimals.value(name)->setText(QString::number(value));
            break;
        case StepKind::Hex:
            for (int n = 1; n <= 5; ++n) {
                const int array = step.reg == kAddresses[0].firstReg + 1 ? 0 : 1;
                const QString hex =
                    BinStrToHexH(fieldBits(loaded, step.reg + n - 1, step.high, step.low));
                m_addresses[std::size_t(array)][std::size_t(n)]->setText(hex);
                if (!guard.alive())
                    return;
            }
            break;
        case StepKind::Tick:
            m_checks.value(name)->setValue(value);
            break;
        case StepKind::Recognised: {
            ComboBox *box = list(name);
            const QString text = BinStrToHexH(bits);
            for (int entry = 0; entry < 2; ++entry)
                if (box->List(entry) == text)
                    box->setListIndex(entry);
            break;
        }
        }
        if (!guard.alive())
            return;
    }
    // Registers that no control changed are shown too.
    RefreshRegisterLabels();
}

} // namespace corvina
