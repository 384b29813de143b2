// IRQ and FIFO fields.

#include "link/link_texts.h"
#include "panels/register/irq_lists.h"
#include "panels/register/list_handlers.h"
#include "panels/ze63/ze63.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <QLineEdit>

namespace corvina {

namespace {

// Empties a list and the text it shows.
void emptyList(ComboBox *list) {
    // Clearing the entries alone would leave the last shown text in the edit field.
    list->Clear();
    list->lineEdit()->clear();
}

// Fills a list and shows its first entry as text only: no entry is
// selected, so no handler runs and nothing is stored.
void fillList(ComboBox *list, const QStringList &entries) {
    emptyList(list);
    list->AddItems(entries);
    // An empty list leaves both the entries and the text blank. Cursor position 0 makes a long
    // first entry show its start.
    if (!entries.isEmpty()) {
        list->lineEdit()->setText(entries.first());
        list->lineEdit()->setCursorPosition(0);
    }
}

// The ZE63's own texts: no "IRQ 0 in TX Mode" list, and its start-full
// texts of buffered mode.
IrqSourceLists ze63IrqLists(int dataMode, int packetHandling) {
    static const IrqPanelTexts texts{
        {},
        {},
        {QStringLiteral("Start transmit when FIFO is full"),
         QStringLiteral("Start transmit when nFIFOEMPY=1")},
    };
    // The list contents come from the shared irqSourceLists; only these texts are the ZE63's own.
    return irqSourceLists(dataMode, packetHandling, texts);
}

} // namespace

// The frames sit in one row with 120-twip gaps: 120 to 4720, 4840 to 10740, and 10860 to 14280,
// all inside the 14910-twip window.
void ZE63::buildIrqFields() {
    // The frames of this tab are wider than the others: their captions and
    // list entries are long.
    Frame *irq0 = registerFrame(0x0D);
    Frame *irq1 = registerFrame(0x0E);
    Frame *irq2 = registerFrame(0x0F);
    placeTwips(irq0, 120, 120, 4600, 3600);
    placeTwips(irq1, 4840, 120, 5900, 3600);
    placeTwips(irq2, 10860, 120, 3420, 3600);

    // A caption and its list on one row.
    const auto listRow = [this](Frame *frame, const QString &caption, const QString &name,
                                const QString &tip, int top, int captionWidth, int listWidth) {
        // The caption sits 30 twips below the list's top to line up with its text. The list starts
        // 30 twips past the caption's end. Example: captionWidth 1550 puts the list at 1700, and
        // width 2750 ends it at 4450, inside the 4600-wide frame.
        auto *label = new Label(caption, frame);
        placeTwips(label, 120, top + 30, captionWidth, 255);
        auto *list = new ComboBox(frame, name);
        list->setToolTip(tip);
        placeTwips(list, 150 + captionWidth, top, listWidth, 300);
        return std::pair{label, list};
    };

    // Register 0x0D: the IRQ sources and the FIFO overrun bit.
    cmbIRQCFG_Rx_irq_0 =
        listRow(irq0, QStringLiteral("IRQ 0 in RX Mode"), QStringLiteral("cmbIRQCFG_Rx_irq_0"),
                QStringLiteral("IRQ0 source in receive Bits 7,6: Continuous data mode - 00 = IRQ0 "
                               "mapped to start pattern detect, 01 = IRQ0 mapped to RSSI_IRQ, "
                               "10,11 = IRQ0 mapped to start pattern detect"),
                300, 1550, 2750)
            .second;
    cmbIRQCFG_Rx_irq_1 =
        listRow(irq0, QStringLiteral("IRQ 1 in RX Mode"), QStringLiteral("cmbIRQCFG_Rx_irq_1"),
                QStringLiteral("IRQ1 source in receive mode Bits5,4. Continuous data mode - 00 = "
                               "IRQ1 mapped to DCLK, 01,10,11 = IRQ1 mapped to DCLK"),
                660, 1550, 2750)
            .second;
    cmbIRQCFG_Tx_irq_1 =
        listRow(irq0, QStringLiteral("IRQ 1 in TX Mode"), QStringLiteral("cmbIRQCFG_Tx_irq_1"),
                QStringLiteral("IRQ1 source in transmit mode Bit 3: Continuous data mode - 0 or 1= "
                               "IRQ1 mapped to DCLK, 0 or 1= IRQ0 is set to 0"),
                1020, 1550, 2750)
            .second;
    auto *overrun = new CheckBox(QStringLiteral("Clear FIFO overrun error"), irq0,
                                 QStringLiteral("chkIRQCFG_FIFO_OVR"));
    overrun->setToolTip(QStringLiteral(
        "FIFO overrun error. Write a 1 to this bit to reset it and clear the FIFO."));
    placeTwips(overrun, 120, 2160, 4000, 285);

    // Register 0x0E: FIFO fill and start, TX_STOP, RSSI detect, PLL lock.
    const auto [fillCaption, fill] = listRow(
        irq1, QStringLiteral("FIFO Fill Mode selection"), QStringLiteral("cmbIRQCFG_Start_fill"),
        QStringLiteral("FIFO fill mode selection Bit 7: 0 = FIFO starts filling when start "
                       "pattern is detected, 1 = FIFO fills as long as Start_Det is 1"),
        300, 1850, 3750);
    cmbIRQCFG_Start_fill = fill;
    // This list keeps these two fixed entries; RefillIrqLists never refills it. Its index drives
    // startFillClicked, which fills or empties the Start_Det list.
    cmbIRQCFG_Start_fill->AddItems({QStringLiteral("FIFO stars filling when pattern is recognized"),
                                    QStringLiteral("FIFO fills as long as Start_Det is 1")});
    const auto [detCaption, det] = listRow(
        irq1, QStringLiteral("Start of FIFO fill"), QStringLiteral("cmbIRQCFG_Start_Det"),
        QStringLiteral("Start of FIFO fill Bit 6: Start_Fill = 0, goes high when start pattern "
                       "detected. Write a 1 to reset this bit and start pattern detect. "
                       "Start_Fill = 1, 0 = Stop filling FIFO, 1= Start filling FIFO"),
        660, 1850, 3750);
    cmbIRQCFG_Start_Det = det;
    auto *txStopCaption =
        new Label(QStringLiteral("TX_STOP"), irq1, QStringLiteral("lblIRQCFG_TX_STOP"), 0);
    placeTwips(txStopCaption, 120, 1050, 1850, 255);
    // Both labels share one object name, with indexes 0 and 1. Index 1 holds the shown value of
    // bit 5. It is not in m_fifoIrqControls, so only the line below disables it, and nothing in
    // this file enables it again.
    auto *txStop = new Label(QStringLiteral("0"), irq1, QStringLiteral("lblIRQCFG_TX_STOP"), 1);
    txStop->setToolTip(QStringLiteral("Transmission stopped Bit 5, 0 = Transmitting all pending "
                                      "bits in FIFO, 1 = All bits in FIFO transmitted"));
    placeTwips(txStop, 2000, 1050, 600, 255);
    const auto [fullCaption, full] = listRow(
        irq1, QStringLiteral("Start Full"), QStringLiteral("cmbIRQCFG_Start_Full"),
        QStringLiteral("Buffered data mode Bit 4: 0 = Start transmit when FIFO is full (IRQ0 "
                       "mapped to nFIFOEMPY), 1 = Start transmit when nFIFOEMPY = 1 (IRQ0 mapped "
                       "to nFIFOEMPY)"),
        1380, 1850, 3750);
    cmbIRQCFG_Start_Full = full;
    chkIRQCFG_RSSI_int =
        new CheckBox(QStringLiteral("Enable interrupt Signal Detect when RSSI _thr is reached"),
                     irq1, QStringLiteral("chkIRQCFG_RSSI_int"));
    chkIRQCFG_RSSI_int->setToolTip(
        QStringLiteral("Enables SIG_DETECT Bit 3: 0 = Disable interrupt, 1= Enable interrupt"));
    placeTwips(chkIRQCFG_RSSI_int, 120, 1740, 5000, 285);
    auto *detectCaption = new Label(QStringLiteral("RSSI Detect"), irq1);
    placeTwips(detectCaption, 120, 2160, 1850, 255);
    cmdIRQCFG_SIG_DETECT = new CommandButton(QStringLiteral("Clear RSSI Detect"), irq1,
                                             QStringLiteral("cmdIRQCFG_SIG_DETECT"));
    cmdIRQCFG_SIG_DETECT->setToolTip(
        QStringLiteral("Bit 2, This bit must be cleared by writing a 1 to its location."));
    placeTwips(cmdIRQCFG_SIG_DETECT, 2000, 2100, 1700, 360);
    auto *pll = new CheckBox(QStringLiteral("PLL Lock Detect Enable"), irq1,
                             QStringLiteral("chkIRQCFG_PLL_Lock_Detect"));
    pll->setToolTip(QStringLiteral(
        "Detects the PLL lock status Bit 1: 0 = PLL not locked, 1 = PLL locked. This bit latches "
        "high each time the PLL locks and must be cleared by writing a 1 to its location."));
    // Checked before its handler is connected below, so this first state goes through no handler
    // here.
    pll->setValue(1);
    placeTwips(pll, 120, 2520, 2400, 285);

    // Ten widgets switch together: five captions, the three FIFO lists, the RSSI clear button and
    // the RSSI interrupt box. The overrun box, the PLL box and the register 0x0D lists are left
    // out and stay enabled.
    m_fifoIrqControls = {fillCaption,         detCaption,           fullCaption,
                         txStopCaption,       detectCaption,        cmbIRQCFG_Start_fill,
                         cmbIRQCFG_Start_Det, cmbIRQCFG_Start_Full, cmdIRQCFG_SIG_DETECT,
                         chkIRQCFG_RSSI_int};
    // Continuous data mode at start: the FIFO controls and the TX_STOP value
    // are off until the data mode says otherwise.
    EnableFifoIrqControls(false);
    txStop->setEnabled(false);

    // Register 0x0F: the RSSI threshold.
    placeTwips(new Label(QStringLiteral("RSSI threshold level"), irq2), 120, 330, 2000, 255);
    txtIRQCFG_RSSI_thld = new TextBox(irq2, QStringLiteral("txtIRQCFG_RSSI_thld"));
    txtIRQCFG_RSSI_thld->setText(QStringLiteral("0"));
    txtIRQCFG_RSSI_thld->setToolTip(
        QStringLiteral("RSSI threshold level for interrupt.RSSI_thld default is 0x00"));
    placeTwips(txtIRQCFG_RSSI_thld, 2150, 300, 700, 300);

    // The lists of continuous data mode without packet handling.
    const IrqSourceLists lists = ze63IrqLists(0, 0);
    // Start_Full is not filled here. It stays empty until RefillIrqLists runs.
    fillList(cmbIRQCFG_Rx_irq_0, lists.rxIrq0);
    fillList(cmbIRQCFG_Rx_irq_1, lists.rxIrq1);
    fillList(cmbIRQCFG_Tx_irq_1, lists.txIrq1);

    // Handlers: list entries and check states go straight into their bits.
    const auto storeIndex = [this](ComboBox *list, int reg, int width, int firstBit) {
        // The list index goes into `width` bits whose lowest bit is `firstBit`. Example: index 2
        // in cmbIRQCFG_Rx_irq_0 (width 2, firstBit 6) sets bits 7:6 of 0x0D to 10.
        connectList(list, ListHandlers::Click, this, [this, list, reg, width, firstBit] {
            int index = list->ListIndex();
            IntToBits(index, registerImage(), reg, width, firstBit);
            RefreshRegisterLabels();
        });
    };
    storeIndex(cmbIRQCFG_Rx_irq_0, 0x0D, 2, 6);
    storeIndex(cmbIRQCFG_Rx_irq_1, 0x0D, 2, 4);
    storeIndex(cmbIRQCFG_Tx_irq_1, 0x0D, 1, 3);
    storeIndex(cmbIRQCFG_Start_Full, 0x0E, 1, 4);
    const auto storeCheck = [this](CheckBox *box, int reg, int bit) {
        connect(box, &CheckBox::Click, this, [this, box, reg, bit] {
            // The check state is stored as the bit itself, 0 or 1.
            registerImage().set(reg, bit, std::int16_t(box->Value()));
            RefreshRegisterLabels();
        });
    };
    storeCheck(overrun, 0x0D, 0);
    storeCheck(chkIRQCFG_RSSI_int, 0x0E, 3);
    storeCheck(pll, 0x0E, 0);
    connectList(cmbIRQCFG_Start_fill, ListHandlers::Click, this, [this] { startFillClicked(); });
    connectList(cmbIRQCFG_Start_Det, ListHandlers::Click, this, [this] { startDetClicked(); });
    connect(cmdIRQCFG_SIG_DETECT, &CommandButton::Click, this, &ZE63::clearRssiDetect);
    connect(txtIRQCFG_RSSI_thld, &TextBox::Change, this, &ZE63::rssiThresholdChanged);
}

// These two controls belong to another field group, so they are found by object name. If either is
// missing, -1 or 0 is passed instead.
void ZE63::RefillIrqLists() {
    // The data-mode list and the packet-handling box of register 0x01.
    auto *mode = findChild<ComboBox *>(QStringLiteral("cmbMCFG_Mode"));
    auto *packet = findChild<CheckBox *>(QStringLiteral("chkMCFG_Packet_Hdl_En"));
    const IrqSourceLists lists =
        ze63IrqLists(mode ? mode->ListIndex() : -1, packet ? packet->Value() : 0);
    // The refilled lists show their first entry as text with nothing selected, so a refill changes
    // no register bits. The image keeps its previous values until a user picks an entry.
    fillList(cmbIRQCFG_Rx_irq_0, lists.rxIrq0);
    fillList(cmbIRQCFG_Rx_irq_1, lists.rxIrq1);
    fillList(cmbIRQCFG_Tx_irq_1, lists.txIrq1);
    fillList(cmbIRQCFG_Start_Full, lists.startFull);
}

void ZE63::EnableFifoIrqControls(bool enabled) {
    for (QWidget *control : std::as_const(m_fifoIrqControls))
        control->setEnabled(enabled);
}

// Bit 7 is stored before the Start_Det list is rebuilt. Bit 6 is not rewritten here, so it keeps
// its old value until the next Start_Det click.
void ZE63::startFillClicked() {
    int mode = cmbIRQCFG_Start_fill->ListIndex();
    IntToBits(mode, registerImage(), 0x0E, 1, 7);
    if (cmbIRQCFG_Start_fill->ListIndex() == 1)
        fillList(cmbIRQCFG_Start_Det,
                 {QStringLiteral("Stop filling FIFO"), QStringLiteral("Start filling FIFO")});
    else if (cmbIRQCFG_Start_fill->ListIndex() == 0)
        emptyList(cmbIRQCFG_Start_Det);
    RefreshRegisterLabels();
}

void ZE63::startDetClicked() {
    // While the FIFO fills on the pattern, the bit is written 1 to restart
    // the pattern detection, whatever was chosen.
    int start = registerImage().at(0x0E, 7) == 0 ? 1 : cmbIRQCFG_Start_Det->ListIndex();
    IntToBits(start, registerImage(), 0x0E, 1, 6);
    RefreshRegisterLabels();
}

void ZE63::clearRssiDetect() {
    // A write-one-to-clear bit: it stays 1 in the image afterwards.
    setBitAndWriteSW(0x0E, 2);
}

// The guard is taken before checkedEntry, which may end with this panel gone. A valid entry fills
// all 8 bits of 0x0F, so 200 stores 200. An invalid one leaves the image as it was but still
// refreshes the labels, unless the panel is no longer alive; then the handler returns without
// touching any member.
void ZE63::rssiThresholdChanged() {
    static const NumberEntry threshold{
        {0, 256, false, 8}, QStringLiteral(" Enter value between 0-255"), QString()};
    Guard guard(this);
    if (std::optional<int> code = checkedEntry(txtIRQCFG_RSSI_thld, threshold))
        IntToBits(*code, registerImage(), 0x0F, 8, 0);
    else if (!guard.alive())
        return;
    RefreshRegisterLabels();
}

} // namespace corvina
