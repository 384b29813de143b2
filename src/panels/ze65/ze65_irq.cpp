// Interrupt, packet, sync and FIFO fields, and the single fields of registers
// 0x00 (chip mode), 0x01 (packet handling), 0x05 (low power) and 0x11.

#include "link/link_texts.h"
#include "panels/register/irq_lists.h"
#include "panels/register/list_handlers.h"
#include "panels/register/synthesizer_fields.h"
#include "panels/ze65/ze65.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <QLineEdit>

#include <array>

namespace corvina {

namespace {

// Chooses both the control addField builds and its handler: Check gives a check box that stores
// one bit, List gives a caption and a combo box that stores the chosen position, Decimal gives a
// caption and a text box checked against `upper`, and Hex gives a caption and a text box whose
// byte replaces the whole register.
enum class Kind { Check, List, Decimal, Hex };

// One field control: where it sits (frame and row), what it stores and how
// it starts. Lists keep their entries ('|' separated) as they stand.
struct FieldRow {
    Kind kind;
    // Object name of the Frame that frame() looks up; every control of the row is parented to it.
    const char *frame;
    // Row index within the frame: the control's top is 240 + row * 400 twips, so row 3 sits at
    // 1440.
    int row;
    // Object name of the control; its caption label is named "lbl" plus everything after the first
    // three characters, so txtPKTCFG_Pkt_len gets lblPKTCFG_Pkt_len, which buildIrqFields later
    // finds by that name.
    const char *name;
    const char *caption;
    // Read only for List rows; an empty string adds no entries, so such a list starts empty until
    // RefillIrqLists or startFillClicked fills it.
    const char *entries;
    const char *start; // list or box text; "1" checks a check box
    // Register address in the register image.
    int reg;
    // Field width in bits; Decimal rows also pass it to NumberEntry, while Check and Hex handlers
    // do not read it.
    int width;
    // Lowest bit of the field: width 2 with firstBit 6 covers bits 7:6.
    int firstBit;
    int upper; // decimal boxes: the first refused value
    // Applies to the caption as well as the control.
    bool enabled;
    // The handlers the list's field has; every list of this panel has a
    // Click handler only, so typed text runs nothing.
    ListHandlers handlers = ListHandlers::Click;
};

// Rows that share a frame use distinct row numbers; fraIRQCFG_Config1 leaves row 4 free for the
// TX_STOP display and the RSSI detect button that buildIrqFields places at 240 + 4 * 400.
const std::array<FieldRow, 32> kFields{{
    {Kind::Check, "fraMCFG_Config12", 1, "chkSetLowPowerMode", "Set Low Power Mode", nullptr, "0",
     0x05, 1, 5, 0, true},
    {Kind::List, "fraMCFG_Config5", 0, "cmbMCFG_FIFO_depth", "FIFO Size (Byte)", "16 |32|48 |64",
     "16 ", 0x0C, 2, 6, 0, false},
    {Kind::Decimal, "fraMCFG_Config5", 1, "txtMCFG_FIFO_Int", "FIFO Threshold Byte", nullptr, "15",
     0x0C, 6, 0, 64, false},
    {Kind::List, "fraIRQCFG_Config0", 0, "cmbIRQCFG_Rx_irq_0", "IRQ 0 in RX Mode",
     "IRQ0 mapped to pattern signal|IRQ0 mapped to RSSI_IRQ", "IRQ0 mapped to pattern signal", 0x0D,
     2, 6, 0, true},
    {Kind::List, "fraIRQCFG_Config0", 1, "cmbIRQCFG_Rx_irq_1", "IRQ 1 in RX Mode",
     "IRQ1 mapped to DCLK signal", "IRQ1 mapped to DCLK signal", 0x0D, 2, 4, 0, true},
    {Kind::List, "fraIRQCFG_Config0", 2, "cmbIRQCFG_Tx_irq_0", "IRQ 0 in TX Mode",
     "IRQ0 Mapped to nFIFOEMPTY |IRQ0 Mapped to FIFO_INT_Tx", "IRQ0 No Signal(0) ", 0x0D, 1, 3, 0,
     true},
    {Kind::List, "fraIRQCFG_Config0", 3, "cmbIRQCFG_Tx_irq_1", "IRQ 1 in TX Mode",
     "IRQ1 Mapped to FIFOFULL |IRQ1 Mapped to TX_Stop", "IRQ1 FIFOFULL", 0x0D, 1, 2, 0, true},
    {Kind::Check, "fraIRQCFG_Config0", 4, "chkIRQCFG_FIFO_OVR", "Clear FIFO overrun error", nullptr,
     "0", 0x0D, 1, 0, 0, true},
    {Kind::List, "fraIRQCFG_Config1", 0, "cmbIRQCFG_Start_fill", "FIFO Fill Mode selection",
     "FIFO stars filling when pattern is recognized|FIFO fills as long as Start_Det is 1",
     "FIFO starts filling when pattern is recognized", 0x0E, 1, 7, 0, false},
    {Kind::List, "fraIRQCFG_Config1", 1, "cmbIRQCFG_Start_Det", "Start of FIFO fill", "", "", 0x0E,
     1, 6, 0, false},
    {Kind::List, "fraIRQCFG_Config1", 2, "cmbIRQCFG_Start_Full", "Start Full", "", "", 0x0E, 1, 4,
     0, false},
    {Kind::Check, "fraIRQCFG_Config1", 3, "chkIRQCFG_RSSI_int",
     "Enable interrupt Signal Detect when RSSI _thr is reached", nullptr, "0", 0x0E, 1, 3, 0,
     false},
    {Kind::Check, "fraIRQCFG_Config1", 5, "chkIRQCFG_PLL_Lock_Detect", "PLL Lock Detect Enable",
     nullptr, "1", 0x0E, 1, 0, 0, true},
    {Kind::Decimal, "fraIRQCFG_Config2", 0, "txtIRQCFG_RSSI_thld", "RSSI threshold level", nullptr,
     "0", 0x0F, 8, 0, 256, true},
    {Kind::Check, "fraRXCFG_Config1", 2, "ChkRXCFG_PA_reg", "Regulation enabled", nullptr, "1",
     0x11, 1, 3, 0, true},
    {Kind::Check, "fraRXCFG_Config2", 1, "chkRXCFG_Polyfilt_En", "Enable Polyphase Filter", nullptr,
     "0", 0x12, 1, 7, 0, true},
    {Kind::Check, "fraRXCFG_Config2", 2, "chkRXCFG_Bitsync_En", "Disable Bit Synchronizer", nullptr,
     "0", 0x12, 1, 6, 0, true},
    {Kind::Check, "fraRXCFG_Config2", 3, "chkRXCFG_Recog", "Enable Pattern Recognition", nullptr,
     "0", 0x12, 1, 5, 0, true},
    {Kind::List, "fraRXCFG_Config2", 4, "cmbRXCFG_Pat_sz", "Pattern Size (bits)", "8|16|24|32",
     "32", 0x12, 2, 3, 0, true},
    {Kind::Hex, "fraSYNCFG_Config0", 0, "txtSYNCFG_Synch_Pat3", "Synch_Pat3 (31:24)", nullptr,
     "00h", 0x16, 8, 0, 0, true},
    {Kind::Hex, "fraSYNCFG_Config1", 0, "txtSYNCFG_Synch_Pat2", "Synch_Pat2 (23:16)", nullptr,
     "00h", 0x17, 8, 0, 0, true},
    {Kind::Hex, "fraSYNCFG_Config2", 0, "txtSYNCFG_Synch_Pat1", "Synch_Pat1(15:8)", nullptr, "00h",
     0x18, 8, 0, 0, true},
    {Kind::Hex, "fraSYNCFG_Config3", 0, "txtSYNCFG_Synch_Pat0", "Synch_Pat0 (7:0)", nullptr, "00h",
     0x19, 8, 0, 0, true},
    {Kind::Check, "fraPKTCFG_Config0", 0, "chkPKTCFG_Man_en", "Enable Manchester", nullptr, "0",
     0x1C, 1, 7, 0, true},
    {Kind::Decimal, "fraPKTCFG_Config0", 1, "txtPKTCFG_Pkt_len", "Packet Length (bytes)", nullptr,
     "0", 0x1C, 7, 0, 64, true},
    {Kind::Hex, "fraPKTCFG_Config1", 0, "txtPKTCFG_Node_Addrs", "Node Address", nullptr, "00h",
     0x1D, 8, 0, 0, true},
    {Kind::List, "fraPKTCFG_Config2", 0, "cmbPKTCFG_Pkt_mode", "Packet Mode",
     "fixed length packets|Variable length packets", "fixed length packets", 0x1E, 1, 7, 0, true},
    {Kind::List, "fraPKTCFG_Config2", 1, "cmbPKTCFG_Preamb_len", "Preamble Length (byte)",
     "1|2|3|4", "3", 0x1E, 2, 5, 0, true},
    {Kind::Check, "fraPKTCFG_Config2", 2, "chkPKTCFG_White_En", "Enable Whitening Process", nullptr,
     "0", 0x1E, 1, 4, 0, true},
    {Kind::Check, "fraPKTCFG_Config2", 3, "chkPKTCFG_CRC_En", "Enable CRC Process", nullptr, "1",
     0x1E, 1, 3, 0, true},
    {Kind::List, "fraPKTCFG_Config2", 4, "cmbPKTCFG_Addrs_cmp", "Address Comparison in RX",
     "No address comparison|with Addrs_cmp only |with Addrs_cmp & const. 0xXX|with Addrs_cmp & "
     "const. 0xXX & 0xFF",
     "No address comparison", 0x1E, 2, 1, 0, true},
    {Kind::List, "fraPKTCFG_Config2", 5, "cmbPKTCFG_CRC_stat", nullptr,
     "CRC failed |CRC successful", "", 0x1E, 1, 0, 0, true},
}};

// Register 0x1F's lists sit beside the page selector.
const std::array<FieldRow, 2> kPageFrameLists{{
    {Kind::List, "fraPKTCFG_Config3", 1, "cmbPKTCFG_CRCclr_auto", "Clear FIFO (RX only)",
     "Clear FIFO if CRC failed|Do not clear FIFO", "Clear FIFO if CRC failed", 0x1F, 1, 7, 0, true},
    {Kind::List, "fraPKTCFG_Config3", 2, "cmbPKTCFG_RnW_FIFO", "FIFO Read/Write",
     "Write FIFO|Read FIFO", "Write FIFO", 0x1F, 1, 6, 0, true},
}};

// The ZE65's own texts: its "IRQ 0 in TX Mode" lists and the start-full
// texts of buffered mode.
const IrqPanelTexts &ze65IrqTexts() {
    // A function-local static, built on the first call and then returned by reference for the life
    // of the program.
    static const IrqPanelTexts texts{
        {QStringLiteral("IRQ0 No Signal(0)")},
        {QStringLiteral("IRQ0 mapped to nFIFOEMPTY"), QStringLiteral("IRQ0 mapped to FIFO_INT_Tx")},
        {QStringLiteral("FIFO OK"), QStringLiteral("FIFO Overflow (Write 1 to reset FIFO)")},
    };
    return texts;
}

// Empties a list and the text it shows.
void emptyList(ComboBox *list) {
    // Clearing the items alone can leave text in the edit line, because start texts are written
    // there directly and need not be an entry, so both are emptied.
    list->Clear();
    list->lineEdit()->clear();
}

// Twips per field row in these frames, against 540 for the modem rows.
constexpr int kRowHeight = 400;
// A list without a caption stands in the caption's place.
constexpr int kCaptionlessListWidth = 1700;

} // namespace

// FieldRow sits in this file's anonymous namespace, so the member takes it as an untyped pointer
// and casts it back; `then`, when set, runs after a list choice has stored its field and refreshed
// the labels.
QWidget *ZE65::addField(const void *fieldRow, void (ZE65::*then)()) {
    const FieldRow &row = *static_cast<const FieldRow *>(fieldRow);
    Frame *parent = frame(QString::fromLatin1(row.frame));
    const int top = 240 + row.row * kRowHeight;
    // Captions, then the control to the frame's right edge.
    const int frameWidth = widthTwips(parent);
    // Per-frame caption width from the caption table, 1500 by default; with 2100
    // (fraPKTCFG_Config2) the control starts at 120 + 2100 + 30 = 2250.
    const int captionTwips = captionWidth(parent->objectName());
    const int controlLeft = 120 + captionTwips + 30;
    const QString name = QString::fromLatin1(row.name);
    const QString labelName = QStringLiteral("lbl") + name.mid(3);
    if (row.kind == Kind::Check) {
        // A check box has no separate caption label and spans the frame less 120 twips on each
        // side.
        auto *check = new CheckBox(QString::fromLatin1(row.caption), parent, name);
        check->setValue(row.start[0] == '1');
        check->setEnabled(row.enabled);
        placeTwips(check, 120, top, frameWidth - 240, 255);
        // The row is captured by value; its strings point at static literals, so the copy stays
        // valid. The bit written is firstBit; width is not read here.
        connect(check, &CheckBox::Click, this, [this, check, row] {
            registerImage().set(row.reg, row.firstBit, std::int16_t(check->Value()));
            RefreshRegisterLabels();
        });
        return check;
    }
    // A row with a null caption, such as cmbPKTCFG_CRC_stat, gets an empty label that still
    // carries the "lbl" name.
    auto *caption =
        new Label(row.caption ? QString::fromLatin1(row.caption) : QString(), parent, labelName);
    caption->setEnabled(row.enabled);
    // The caption sits 30 twips lower than its control so that their texts line up.
    placeTwips(caption, 120, top + 30, captionTwips, 255);
    if (row.kind == Kind::List) {
        auto *list = new ComboBox(parent, name);
        if (*row.entries)
            list->AddItems(QString::fromLatin1(row.entries).split(QLatin1Char('|')));
        // Written to the edit line only, so no entry becomes selected and nothing is stored at
        // build time.
        list->lineEdit()->setText(QString::fromLatin1(row.start));
        list->setEnabled(row.enabled);
        // A list without caption takes the caption's place.
        if (row.caption)
            placeTwips(list, controlLeft, top, frameWidth - 120 - controlLeft, 255);
        else
            placeTwips(list, 120, top, kCaptionlessListWidth, 255);
        // One handler a list: the field stored (nothing without a choice),
        // then what the choice changes besides.
        connectList(list, row.handlers, this, [this, list, row, then] {
            // The position is stored before RefreshRegisterLabels and the `then` handler run, so
            // both see the new field.
            int position = list->ListIndex();
            IntToBits(position, registerImage(), row.reg, row.width, row.firstBit);
            RefreshRegisterLabels();
            if (then)
                (this->*then)();
        });
        return list;
    }
    auto *box = new TextBox(parent, name);
    box->setText(QString::fromLatin1(row.start));
    box->setEnabled(row.enabled);
    placeTwips(box, controlLeft, top, 700, 285);
    if (row.kind == Kind::Decimal)
        connect(box, &TextBox::Change, this, [this, box, row] {
            // Rebuilt on each change: range 0 to upper, with the message chosen by upper, so
            // txtMCFG_FIFO_Int and txtPKTCFG_Pkt_len (64) ask for 0-63 and txtIRQCFG_RSSI_thld
            // (256) asks for 0-255.
            const NumberEntry entry{{0, double(row.upper), false, row.width},
                                    row.upper == 64 ? QStringLiteral("Enter value between 0-63")
                                                    : QStringLiteral(" Enter value between 0-255"),
                                    QString()};
            // checkedEntry may show a message; the guard tells whether the panel still exists
            // afterwards. A rejected entry on a live panel stores nothing but still refreshes the
            // labels.
            Guard guard(this);
            if (const std::optional<int> code = checkedEntry(box, entry))
                storeField(*code, row.reg, row.width, row.firstBit);
            else if (!guard.alive())
                return;
            RefreshRegisterLabels();
        });
    else
        connect(box, &TextBox::Change, this, [this, box, row] {
            Guard guard(this);
            // A result of -1 leaves quietly without a refresh; any other value outside 0 to 255
            // shows a message first.
            const int v = HexTextToInt(box->Text(), *ism().messages);
            if (!guard.alive() || v == -1)
                return;
            if (v < 0 || v > 255) {
                if (!fieldMessage(QStringLiteral("Enter value between 00-FF")))
                    return;
            } else {
                // Writes the whole register and ignores width and firstBit; each Hex row is a full
                // byte at bit 0.
                registerImage().setValue(row.reg, v);
            }
            RefreshRegisterLabels();
        });
    return box;
}

// Order matters: the fields are built first because the member pointers, the step pair's position
// and EnableFifoIrqControls all look up controls by name.
void ZE65::buildIrqFields() {
    // What a choice in these lists changes besides their field.
    const QMap<QString, void (ZE65::*)()> after{
        {QStringLiteral("cmbIRQCFG_Start_fill"), &ZE65::startFillClicked},
        {QStringLiteral("cmbPKTCFG_Pkt_mode"), &ZE65::packetModeClicked},
    };
    // A name missing from `after` yields a null member pointer, so that list gets no extra
    // handler.
    for (const FieldRow &row : kFields)
        addField(&row, after.value(QString::fromLatin1(row.name)));
    for (const FieldRow &row : kPageFrameLists)
        addField(&row);
    // These members are read later by RefillIrqLists, startFillClicked and the packet-length
    // controls; each lookup needs the matching row in kFields.
    auto list = [this](const char *name) { return findChild<ComboBox *>(name); };
    cmbIRQCFG_Rx_irq_0 = list("cmbIRQCFG_Rx_irq_0");
    cmbIRQCFG_Rx_irq_1 = list("cmbIRQCFG_Rx_irq_1");
    cmbIRQCFG_Tx_irq_0 = list("cmbIRQCFG_Tx_irq_0");
    cmbIRQCFG_Tx_irq_1 = list("cmbIRQCFG_Tx_irq_1");
    cmbIRQCFG_Start_fill = list("cmbIRQCFG_Start_fill");
    cmbIRQCFG_Start_Det = list("cmbIRQCFG_Start_Det");
    cmbIRQCFG_Start_Full = list("cmbIRQCFG_Start_Full");
    lblPKTCFG_Pkt_len = findChild<Label *>("lblPKTCFG_Pkt_len");
    txtPKTCFG_Pkt_len = findChild<TextBox *>("txtPKTCFG_Pkt_len");
    // The step pair goes 720 twips right of the box's left edge (the box is 700 wide) in row 1,
    // and its index goes to packetLengthStep.
    addStepPair(frame(QStringLiteral("fraPKTCFG_Config0")), QStringLiteral("cmdPKTCFG_Pkt_len"),
                pixelsToTwips(txtPKTCFG_Pkt_len->x()) + 720, 240 + kRowHeight,
                [this](int index) { packetLengthStep(index); });

    // Register 0x0E: TX_STOP display and the RSSI detect button.
    Frame *irq1 = frame(QStringLiteral("fraIRQCFG_Config1"));
    // Two labels share one name with indices 0 and 1: index 0 is the caption, and index 1 is the
    // value that the refresh step for lblIRQCFG_TX_STOP with index 1 writes.
    placeTwips(new Label(QStringLiteral("TX_STOP"), irq1, QStringLiteral("lblIRQCFG_TX_STOP"), 0),
               120, 240 + 4 * kRowHeight + 30, 800, 255);
    auto *txStop = new Label(QStringLiteral("0"), irq1, QStringLiteral("lblIRQCFG_TX_STOP"), 1);
    txStop->setEnabled(false);
    placeTwips(txStop, 950, 240 + 4 * kRowHeight + 30, 400, 255);
    placeTwips(
        new Label(QStringLiteral("RSSI Detect"), irq1, QStringLiteral("lblIRQCFG_SIG_DETECT")),
        1400, 240 + 4 * kRowHeight + 30, 900, 255);
    cmdIRQCFG_SIG_DETECT = new CommandButton(QStringLiteral("Clear RSSI Detect"), irq1,
                                             QStringLiteral("cmdIRQCFG_SIG_DETECT"));
    // 60 twips above the labels' top and 330 tall, so the button stands out past the row on both
    // sides.
    placeTwips(cmdIRQCFG_SIG_DETECT, 2300, 240 + 4 * kRowHeight - 30, 1500, 330);
    connect(cmdIRQCFG_SIG_DETECT, &CommandButton::Click, this, &ZE65::clearRssiDetect);
    // At load the FIFO-related controls and the FIFO frame are disabled.
    EnableFifoIrqControls(false);
    frame(QStringLiteral("fraMCFG_Config5"))->setEnabled(false);

    // Register 0x00: chip mode, below the synthesizer rows.
    Frame *config0 = frame(QStringLiteral("fraMCFG_Config0"));
    placeTwips(
        new Label(QStringLiteral("Transceiver Mode"), config0, QStringLiteral("lblMCFG_Chip_Mode")),
        120, 1450, captionWidth(config0->objectName()), 255);
    cmbMCFG_Chip_Mode = new ComboBox(config0, QStringLiteral("cmbMCFG_Chip_Mode"));
    // The position of an entry is the 3-bit chip-mode code that chipModeClicked stores in bits 7:5
    // of register 0x00, so Receive (position 3) stores 011.
    cmbMCFG_Chip_Mode->AddItems({QStringLiteral("Sleep "), QStringLiteral("Standby"),
                                 QStringLiteral("Frequency synthesizer "),
                                 QStringLiteral("Receive "), QStringLiteral("Transmit ")});
    // Shown as text only; no entry is selected.
    cmbMCFG_Chip_Mode->lineEdit()->setText(QStringLiteral("Standby"));
    placeTwips(cmbMCFG_Chip_Mode, 1500, 1420, 2400, 255);
    connectList(cmbMCFG_Chip_Mode, ListHandlers::Click, this, [this] { chipModeClicked(); });

    // Register 0x01: packet handling, disabled until buffered mode.
    chkMCFG_Packet_Hdl_En = new CheckBox(QStringLiteral("Enable Packet Handlling"),
                                         frame(QStringLiteral("fraMCFG_Config1")),
                                         QStringLiteral("chkMCFG_Packet_Hdl_En"));
    // cmbMCFG_Mode_Click enables it for buffered mode and disables and clears it for continuous
    // mode.
    chkMCFG_Packet_Hdl_En->setEnabled(false);
    placeTwips(chkMCFG_Packet_Hdl_En, 120, 1320, 2400, 255);
    // The IRQ source lists depend on this bit, so they are refilled right after it is stored.
    connect(chkMCFG_Packet_Hdl_En, &CheckBox::Click, this, [this] {
        registerImage().set(0x01, 2, std::int16_t(chkMCFG_Packet_Hdl_En->Value()));
        RefillIrqLists();
        RefreshRegisterLabels();
    });
}

// Reads cmbMCFG_Mode, so buildModemFields must have created that list before the first call.
void ZE65::RefillIrqLists() {
    // Paired by index with `entries` below, including the Tx_irq_1-before-Tx_irq_0 order; the two
    // arrays must change together.
    const std::array<ComboBox *, 5> lists{cmbIRQCFG_Rx_irq_0, cmbIRQCFG_Rx_irq_1,
                                          cmbIRQCFG_Tx_irq_1, cmbIRQCFG_Tx_irq_0,
                                          cmbIRQCFG_Start_Full};
    // Every list is emptied first, so one whose source list is empty stays blank.
    for (ComboBox *list : lists)
        emptyList(list);
    const IrqSourceLists sources =
        irqSourceLists(cmbMCFG_Mode->ListIndex(), chkMCFG_Packet_Hdl_En->Value(), ze65IrqTexts());
    const std::array<const QStringList *, 5> entries{
        &sources.rxIrq0, &sources.rxIrq1, &sources.txIrq1, &sources.txIrq0, &sources.startFull};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (entries[i]->isEmpty())
            continue;
        // Shown as text only: no entry is selected, nothing is stored.
        lists[i]->lineEdit()->setText(entries[i]->first());
        // The first entry is shown as text; the user's click is what stores a field.
        lists[i]->AddItems(*entries[i]);
    }
}

