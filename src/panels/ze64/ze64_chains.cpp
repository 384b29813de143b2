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

using K = RefreshKind;

void rateStep(RegisterPanel &panel) {
    static_cast<ZE64 &>(panel).storeLoadedRate();
}

void crystalStep(RegisterPanel &panel) {
    static_cast<ZE64 &>(panel).storeCrystal();
}

// The steps in the order they run: the control, its register and bits (high
// down to low), and how it is set. The values come from the image as the
// file left it, except the rate registers 0x39, 0x4F and 0x77, which a
// changed rate sets first. The rate and the crystal store their own fields
// only; the crystal check runs once after the last step (the panel's settle
// check).
constexpr std::array<RefreshStep, 40> kSteps{{
    {"cmbC_Mode", -1, 0x00, 7, 7, K::List},
    {"txtCh_Num_Value", -1, 0x00, 6, 0, K::Decimal},
    {"cmbPWR", -1, 0x01, 4, 3, K::List},
    {"cmbD_Mode", -1, 0x02, 6, 6, K::List},
    {.control = "cmbDR",
     .reg = 0x02,
     .high = 5,
     .low = 5,
     .kind = K::List,
     .insteadOfHandler = &rateStep},
    {.control = "cmbFxtal",
     .reg = 0x01,
     .high = 2,
     .low = 0,
     .kind = K::List,
     .insteadOfHandler = &crystalStep},
    {"chkCiph_En", -1, 0x02, 4, 4, K::Check},
    {"chkCRC_En", -1, 0x02, 3, 3, K::Check},
    {"cmbCRC_ERR", -1, 0x02, 0, 0, K::List},
    {"cmbRSSIA_Rfsh", -1, 0x03, 4, 4, K::List},
    {"txtRSSIA_thr", -1, 0x03, 3, 0, K::Decimal},
    {"chkAGC_En", -1, 0x04, 5, 5, K::Check},
    {"cmbRSSI_G", -1, 0x04, 4, 4, K::List},
    {"cmbDevAdd_En", -1, 0x05, 7, 7, K::List},
    {"cmbDevAdd_pos", -1, 0x05, 6, 6, K::List},
    {"cmbDesAdd_ref", -1, 0x05, 5, 5, K::List},
    {"txtFIFO_len", -1, 0x05, 4, 0, K::Decimal},
    {"cmbPream_len", -1, 0x06, 5, 4, K::List},
    {"cmbPA_RU", -1, 0x07, 5, 4, K::List},
    {"cmbPA_RD", -1, 0x07, 3, 2, K::List},
    {"cmbPA_ON", -1, 0x07, 1, 0, K::List},
    {"cmbADDR_len", -1, 0x08, 2, 0, K::ListMinusOne},
    {"txtDest_ADDR", 1, 0x09, 7, 0, K::HexH},
    {"txtDest_ADDR", 2, 0x0A, 7, 0, K::HexH},
    {"txtDest_ADDR", 3, 0x0B, 7, 0, K::HexH},
    {"txtDest_ADDR", 4, 0x0C, 7, 0, K::HexH},
    {"txtDest_ADDR", 5, 0x0D, 7, 0, K::HexH},
    {"txtDev_ADDR", 1, 0x0E, 7, 0, K::HexH},
    {"txtDev_ADDR", 2, 0x0F, 7, 0, K::HexH},
    {"txtDev_ADDR", 3, 0x10, 7, 0, K::HexH},
    {"txtDev_ADDR", 4, 0x11, 7, 0, K::HexH},
    {"txtDev_ADDR", 5, 0x12, 7, 0, K::HexH},
    {"txtPLL_ON", -1, 0x14, 7, 0, K::Decimal},
    {"cmbPLL_LCK", -1, 0x15, 7, 6, K::List},
    {"cmbANA_ON", -1, 0x15, 5, 4, K::List},
    {"cmbLVLINT", -1, 0x17, 1, 1, K::List},
    {"cmbLVLDRSSI", -1, 0x17, 0, 0, K::List},
    {"cmbExtraConfig1", -1, 0x39, 7, 0, K::ListByHexText, true},
    {"cmbExtraConfig2", -1, 0x4F, 7, 0, K::ListByHexText, true},
    {"cmbExtraConfig3", -1, 0x77, 7, 0, K::ListByHexText, true},
}};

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
    Guard guard(this);
    const int rate = list(QStringLiteral("cmbDR"))->ListIndex();
    followRate(rate);
    // The crystal against the new rate.
    cmbFxtal_Click();
    if (!guard.alive())
        return;
    storeRate(rate);
}

void ZE64::storeLoadedRate() {
    const int rate = list(QStringLiteral("cmbDR"))->ListIndex();
    followRate(rate);
    storeRate(rate);
}

void ZE64::followRate(int rate) {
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
}

void ZE64::storeRate(int rate) {
    IntToBits(rate, registerImage(), 0x02, 1, 5);
    RefreshRegisterLabels();
}

bool ZE64::crystalRefused() {
    Guard guard(this);
    ComboBox *crystal = list(QStringLiteral("cmbFxtal"));
    // Outside 250 kbps only 16 and 20 MHz stand; a typed text counts too.
    if (list(QStringLiteral("cmbDR"))->ListIndex() == 0 || Val(crystal->Text()) >= 16)
        return false;
    ism().messages->MsgBox(QStringLiteral("Choose the value which is bigger than 12"));
    if (guard.alive())
        crystal->setListIndex(3); // runs the crystal's handler
    return true;
}

void ZE64::cmbFxtal_Click() {
    // A refused crystal gets 16 MHz, whose handler stores it.
    if (crystalRefused())
        return;
    storeCrystal();
}

void ZE64::storeCrystal() {
    int entry = list(QStringLiteral("cmbFxtal"))->ListIndex();
    IntToBits(entry, registerImage(), 0x01, 3, 0);
    RefreshRegisterLabels();
}

void ZE64::cmbExtraConfig_Click(int n) {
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

std::span<const RefreshStep> ZE64::settingRefreshSteps() {
    return kSteps;
}

void ZE64::ApplyRegistersToControls() {
    // The rate's own crystal check would judge, and store, the crystal the
    // box held before the load: its step stores the rate alone, and the
    // check runs once after the steps (settleCheck).
    applyRefreshSteps(kSteps, RefreshImage::Snapshot);
}

} // namespace corvina
