/*
 * Shared body of the register panels: each panel holds a register image, either its own or a
 * lasting object that outlives the window, and builds a tabbed page of register frames whose bit
 * labels show that image as hex words. Writes go to the serial port as a command plus the
 * register's hex word and a carriage return; a read-back polls one long answer, cuts it into
 * records and shows them on the labels and read-back displays. Step tables copy image fields into
 * the controls, and a band scan repeatedly tunes, sends, waits and reads. Message boxes, waits and
 * control handlers can process events and close the panel, so most methods hold a Guard and check
 * that it is alive before touching members again.
 */
#include "panels/register/register_panel.h"

#include "link/link_texts.h"
#include "link/serial_link.h"
#include "platform/clock.h"
#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"
#include "platform/text_file.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"
#include "shell/state/band_scan_display.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace corvina {

namespace {

// The short pause between two registers of a send-all: a fixed count, not a
// clock wait, and no events run during it.
volatile int pauseCounter = 0;
// The counter is volatile, so the 1001 stores still happen and the pause keeps its length.
void registerPause() {
    for (int i = 0; i <= 1000; ++i)
        pauseCounter = i;
}

// A field's value: its bits from the highest to the lowest as a binary number.
int fieldValue(const RegisterImage &image, int reg, int high, int low) {
    // Bits are read from high down to low into a binary string: bits 5, 4, 3 set to 1, 0, 1 give
    // "101", which is 5.
    QString digits;
    for (int bit = high; bit >= low; --bit)
        digits += image.at(reg, bit) ? QLatin1Char('1') : QLatin1Char('0');
    return BinStrToInt(digits);
}

// The step kinds whose control is a ComboBox.
bool isListKind(RefreshKind kind) {
    return kind == RefreshKind::List || kind == RefreshKind::ListMinusOne ||
           kind == RefreshKind::ListUnlessEmpty || kind == RefreshKind::ListByHexText;
}

// The step kinds whose control is a TextBox.
bool isTextKind(RefreshKind kind) {
    return kind == RefreshKind::Decimal || kind == RefreshKind::Half || kind == RefreshKind::HexH;
}

// Every register panel's window: captioned with its name, a fixed single
// border without minimize and maximize buttons, the panel back colour and
// Arial 8.25. The panel sets its own size.
void setPanelWindow(ChildWindow &window) {
    window.setCaption(window.windowName());
    window.setBorder(ChildWindow::Border::FixedSingle, false, false);
    setBackColor(&window, vb::PanelBack);
    window.setFont(vbFont(QStringLiteral("Arial"), 8.25));
}

// The step kinds whose control is a Label.
bool isLabelKind(RefreshKind kind) {
    return kind == RefreshKind::LabelTexts || kind == RefreshKind::BitLabel;
}

} // namespace

// The object's band_scan flag is registered with the band scan display for exactly as long as the
// object lives, and unregistered by the destructor.
RegisterPanelObject::RegisterPanelObject(int registers) : image(registers) {
    BandScanDisplay::registerScanFlag(band_scan);
}

RegisterPanelObject::~RegisterPanelObject() {
    BandScanDisplay::unregisterScanFlag(band_scan);
}

// m_object points at the panel's own object here, so the image lives and dies with the window.
RegisterPanel::RegisterPanel(IsmState &ism, const QString &windowName, RegisterPanelParams params,
                             QWidget *parent)
    : ChildWindow(ism, windowName, parent), m_params(std::move(params)),
      m_ownObject(std::make_unique<RegisterPanelObject>(m_params.registers)),
      m_object(m_ownObject.get()) {
    setPanelWindow(*this);
}

// Here the image and the band_scan flag belong to the lasting object and stay when the window
// goes; m_ownObject stays empty.
RegisterPanel::RegisterPanel(IsmState &ism, const QString &windowName, RegisterPanelParams params,
                             RegisterPanelObject &lasting, QWidget *parent)
    : ChildWindow(ism, windowName, parent), m_params(std::move(params)), m_object(&lasting) {
    setPanelWindow(*this);
}

RegisterPanel::~RegisterPanel() = default;

// Only the listed registers are set; the others keep their bits. Nothing is refreshed or sent
// here.
void RegisterPanel::LoadDefaultRegisters() {
    for (const auto &[reg, value] : std::as_const(m_params.defaults))
        registerImage().setValue(reg, value);
}

void RegisterPanel::RefreshRegisterLabels() {
    // Each label shows the hex word of the register it is keyed by.
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        it.value()->setCaption(BitsToHexWord(it.key(), registerImage()));
}

bool RegisterPanel::WriteRegister(int reg) {
    return writeCommand(QStringLiteral("W"), reg);
}

bool RegisterPanel::writeRegisterSW(int reg) {
    return writeCommand(QStringLiteral("SW"), reg);
}

// The bit is set in the image even when the write fails; the labels are refreshed only if the
// warning left the panel alive.
void RegisterPanel::setBitAndWriteSW(int reg, int bit) {
    Guard guard(this);
    registerImage().set(reg, bit, 1);
    writeRegisterSW(reg);
    if (guard.alive())
        RefreshRegisterLabels();
}