// A name with no matching child is skipped by the null check.
void ZE65::EnableFifoIrqControls(bool enabled) {
    for (const char *name : {"lblIRQCFG_Start_fill", "cmbIRQCFG_Start_fill", "lblIRQCFG_Start_Det",
                             "cmbIRQCFG_Start_Det", "lblIRQCFG_Start_Full", "cmbIRQCFG_Start_Full",
                             "lblIRQCFG_TX_STOP(0)", "lblIRQCFG_SIG_DETECT", "cmdIRQCFG_SIG_DETECT",
                             "chkIRQCFG_RSSI_int", "cmbIRQCFG_Start_fill"})
        if (auto *control = findChild<QWidget *>(QString::fromLatin1(name)))
            control->setEnabled(enabled);
}

// After the list stored register 0x0E bit 7.
void ZE65::startFillClicked() {
    // Only position 1 gives Start_Det its two entries, showing the first; any other position,
    // including none, leaves it empty.
    const int position = cmbIRQCFG_Start_fill->ListIndex();
    emptyList(cmbIRQCFG_Start_Det);
    if (position == 1) {
        cmbIRQCFG_Start_Det->lineEdit()->setText(QStringLiteral("Stop filling FIFO"));
        cmbIRQCFG_Start_Det->AddItems(
            {QStringLiteral("Stop filling FIFO"), QStringLiteral("Start filling FIFO")});
    }
    RefreshRegisterLabels();
}