// A closed port gives a warning and false with nothing sent; "Sent..." shows only after the output
// went through.
bool RegisterPanel::writeCommand(const QString &command, int reg) {
    // Holds the window while the warning is shown.
    Guard guard(this);
    SerialPort &port = *ism().MSComm1;
    if (!port.PortOpen()) {
        ism().messages->MsgBox(m_params.writeClosedText, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    try {
        port.Output(command + BitsToHexWord(reg, registerImage()) + QLatin1Char('\r'));
    } catch (const PlatformError &) {
        // The device went away although the port still looked open.
        ism().messages->MsgBox(linktext::comPortError());
        return false;
    }
    ism().CommStatus->setText(QStringLiteral("Sent..."));
    return true;
}

void RegisterPanel::sendRegisters(int index, const std::function<bool()> &mayWrite) {
    // A group index sends three registers in a row, index to index + 2, waiting groupWait after
    // each, the third included; any other index sends one and returns. The run stops at the first
    // refusal by mayWrite, failed write, closed panel or interrupted wait.
    const bool group = m_params.groupSends.contains(index);
    Guard guard(this);
    for (int reg = index; reg < index + (group ? 3 : 1); ++reg) {
        if (mayWrite && !mayWrite())
            return;
        const bool sent = WriteRegister(reg);
        if (!group || !guard.alive() || !waitAlive(m_params.groupWait) || !sent)
            return;
    }
}

// The clock wait can process events, so the result says whether the panel survived it.
bool RegisterPanel::waitAlive(double seconds) {
    Guard guard(this);
    Clock *clock = ism().clock;
    clock->Wait(seconds);
    return guard.alive();
}

// Only an invalid port number goes to ReopenPort and then another try; any other error is thrown
// on to the caller's catch. A ReopenPort result above 1 ends the attempts with false.
bool RegisterPanel::openForSendAll(SerialPort &port, Clock &clock, MessageBoxes &messages) {
    for (;;) {
        try {
            // ReopenPort may have opened it already; opening an open port
            // again would be a failure of its own.
            if (!port.PortOpen())
                port.setPortOpen(true);
            return true;
        } catch (const PlatformError &e) {
            if (e.number != err::InvalidPortNumber)
                throw;
            if (ReopenPort(port, clock, messages) > 1)
                return false;
        }
    }
}

// A closed port gets a message and a reopen attempt but no send. An open one is closed, held
// closed for sendAllWait between the begin and reopening hooks, opened again, and then each
// register of sendAllOrder is sent with SW in that order, followed by the status text, the
// optional trailer and the end hook.
void RegisterPanel::SendAllRegisters() {
    Guard guard(this);
    IsmState &state = ism();
    SerialPort &port = *state.MSComm1;
    MessageBoxes &messages = *state.messages;
    if (!port.PortOpen()) {
        messages.MsgBox(m_params.sendAllClosedText, MsgButtons::OK, m_params.sendAllClosedIcon);
        ReopenPort(port, *state.clock, messages);
        return;
    }
    try {
        port.setPortOpen(false);
        sendAllBegin();
        const bool alive = waitAlive(m_params.sendAllWait);
        if (alive)
            sendAllReopening();
        // The port opens again also when the panel went away during the wait.
        const bool opened = openForSendAll(port, *state.clock, messages);
        if (!alive || !opened || !guard.alive())
            return;
        // Unlike writeCommand, the port state is not checked per register; a port error at any
        // register ends the run at the catch below, after the registers already sent.
        for (int reg : std::as_const(m_params.sendAllOrder)) {
            port.Output(QStringLiteral("SW") + BitsToHexWord(reg, registerImage()) +
                        QLatin1Char('\r'));
            if (m_params.sendAllPause)
                registerPause();
            sendAllSent(reg);
        }
        state.CommStatus->setText(m_params.sendAllStatus);
        if (!m_params.sendAllTrailer.isEmpty())
            port.Output(m_params.sendAllTrailer);
        sendAllEnd();
    } catch (const PlatformError &) {
        messages.MsgBox(linktext::comPortError());
    }
}

// Sends the command and then polls the port until the answer has length characters or the limit
// has passed; true only when exactly length characters came.
bool RegisterPanel::polledRead(const QString &command, int length, double limitSeconds,
                               QString &answer) {
    IsmState &state = ism();
    SerialPort &port = *state.MSComm1;
    Clock &clock = *state.clock;
    MessageBoxes &messages = *state.messages;
    TextBox *status = state.CommStatus;
    // ReopenPort processes events: the panel may be gone when it returns.
    const QString portErrorText = m_params.readPortErrorText;
    // Both the read list and the answer are cleared before anything is sent, so a failed read
    // leaves them empty or partial.
    if (m_readList)
        m_readList->Clear();
    answer.clear();
    try {
        // Each Input call is set to take at most one character.
        port.InputLen = 1;
        port.Output(command + QLatin1Char('\r'));
        const double start = clock.monotonicSeconds();
        // No events run here: the characters taken never pass the receive
        // handler, and the panel cannot go away meanwhile.
        while (answer.size() < length) {
            answer += port.Input();
            status->setText(QStringLiteral("read..."));
            // An answer whose last character came with the poll that passed
            // the limit is complete: no error for it.
            if (answer.size() < length && clock.monotonicSeconds() - start > limitSeconds) {
                messages.MsgBox(linktext::comPortError());
                break;
            }
        }
        return answer.size() == length;
    } catch (const PlatformError &) {
        // A port error tries to reopen the port; only a ReopenPort result above 1 shows the read
        // error text, using the copy taken before the call.
        if (ReopenPort(port, clock, messages) > 1)
            messages.MsgBox(portErrorText);
        return false;
    }
}

// The answer is cut into 6-character records and the first 4 of each kept; a tail shorter than 6
// is dropped, so a 14-character answer gives two records, from characters 0 to 3 and 6 to 9.
// records is only cleared after a successful read, so a failure leaves it as it was.
bool RegisterPanel::ReadAllRegisters(QStringList &records) {
    QString answer;
    if (!polledRead(m_params.readCommand, m_params.readLength, m_params.readLimit, answer))
        return false;
    records.clear();
    for (qsizetype at = 0; at + 6 <= answer.size(); at += 6)
        records << answer.mid(at, 4);
    return true;
}

// Adds the records to the read list in order; nothing without a read list.
void RegisterPanel::listReadRecords(const QStringList &records) {
    if (m_readList)
        for (const QString &record : records)
            m_readList->AddItem(record);
}

// The record's position is its register number; a register without a label is skipped. The caption
// is hex2 of the register followed by the record's last two characters.
void RegisterPanel::showReadValues(const QStringList &records) {
    for (qsizetype reg = 0; reg < records.size(); ++reg)
        if (Label *label = m_labels.value(int(reg)))
            label->setCaption(hex2(int(reg)) + records[reg].mid(2, 2));
}

void RegisterPanel::cmdReadConfig_Click() {
    // The read can show messages, so the panel is checked before the records are shown.
    Guard guard(this);
    QStringList records;
    const bool read = ReadAllRegisters(records);
    if (!guard.alive() || !read)
        return;
    listReadRecords(records);
    showReadBack(records);
}

void RegisterPanel::showReadBack(const QStringList &records) {
    Guard guard(this);
    // Record 0x0D's last two characters are the interrupt bits; a parse giving a negative result
    // counts as 0, which shows " Empty" and " Not full". "06" sets both bit 0x02 and bit 0x04 and
    // shows " Not empty" and " Full".
    const int irq = HexTextToInt(records.value(0x0D).mid(2, 2), *ism().messages);
    if (!guard.alive())
        return;
    const int bits = irq < 0 ? 0 : irq;
    if (m_fifoEmpty)
        m_fifoEmpty->setCaption(bits & 0x02 ? QStringLiteral(" Not empty")
                                            : QStringLiteral(" Empty"));
    if (m_fifoFull)
        m_fifoFull->setCaption(bits & 0x04 ? QStringLiteral(" Full") : QStringLiteral(" Not full"));
    // The RSSI display shows record 0x14 whole, not only its value characters.
    if (m_rssi)
        m_rssi->setCaption(records.value(0x14));
    showReadValues(records);
}

// Positions are in twips: the FIFO full row sits at fifoTop and the FIFO empty row 300 twips below
// it, each a caption at 120 and its value at 1200.
void RegisterPanel::addReadBackDisplays(QWidget *irqFrame, int fifoTop, QWidget *rssiFrame) {
    placeTwips(new Label(QStringLiteral("FIFO FULL"), irqFrame), 120, fifoTop, 1050, 255);
    m_fifoFull =
        new Label(QStringLiteral(" Not full"), irqFrame, QStringLiteral("lblIRQCFG_FIFOFULL"));
    placeTwips(m_fifoFull, 1200, fifoTop, 1100, 255);
    placeTwips(new Label(QStringLiteral("FIFO Empty"), irqFrame), 120, fifoTop + 300, 1050, 255);
    m_fifoEmpty = new Label(QStringLiteral(" Empty"), irqFrame, QStringLiteral("lblIRQCFG_EMPY"));
    placeTwips(m_fifoEmpty, 1200, fifoTop + 300, 1100, 255);

    placeTwips(new Label(QStringLiteral("RSSI level (Read Only)"), rssiFrame), 120, 360, 2000, 255);
    m_rssi = new Label(QString(), rssiFrame, QStringLiteral("lblRXCFG_RSSI"));
    m_rssi->setBordered(true);
    m_rssi->setAlignment(Qt::AlignCenter);
    placeTwips(m_rssi, 2160, 330, 700, 285);
}

// Switches the port only when its state differs from the one wanted; a platform error from the
// switch is ignored.
bool RegisterPanel::SetPortOpen(bool wanted) {
    SerialPort &port = *ism().MSComm1;
    try {
        if (port.PortOpen() != wanted)
            port.setPortOpen(wanted);
    } catch (const PlatformError &) {
    }
    return false;
}

// Reloads the panel by unloading and showing its window by name; without main window operations
// nothing happens.
void RegisterPanel::Reset() {
    MainWindowOps *ops = ism().ops;
    if (!ops)
        return;
    const QString name = windowName();
    // Runs from the event loop, outside this panel's handlers, and does
    // nothing once the panel is unloading or gone; the main window destroys
    // the old panel later.
    QTimer::singleShot(0, this, [guard = Guard(this), ops, name] {
        if (!guard.alive())
            return;
        ops->unloadWindow(name);
        ops->showWindow(name);
    });
}

// Shows this panel's baud rate in the main window's baud box whenever the panel becomes active.
void RegisterPanel::Form_Activate() {
    if (ism().cmbComPortBaudRate)
        ism().cmbComPortBaudRate->setText(m_params.baudText);
}

void RegisterPanel::Form_Unload() {
    // A scan checks this flag at every point; it must not outlive the
    // window, also where the object does.
    band_scan = 0;
}

// The dialogs and boxes are modal and process events, so the panel may go
// away meanwhile: both work on a copy of the image.
void RegisterPanel::openImageFile() {
    Guard guard(this);
    RegisterImage image = registerImage();
    LoadBitMatrix(image, *ism().CommonDialog1, *ism().messages);
    if (!guard.alive())
        return;
    // The copy is written back only if the panel survived the dialog, and the controls are then
    // refreshed from it.
    registerImage() = image;
    ApplyRegistersToControls();
}

void RegisterPanel::saveImageFile() {
    const RegisterImage image = registerImage();
    SaveBitMatrix(image, *ism().CommonDialog1, *ism().messages);
}

// ---- Controls from the image -----------------------------------------------------

namespace {

// The control a refresh step names; a missing one is said (every panel's
// table is tested against its controls) and its step skipped.
template <typename T> T *stepControl(const ChildWindow &panel, const QString &object) {
    // Returns nullptr with a warning naming the panel and the control, so the caller skips the
    // step.
    T *control = panel.findChild<T *>(object);
    if (!control)
        qWarning("%s: no control %s for its refresh step", qPrintable(panel.windowName()),
                 qPrintable(object));
    return control;
}

} // namespace

// False when a step ended with the panel gone or settleCheck closed it; the labels are refreshed
// only after the settle work.
bool RegisterPanel::applyRefreshSteps(std::span<const RefreshStep> steps, RefreshImage mode) {
    Guard guard(this);
    if (!runRefreshSteps(steps, mode))
        return false;
    // The work after the steps, on the image they left.
    settleCheck();
    if (!guard.alive())
        return false;
    RefreshRegisterLabels();
    return true;
}

bool RegisterPanel::runRefreshSteps(std::span<const RefreshStep> steps, RefreshImage mode) {
    Guard guard(this);
    // A snapshot of the image before any step: a step reads from it unless the mode or the step
    // asks for the live image, so a handler run by an earlier step that changes a field does not
    // change what later steps read.
    const RegisterImage loaded = registerImage();
    for (const RefreshStep &step : steps) {
        // A refill step only calls its refill callback, which may rebuild a list before the steps
        // after it select an entry.
        if (step.kind == RefreshKind::Refill) {
            if (step.refill)
                step.refill(*this);
            if (!guard.alive())
                return false;
            continue;
        }
        const bool live = mode == RefreshImage::Live || step.live;
        const RegisterImage &source = live ? registerImage() : loaded;
        const int value = fieldValue(source, step.reg, step.high, step.low);
        const QString name = QString::fromLatin1(step.control);
        const QString object = controlName(name, step.index);
        if (isListKind(step.kind)) {
            auto *list = stepControl<ComboBox>(*this, object);
            if (!list || (step.kind == RefreshKind::ListUnlessEmpty && list->ListCount() == 0))
                continue;
            // ListMinusOne shows value 1 as entry 0; value 0 gives -1, which passes the range test
            // below.
            int entry = step.kind == RefreshKind::ListMinusOne ? value - 1 : value;
            // Only the first two entries are compared with the value's hex text; with no match
            // entry stays -2 and the step is skipped.
            if (step.kind == RefreshKind::ListByHexText) {
                entry = -2;
                for (int candidate = 0; candidate < 2; ++candidate)
                    if (list->List(candidate) == IntToHexH(value))
                        entry = candidate;
                if (entry < 0)
                    continue;
            }
            if (entry < -1 || entry >= list->ListCount()) {
                // A value with no entry: the list stays as it is, no handler
                // runs and the field keeps the bits the step read.
                int kept = value;
                // The bits go back into the live image, which matters when the step read the
                // snapshot and an earlier handler changed the field.
                IntToBits(kept, registerImage(), step.reg, step.high - step.low + 1, step.low);
                continue;
            }
            // Without a replacement the index is set normally and the list's own handler may run;
            // with one, nothing happens when the index already matches, and otherwise the index is
            // set with signals blocked and the replacement runs once instead.
            if (!step.insteadOfHandler) {
                list->setListIndex(entry);
            } else if (entry != list->ListIndex()) {
                {
                    const QSignalBlocker quiet(list);
                    list->setListIndex(entry);
                }
                step.insteadOfHandler(*this);
            }
        } else if (isTextKind(step.kind)) {
            auto *box = stepControl<TextBox>(*this, object);
            if (!box)
                continue;
            // Half shows the field halved, so a field of 7 shows 3.5; HexH shows it as hex text
            // and Decimal as a plain number.
            if (step.kind == RefreshKind::Half)
                box->setText(numText(value / 2.0));
            else if (step.kind == RefreshKind::HexH)
                box->setText(IntToHexH(value));
            else
                box->setText(QString::number(value));
        } else if (step.kind == RefreshKind::Check) {
            if (auto *check = stepControl<CheckBox>(*this, object))
                check->setValue(value);
        } else if (step.kind == RefreshKind::OptionPair) {
            // The field value picks the option button by index: a value of 1 sets the button with
            // index 1.
            if (auto *option = stepControl<OptionButton>(*this, controlName(name, value)))
                option->setValue(true);
        } else if (isLabelKind(step.kind)) {
            auto *label = stepControl<Label>(*this, object);
            if (!label)
                continue;
            // BitLabel shows the number; LabelTexts shows oneText for any nonzero value and
            // zeroText for 0.
            if (step.kind == RefreshKind::BitLabel)
                label->setCaption(QString::number(value));
            else
                label->setCaption(QString::fromLatin1(value ? step.oneText : step.zeroText));
        }
        // Setting a control can run its handler, and the handler can close the panel, so the check
        // comes after every step.
        if (!guard.alive())
            return false;
    }
    return true;
}

// Lists the object name of each step whose control is not found, so a table can be tested against
// its panel. An option pair needs both buttons 0 and 1 and is reported under the step's own index;
// refill steps name no control and are skipped.
QStringList RegisterPanel::missingRefreshControls(std::span<const RefreshStep> steps) const {
    QStringList missing;
    for (const RefreshStep &step : steps) {
        if (step.kind == RefreshKind::Refill)
            continue;
        const QString name = QString::fromLatin1(step.control);
        const QString object = controlName(name, step.index);
        bool found = false;
        if (isListKind(step.kind))
            found = findChild<ComboBox *>(object);
        else if (isTextKind(step.kind))
            found = findChild<TextBox *>(object);
        else if (step.kind == RefreshKind::Check)
            found = findChild<CheckBox *>(object);
        else if (step.kind == RefreshKind::OptionPair)
            found = findChild<OptionButton *>(controlName(name, 0)) &&
                    findChild<OptionButton *>(controlName(name, 1));
        else if (isLabelKind(step.kind))
            found = findChild<Label *>(object);
        if (!found)
            missing << object;
    }
    return missing;
}

// ---- Band scan -------------------------------------------------------------------

void RegisterPanel::runBandScan(const BandScanParams &params, BandScanPlan &plan) {
    // A scan refused at the start shows the refusal and does nothing more. Otherwise each pass
    // tunes the current point, sends the scan registers, waits, reads and shows the RSSI reading,
    // then moves to the next point; the loop ends only when the panel goes, band_scan drops to 0
    // or the plan refuses.
    Guard guard(this);
    IsmState &state = ism();
    if (const QString refused = plan.refusal(); !refused.isEmpty()) {
        state.messages->MsgBox(refused);
        return;
    }
    BandScanDisplay *display = showBandScanDisplay(state);
    if (!guard.alive())
        return;
    // Set only after the display is shown; Form_Unload and a refusal clear it again.
    band_scan = 1;
    if (display)
        display->setScanCaption(params.caption);
    plan.begin();
    if (!guard.alive())
        return;
    QStringList records;
    // Checked before each register of a send, so a refusal that arises during the send's waits
    // stops the remaining registers.
    const auto mayWrite = [&plan] { return plan.refusal().isEmpty(); };
    int point = 0;
    for (;;) {
        // Closing the panel ends the scan with it.
        if (!guard.alive())
            return;
        if (band_scan == 0) {
            if (isVisible())
                setFocus();
            return;
        }
        if (const QString refused = plan.refusal(); !refused.isEmpty()) {
            // Ends as Exit ends it, at once: a scan run inside this one (from
            // a wait) ends at its next point too, and shows nothing.
            band_scan = 0;
            state.messages->MsgBox(refused);
            // Goes round to the band_scan check, which returns with the focus back on the panel.
            continue;
        }
        if (const std::optional<ScanTuning> tuning = plan.tuning(point)) {
            // Exit or the close box may have taken the window meanwhile.
            display = findBandScanDisplay(state);
            if (display)
                display->setBandLabel(tuning->bandLabel);
            if (auto *box = findChild<TextBox *>(params.frequencyBox)) {
                // Setting the frequency text can run the box's handler, which can close the panel
                // or the display, so both are checked afterwards.
                box->setText(tuning->frequency);
                if (!guard.alive())
                    return;
                display = findBandScanDisplay(state);
                if (display)
                    display->setBarToolTip(point, box->Text());
            }
        }
        // The scan sends the registers of the frame whose send index is params.sendButton, group
        // rules included.
        sendRegisters(params.sendButton, mayWrite);
        if (!guard.alive())
            return;
        // Refused during the send's waits: the point goes no further.
        if (!mayWrite())
            continue;
        if (!waitAlive(params.pause))
            return;
        // A failed read goes round again without advancing, so the same point is tried once more.
        const bool read = readScanPoint(records);
        if (!guard.alive())
            return;
        if (!read)
            continue;
        // The reading is the last two characters of the RSSI record, parsed as hex.
        const int reading =
            HexTextToInt(records.value(params.rssiRecord).right(2), *state.messages);
        if (!guard.alive())
            return;
        // A point finished after the window was left shows nothing.
        display = findBandScanDisplay(state);
        if (display && band_scan != 0)
            display->showReading(point, reading);
        // The plan gives the following point; the loop itself never runs out of points.
        point = plan.next(point);
    }
}

// ---- Register-values export ------------------------------------------------------

QString RegisterPanel::registerValuesCopyright() {
    return QStringLiteral("Copyright (C) the Corvina authors. Register values, provided as is.");
}

QStringList RegisterPanel::registerValuesLines(const QString &title, const QStringList &notice,
                                               const QStringList &records) {
    QStringList lines{title, notice.value(0), notice.value(1), registerValuesCopyright()};
    lines << QString() << QString() << QString() << QStringLiteral("Register values is hex")
          << QString() << QString();
    for (const QString &record : records)
        lines << QStringLiteral("0x") + record;
    lines << QString() << QString() << QString();
    return lines;
}

void RegisterPanel::exportRegisterValues(const QString &windowsPath, const QString &title,
                                         const QStringList &notice) {
    // The file is written even when the read fails: then records is empty and each of the 32 lines
    // is "0x" alone. A read with fewer than 32 records is padded the same way.
    Guard guard(this);
    QStringList records;
    const bool read = ReadAllRegisters(records);
    if (!guard.alive())
        return;
    if (read) {
        showReadBack(records);
        if (!guard.alive())
            return;
    }
    QStringList lines;
    for (int reg = 0; reg < 32; ++reg)
        lines << records.value(reg);
    writeRegisterValuesFile(windowsPath, registerValuesLines(title, notice, lines));
}

bool RegisterPanel::writeRegisterValuesFile(const QString &windowsPath, const QStringList &lines) {
    try {
        // The given path is turned into a local one before opening; any platform error, at
        // opening, writing or closing, shows the path and the error description and gives false.
        TextFileWriter file(localPath(windowsPath));
        for (const QString &line : lines)
            file.WriteLine(line);
        file.Close();
        return true;
    } catch (const PlatformError &error) {
        ism().messages->MsgBox(QStringLiteral("The register values could not be written to ") +
                                   windowsPath + QStringLiteral(":\r\n") + error.description,
                               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
}

// ---- Field helpers, number entry and step pairs ------------------------------------

double RegisterPanel::crystalMHz() const {
    // 0 when the panel has no crystal box; otherwise the box's leading number.
    return m_crystalBox ? Val(m_crystalBox->Text()) : 0;
}

// True when the panel is still there after the message.
bool RegisterPanel::fieldMessage(const QString &text) {
    Guard guard(this);
    ism().messages->MsgBox(text);
    return guard.alive();
}

void RegisterPanel::storeField(double value, int reg, int width, int firstBit) {
    // Rounds halves to even before storing, so 2.5 stores 2 and 3.5 stores 4; the value fills
    // width bits from firstBit and the labels are refreshed.
    int stored = toInt32(roundHalfEven(value));
    IntToBits(stored, registerImage(), reg, width, firstBit);
    RefreshRegisterLabels();
}

// A name with no control is skipped without a warning.
void RegisterPanel::enableControls(const QStringList &names, bool enabled) {
    for (const QString &name : names)
        if (auto *control = findChild<QWidget *>(name))
            control->setEnabled(enabled);
}

// The text must give a value and the rule must accept it; otherwise the message shows and, if the
// panel survived and a reset text is set, the box gets that text, whose handler then stores it.
// The result is nothing in both cases.
std::optional<int> RegisterPanel::checkedEntry(TextBox *box, const NumberEntry &entry) {
    if (const std::optional<double> typed = typedValue(box->Text(), entry.reading))
        if (const std::optional<int> code = entryCode(*typed, entry.rule))
            return code;
    Guard guard(this);
    ism().messages->MsgBox(entry.message);
    if (guard.alive() && !entry.resetText.isEmpty())
        box->setText(entry.resetText);
    return std::nullopt;
}

void RegisterPanel::stepBy(TextBox *box, double delta, bool allowed, const QString &limitText) {
    // Text that is not an exact number leaves the box as it is, with no message.
    const std::optional<double> number = exactVal(box->Text());
    if (!number)
        return;
    if (!allowed)
        ism().messages->MsgBox(limitText);
    else
        box->setText(numText(*number + delta));
}

// Index 1 is the up button; lowersBox turns the direction round. With lowersBox set, index 1
// lowers the box by step, allowed while the number is above low, yet a refused press shows
// maxText: the message follows the button, the limit test follows the box's direction.
void RegisterPanel::stepBox(TextBox *box, int index, const StepRule &rule) {
    const double number = Val(box->Text());
    const bool raise = index == 1;
    const bool boxUp = raise != rule.lowersBox;
    stepBy(box, boxUp ? rule.step : -rule.step, boxUp ? number < rule.high : number > rule.low,
           raise ? rule.maxText : rule.minText);
}

void RegisterPanel::addStepPair(QWidget *parent, const QString &name, int left, int top,
                                const std::function<void(int)> &step) {
    // The up button, index 1, sits at left and the down button, index 0, 255 twips to its right;
    // each click passes its index to step.
    for (int index : {1, 0}) {
        auto *button = new CommandButton(
            index == 1 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), parent, name, index);
        // Out of the tab order; a click takes the focus, as a command
        // button's does, so the box beside it is left (and checked) first.
        button->setFocusPolicy(Qt::ClickFocus);
        placeTwips(button, left + (1 - index) * 255, top, 255, 300);
        connect(button, &CommandButton::Click, this, [step, index] { step(index); });
    }
}

// ---- Page and frames ----------------------------------------------------------------

namespace {

// The artwork strip above the tabs, and the tab pages' frame grid, in twips.
// A tab page of the fixed window is about 14700 x 7400 twips (less under a
// taller title bar), so everything stays within 14280 x 7020.
constexpr int kTabTop = 1200;
// Used as the grid's left and top margin both, and taken off the page height when rows are sized.
constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 3450;
constexpr int kFrameColumns = 4;
constexpr int kFrameGap = 120;
constexpr int kPageHeight = 7020;
constexpr int kButtonTop = 6480;
// Equals the left edge of the fourth frame column, 120 + 3 x (3450 + 120), so only last-column
// frames can reach the buttons.
constexpr int kUpdateLeft = 10830;
constexpr int kReadRadioLeft = 12120;

} // namespace

// Null before the page is built or for a tab index the tab widget does not have.
QWidget *RegisterPanel::tabPage(int tab) const {
    return m_tabs ? m_tabs->widget(tab) : nullptr;
}

// Keeps the tabs filling the window below the artwork strip; the height never goes below 0.
void RegisterPanel::resizeEvent(QResizeEvent *event) {
    ChildWindow::resizeEvent(event);
    if (m_tabs) {
        const int top = twipsToPixels(kTabTop);
        m_tabs->setGeometry(0, top, width(), std::max(0, height() - top));
    }
}

QTabWidget *RegisterPanel::buildPage(const PageLayout &layout) {
    // Every tab after the first gets an Update button at the bottom right; the main menu, tab 0,
    // gets its own Update button among the menu buttons.
    m_tabs = new TabWidget(this);
    m_tabs->setObjectName(layout.tabsName);
    const int top = twipsToPixels(kTabTop);
    m_tabs->setGeometry(0, top, width(), std::max(0, height() - top));
    for (int tab = 0; tab < int(layout.tabs.size()); ++tab) {
        auto *page = new QWidget;
        page->setObjectName(layout.tabsName + QStringLiteral("_Tab%1").arg(tab));
        const TabRow &row = layout.tabs[std::size_t(tab)];
        m_tabs->addTab(page, QString::fromLatin1(row.caption));
        if (tab > 0) {
            CommandButton *update = addUpdateButton(tab, page);
            placeTwips(update, kUpdateLeft, kButtonTop, 1200, 495);
            if (row.updateTooltip)
                update->setToolTip(QString::fromLatin1(row.updateTooltip));
        }
    }

    // The main menu.
    QWidget *menu = tabPage(0);
    auto *list = new ListBox(menu, layout.readListName);
    list->setFont(vbFont(QStringLiteral("Arial"), 12));
    placeTwips(list, 240, 240, 2800, 6000);
    // The read list receives the records of each read.
    setReadList(list);
    if (layout.crystalBox) {
        placeTwips(new Label(QStringLiteral("Crystal Freq (MHz)"), menu), 3400, 300, 1600, 255);
        m_crystalBox = new TextBox(menu, QStringLiteral("txtfreq_xtal"));
        // A new panel starts with a 12.8 MHz crystal.
        m_crystalBox->setText(QStringLiteral("12.8"));
        placeTwips(m_crystalBox, 5100, 240, 1000, 315);
    }
    auto *readConfig = new CommandButton(QStringLiteral("Read Configuration"), menu,
                                         QStringLiteral("cmdReadConfig"));
    placeTwips(readConfig, 3400, 1000, 2000, 495);
    connect(readConfig, &CommandButton::Click, this, &RegisterPanel::cmdReadConfig_Click);
    auto *reset = new CommandButton(QStringLiteral("Reset"), menu, QStringLiteral("cmdReset"));
    placeTwips(reset, 3400, 1600, 2000, 495);
    connect(reset, &CommandButton::Click, this, &RegisterPanel::Reset);
    placeTwips(addUpdateButton(0, menu), 3400, 2200, 2000, 495);

    // The Read Radio Configuration button goes on tab 1 and does the same read as the main menu's
    // button.
    auto *readRadio = new CommandButton(QStringLiteral("Read Radio Configuration"), tabPage(1),
                                        layout.readRadioName);
    if (!layout.readRadioTooltip.isEmpty())
        readRadio->setToolTip(layout.readRadioTooltip);
    placeTwips(readRadio, kReadRadioLeft, kButtonTop, 2160, 495);
    connect(readRadio, &CommandButton::Click, this, &RegisterPanel::cmdReadConfig_Click);

    // The register frames fill a grid of four columns, row after row; a wide
    // frame takes two columns and starts the next row when fewer are left.
    // The frames are as high as the tab's rows allow.
    struct Cell {
        int row;
        int column;
        int columns;
    };
    QList<Cell> cells;
    QMap<int, Cell> next;
    // Each tab keeps its own cursor, starting at row 0 and column 0. Frames narrow, narrow, wide,
    // wide take columns 0, 1 and 2 to 3 of row 0; the last wide frame no longer fits and starts
    // row 1 at column 0.
    for (const FrameRow &row : layout.frames) {
        const int columns = layout.wideFrames.contains(row.reg) ? 2 : 1;
        Cell &cursor = next[row.tab];
        if (cursor.column + columns > kFrameColumns)
            cursor = {cursor.row + 1, 0, 0};
        cells.append({cursor.row, cursor.column, columns});
        cursor.column += columns;
    }
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const FrameRow &row = layout.frames[i];
        const Cell &cell = cells[qsizetype(i)];
        // Rows are sized by how many rows the frame's own tab uses. Two rows give (7020 - 120) / 2
        // - 120 = 3330 twips; one row would give 6780 and is held at 3600.
        const int rows = next.value(row.tab).row + 1;
        const int rowHeight = std::min(3600, (kPageHeight - kFrameLeft) / rows - kFrameGap);
        const int left = kFrameLeft + cell.column * (kFrameWidth + kFrameGap);
        const int frameTop = kFrameLeft + cell.row * (rowHeight + kFrameGap);
        const int width = cell.columns * kFrameWidth + (cell.columns - 1) * kFrameGap;
        // A frame in the last column of a full bottom row ends above the
        // Update and Read Radio Configuration buttons.
        const bool overButtons = left + width > kUpdateLeft && frameTop + rowHeight > kButtonTop;
        // With two rows, a last-column frame of row 1 starts at 3570 and would end at 6900, past
        // 6480, so it gets 6480 - 120 - 3570 = 2790 twips.
        const int height = overButtons ? kButtonTop - kFrameGap - frameTop : rowHeight;
        auto *frame = new Frame(QString::fromLatin1(row.caption), tabPage(row.tab),
                                QString::fromLatin1(row.name));
        placeTwips(frame, left, frameTop, width, height);
        frame->setEnabled(row.enabled);
        m_namedFrames.insert(QString::fromLatin1(row.name), frame);
        // A stacked frame shows one heading per register, the first register at the top, each 330
        // twips above the next; otherwise one "Register Bits" caption and the labels side by side,
        // 760 twips apart.
        const bool stacked = row.stackedHeading != nullptr;
        if (!stacked)
            placeTwips(new Label(QStringLiteral("Register Bits"), frame), 120, height - 440, 1050,
                       255);
        for (int k = 0; k < row.count; ++k) {
            Label *bits = addRegisterLabel(row.reg + k, frame);
            if (stacked) {
                const int raise = (row.count - 1 - k) * 330;
                placeTwips(
                    new Label(QString::fromLatin1(row.stackedHeading).arg(row.stackedBase + k),
                              frame),
                    120, height - 440 - raise, 2000, 255);
                placeTwips(bits, 2160, height - 470 - raise, 700, 285);
            } else {
                placeTwips(bits, 1200 + k * 760, height - 470, 700, 285);
            }
            // Maps each register of the frame to the frame, so register numbers find their frame.
            m_registerFrames.insert(row.reg + k, frame);
        }
        // The send button carries the frame's first register as its index; in a stacked frame it
        // is raised by the extra rows.
        CommandButton *send = addSendButton(row.reg, frame);
        placeTwips(send, width - 820, height - 900 - (stacked ? (row.count - 1) * 330 : 0), 700,
                   330);
        if (layout.sendTooltip)
            if (const QString tip = layout.sendTooltip(row.reg); !tip.isEmpty())
                send->setToolTip(tip);
    }
    m_tabs->setCurrentIndex(1);
    return m_tabs;
}

Label *RegisterPanel::addRegisterLabel(int reg, QWidget *parent) {
    // Every bit label shares one object name, told apart by its register as index; a second label
    // for the same register takes its place in m_labels.
    auto *label = new Label(QString(), parent, QStringLiteral("lblConfig_Bits"), reg);
    label->setBordered(true);
    label->setAlignment(Qt::AlignCenter);
    m_labels.insert(reg, label);
    return label;
}

CommandButton *RegisterPanel::addSendButton(int index, QWidget *parent) {
    auto *button =
        new CommandButton(QStringLiteral("send"), parent, QStringLiteral("cmdRegisterSend"), index);
    connect(button, &CommandButton::Click, this, [this, index] { cmdRegisterSend_Click(index); });
    m_sendButtons.insert(index, button);
    return button;
}

CommandButton *RegisterPanel::addUpdateButton(int index, QWidget *parent) {
    auto *button =
        new CommandButton(QStringLiteral("Update"), parent, QStringLiteral("cmdUpdate"), index);
    // Every Update button, on any tab, sends all registers.
    connect(button, &CommandButton::Click, this, &RegisterPanel::SendAllRegisters);
    return button;
}

} // namespace corvina