// After the list stored register 0x1E bit 7: the length's caption.
void ZE65::packetModeClicked() {
    // Looked up by name, because this list has no member pointer.
    auto *mode = findChild<ComboBox *>(QStringLiteral("cmbPKTCFG_Pkt_mode"));
    const int position = mode->ListIndex();
    // Any other position, such as -1 with nothing chosen, leaves the caption unchanged.
    if (position == 0)
        lblPKTCFG_Pkt_len->setCaption(QStringLiteral("Packet length (bytes)"));
    else if (position == 1)
        lblPKTCFG_Pkt_len->setCaption(QStringLiteral("Max packet length (bytes)"));
}

// Stores the position in bits 7:5 of register 0x00, then calls frequencyChanged(0),
// cmdRegisterSend_Click(0x06) and frequencyChanged(1) in that order; the guard after each call
// stops the rest if the panel is gone.
void ZE65::chipModeClicked() {
    int position = cmbMCFG_Chip_Mode->ListIndex();
    IntToBits(position, registerImage(), 0x00, 3, 5);
    RefreshRegisterLabels();
    Guard guard(this);
    m_synth->frequencyChanged(0);
    if (!guard.alive())
        return;
    cmdRegisterSend_Click(0x06);
    if (!guard.alive())
        return;
    m_synth->frequencyChanged(1);
}

void ZE65::clearRssiDetect() {
    // A write-one-to-clear bit: it stays 1 in the image afterwards.
    setBitAndWriteSW(0x0E, 2);
}

// The same 0 to 63 range that the box's own row accepts (upper 64).
void ZE65::packetLengthStep(int index) {
    stepBox(txtPKTCFG_Pkt_len, index, {0, 63});
}

} // namespace corvina
