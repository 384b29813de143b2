#pragma once

#include "panels/register/number_entry.h"
#include "platform/message_boxes.h"
#include "regimage/register_image.h"
#include "shell/state/child_window.h"
#include "shell/state/lasting_objects.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QTabWidget;

namespace corvina {

class Clock;
class CommandButton;
class Frame;
class RegisterPanel;
class Label;
class ListBox;
class SerialPort;
class TextBox;

// What sets one register panel apart from the others in the shared register
// traffic; everything else is the same mechanism.
struct RegisterPanelParams {
    // Registers (columns) of the image.
    int registers = 32;
    // (register, value) in the order LoadDefaultRegisters stores them;
    // registers not listed are left alone.
    QList<QPair<int, int>> defaults;

    // Send buttons that send their register and the next two, waiting after
    // every write and stopping at the first one not sent.
    QList<int> groupSends;
    double groupWait = 0.1;

    // The send-all: the registers in the order they go out, the wait with the
    // port closed before it opens again, the status text at the end and what
    // is written after it ("" for nothing).
    QList<int> sendAllOrder;
    double sendAllWait = 0.1;
    // A short pause (a fixed count, no events) after each register, or none.
    bool sendAllPause = true;
    QString sendAllStatus = QStringLiteral("Sent...");
    QString sendAllTrailer;

    // The closed-port warnings of a single write and of the send-all.
    QString writeClosedText;
    QString sendAllClosedText;
    MsgIcon sendAllClosedIcon = MsgIcon::Exclamation;

    // The read of all registers: command (without its CR), exact answer
    // length, time limit in seconds, and the box shown when the port failed
    // and could not be opened again.
    QString readCommand = QStringLiteral("R");
    int readLength = 192;
    double readLimit = 2.0;
    QString readPortErrorText;

    // Written into the main window's baud box on every activation.
    QString baudText = QStringLiteral("115200");
};

// How one step of the controls-from-image refresh puts its field's value into
// its control. The value is the field's bits, highest first, as a number.
enum class RefreshKind {
    List,            // list entry with that index
    ListMinusOne,    // list entry value - 1; 0 leaves the list without a selection
    ListUnlessEmpty, // list entry; the step is skipped while the list is empty
    ListByHexText,   // the entry among the first two whose text is the value as "XXh"
    Decimal,         // text box: the value as decimal text
    Half,            // text box: half the value as plain number text (13 gives 6.5)
    HexH,            // text box: two hex digits and "h"
    Check,           // check box: 1 ticked, 0 cleared
    OptionPair,      // option button with the value as its index is chosen
    LabelTexts,      // label: one fixed caption for 0, another for 1
    BitLabel,        // label: "0" or "1"
    Refill,          // no control: the step's refill runs
};

// One step of the refresh: the control (object name and array index, -1 for
// none), the field (register, highest and lowest bit) and how it is shown.
// Setting the control runs its handler, which stores the field back into the
// image. A list value with no entry leaves the list as it is and runs no
// handler; the field keeps the bits the step read. A list step with an
// `insteadOfHandler` takes its entry without its handler and runs that where
// the handler would run (on a new entry): for a list whose handler does more
// than a step may, such as judging fields that later steps set. A row that
// sets `refill` or `insteadOfHandler` names its fields (designated
// initialisers), so neither is ever filled by position.
struct RefreshStep {
    const char *control = nullptr;
    int index = -1;
    int reg = 0;
    int high = 0;
    int low = 0;
    RefreshKind kind = RefreshKind::Decimal;
    // In a snapshot refresh: this step reads the live image (as the earlier
    // steps' handlers left it) rather than the image as the file left it.
    bool live = false;
    // LabelTexts: the captions for 0 and for 1.
    const char *zeroText = nullptr;
    const char *oneText = nullptr;
    // Refill: the step's work.
    void (*refill)(RegisterPanel &) = nullptr;
    // A list step: what runs in its list's handler's place.
    void (*insteadOfHandler)(RegisterPanel &) = nullptr;
};

// Which image the steps of a refresh read.
enum class RefreshImage {
    // Every step reads the image as the earlier steps' handlers left it.
    Live,
    // Every step reads the image as it stood when the refresh began (as the
    // file left it), except the steps marked live.
    Snapshot,
};

// One tab of a register panel's page: its caption and the tooltip of its
// Update button (none on the first tab, the main menu).
struct TabRow {
    const char *caption;
    const char *updateTooltip = nullptr;
};

// One register frame of the grid: its first register and how many it shows
// (one send button for all of them), its name, caption and tab, and whether
// it starts enabled. A frame with `stackedHeading` shows its registers one
// above the other, each headed by that text with the register's page
// address (`stackedBase` + position).
struct FrameRow {
    int reg;
    int count;
    const char *name;
    const char *caption;
    int tab;
    bool enabled = true;
    const char *stackedHeading = nullptr;
    int stackedBase = 0;
};

// What a band scan writes for one point before it measures: the band label
// and the frequency text for the panel's frequency box.
struct ScanTuning {
    QString bandLabel;
    QString frequency;
};

// A band scan's own rules; the base runs the band-scan window's point rule
// with them (see RegisterPanel::runBandScan).
class BandScanPlan {
public:
    virtual ~BandScanPlan() = default;
    // A reason not to scan, shown in a plain message box; empty while the
    // scan may run. Asked before the window opens, before every point and
    // before every register the scan writes: a scan never writes while its
    // plan refuses.
    virtual QString refusal() { return {}; }
    // Runs once the window shows, before the first point.
    virtual void begin() {}
    // The tuning of a point, asked anew at every point, so a band changed
    // mid-scan takes effect at the next one; nothing when the band list
    // selects no band: the point is then measured as the synthesizer stands.
    virtual std::optional<ScanTuning> tuning(int point) = 0;
    // The point after a measured one (wrapping to the first).
    virtual int next(int point) = 0;
};

struct BandScanParams {
    // The band-scan window's caption.
    QString caption;
    // The frequency box the points are written into (object name).
    QString frequencyBox;
    // The send button that sends the synthesizer registers.
    int sendButton = 6;
    // The pause between the send and the read, in seconds.
    double pause = 0.001;
    // The record holding the RSSI reading.
    int rssiRecord = 0x14;
};

// A register panel's object: what it keeps besides its window's controls.
// The ZE63 panel's object lives and dies with its window; the ZE64 and ZE65
// panels keep theirs in the main window's lasting objects, so closing the
// window or Reset rebuilds only the window and the image survives (a running
// scan does not: closing any register panel clears band_scan).
struct RegisterPanelObject : LastingObject {
    explicit RegisterPanelObject(int registers);
    ~RegisterPanelObject() override;
    RegisterPanelObject(const RegisterPanelObject &) = delete;
    RegisterPanelObject &operator=(const RegisterPanelObject &) = delete;
    RegisterImage image;
    // 1 while a band scan runs; the band-scan window's Exit, a scan that
    // meets its plan's refusal, and closing or resetting the panel set it to
    // 0, which ends the scan at its next point.
    std::int16_t band_scan = 0;
};

// The base of the register panels: the register image and its labels, single,
// group and all-register sends, the polled read of a fixed-length answer, the
// read-back display, Reset, the activation baud rate and the setting-file
// hooks. A panel supplies its parameters, builds its layout with the
// add...() helpers and adds its field handlers.
//
// Every operation that waits, shows a box or reopens the port processes
// events, so the panel may be reset or closed meanwhile: such operations end
// quietly when it was.
class RegisterPanel : public ChildWindow {
    Q_OBJECT
    // The synthesizer chains use the panel's entry, step and guard helpers.
    friend class SynthesizerFields;

public:
    // A panel whose object lives with its window.
    RegisterPanel(IsmState &ism, const QString &windowName, RegisterPanelParams params,
                  QWidget *parent = nullptr);
    // A panel whose object outlives its window (see RegisterPanelObject).
    RegisterPanel(IsmState &ism, const QString &windowName, RegisterPanelParams params,
                  RegisterPanelObject &lasting, QWidget *parent = nullptr);
    ~RegisterPanel() override;

    const RegisterPanelParams &params() const { return m_params; }
    RegisterPanelObject &panelObject() const { return *m_object; }
    RegisterImage &registerImage() { return m_object->image; }
    const RegisterImage &registerImage() const { return m_object->image; }

    // Stores the default value of every register of the defaults table.
    void LoadDefaultRegisters();
    // Writes the register text into every register label.
    virtual void RefreshRegisterLabels();

    // "W" + register text + CR when the port is open ("Sent..." in the status
    // box); otherwise the closed-port warning. True when sent.
    virtual bool WriteRegister(int reg);
    // "SW" + register text + CR for one register outside a send-all, when the
    // port is open ("Sent..." in the status box); otherwise the closed-port
    // warning. True when sent.
    bool writeRegisterSW(int reg);
    // Sets one bit, writes the register with "SW" and refreshes the labels
    // (also when the port was closed).
    void setBitAndWriteSW(int reg, int bit);
    // The click of a send button: one register, or a group of three.
    virtual void cmdRegisterSend_Click(int index) { sendRegisters(index, {}); }
    // The click of any Update button.
    void SendAllRegisters();
    // The read of all registers; on success one record (the first four of
    // every six characters) per register of the answer.
    bool ReadAllRegisters(QStringList &records);
    // Writes the command + CR and polls the port, without processing events,
    // for exactly `length` characters within `limitSeconds`. True with the
    // whole answer; passing the limit shows "COM port error!" (an answer
    // completed by that very poll still counts), a port failure reopens the
    // port.
    bool polledRead(const QString &command, int length, double limitSeconds, QString &answer);
    // Read-back displays: the list gets every record; every register label
    // shows its register number and the value read. The image is untouched,
    // so the next RefreshRegisterLabels puts its texts back.
    void listReadRecords(const QStringList &records);
    void showReadValues(const QStringList &records);
    // "Read Configuration": reads all registers; on success lists the
    // records and shows them (showReadBack).
    void cmdReadConfig_Click();
    // What a read shows besides the list: the FIFO status bits of register
    // 0x0D as read (a value that is no hex number counts as all bits clear),
    // the RSSI record and the values in the register labels.
    virtual void showReadBack(const QStringList &records);

    // Opens or closes the port as wanted; reports nothing and always gives
    // false. Kept for the panels' interface; nothing calls it.
    bool SetPortOpen(bool wanted);

    // Reset: the main window unloads the panel and loads and shows it again.
    // A panel whose object lives with its window starts anew; one whose
    // object outlives it keeps the object, and Load decides what it restores.
    virtual void Reset();

    void Form_Activate() override;
    // Closing the panel (and so its Reset) ends a scan of its own.
    void Form_Unload() override;

    Label *registerLabel(int reg) const { return m_labels.value(reg); }
    CommandButton *sendButton(int index) const { return m_sendButtons.value(index); }

    // The steps whose control does not exist (by object name and kind). Every
    // panel's table is tested against its controls.
    QStringList missingRefreshControls(std::span<const RefreshStep> steps) const;

    // The register-values export file: title, two notice lines, the copyright
    // line, three empty lines, "Register values is hex", two empty lines, one
    // line "0x" + record per record, three empty lines.
    static QStringList registerValuesLines(const QString &title, const QStringList &notice,
                                           const QStringList &records);
    static QString registerValuesCopyright();

protected:
    // The controls-from-image refresh: runs the steps in order, each reading
    // the image the mode names (see RefreshImage), then the work after them:
    // the panel's settle check once, then the register labels, so they show
    // the whole image (also registers no control shows, which no handler
    // refreshed). A step whose control does not exist is skipped with a
    // warning. False when the panel went away on the way (a handler's message
    // box processes events).
    bool applyRefreshSteps(std::span<const RefreshStep> steps,
                           RefreshImage mode = RefreshImage::Live);
    // A check of fields that several refresh steps set and that only stand
    // together (the ZE64's crystal against its data rate); none by default.
    // The refresh runs it once after its last step, on the values as loaded
    // rather than half of them; no step runs it (a list whose handler would
    // gives its step an insteadOfHandler). True when it refused them (after
    // its message and its correction).
    virtual bool settleCheck() { return false; }

    // A band scan: shows the band-scan window, sets band_scan and then, point
    // by point until band_scan is 0, writes the band label and the point's
    // frequency, sends the send button's registers, pauses, reads and shows
    // the RSSI reading. A failed read repeats the point. The plan's refusal
    // is asked before the window opens (a refused scan shows its message and
    // never starts), before every point and before every register written:
    // a scan that meets it writes nothing more, shows the message once and
    // ends as the window's Exit ends it (band_scan 0, the window stays). The
    // scan ends quietly when the panel goes away; a reading that arrives
    // after the window was left is not shown.
    void runBandScan(const BandScanParams &params, BandScanPlan &plan);
    // The read of one scan point; the records must hold the RSSI record.
    virtual bool readScanPoint(QStringList &records) { return ReadAllRegisters(records); }

    // The register-values export: reads all registers (showing them as Read
    // Configuration does), then writes the file with one line per register
    // 0x00 to 0x1F, also after a failed read (the lines are then "0x" alone).
    void exportRegisterValues(const QString &windowsPath, const QString &title,
                              const QStringList &notice);
    // Writes the lines to the file at the program's path (replacing it); a
    // failure shows a message and gives false.
    bool writeRegisterValuesFile(const QString &windowsPath, const QStringList &lines);

    // Setting files: read into the image, then set the controls from it
    // (also after a cancel or a bad line); save the image as it stands.
    void openImageFile();
    void saveImageFile();
    // Sets every field control from the image.
    virtual void ApplyRegistersToControls() { RefreshRegisterLabels(); }

    // The page of a register panel: the tabs below the artwork strip (an
    // Update button at the bottom right of every tab but the first), the
    // main menu on the first tab (the read-back list, the crystal box when
    // `crystalBox`, Read Configuration, Reset and Update), "Read Radio
    // Configuration" on the second tab, and the register frames in a grid of
    // four columns on their tabs (a wide frame takes two). The frames' register labels and send
    // buttons are registered with the base; `sendTooltip` names a send button's tooltip
    // ("" for none).
    struct PageLayout {
        QString tabsName;
        std::span<const TabRow> tabs;
        std::span<const FrameRow> frames;
        QString readListName;
        bool crystalBox = true;
        QString readRadioName;
        QString readRadioTooltip;
        std::function<QString(int reg)> sendTooltip;
        // The frames (by first register) that take two columns of the grid,
        // for captions and lists too long for one.
        QList<int> wideFrames;
    };
    QTabWidget *buildPage(const PageLayout &layout);
    // The frame that shows a register, once the page is built.
    Frame *registerFrame(int reg) const { return m_registerFrames.value(reg); }
    Frame *frameNamed(const QString &name) const { return m_namedFrames.value(name); }
    QWidget *tabPage(int tab) const;
    QTabWidget *tabs() const { return m_tabs; }
    // The crystal box of the main menu (nullptr without one).
    TextBox *crystalBox() const { return m_crystalBox; }
    // The tabs fill the client area below the artwork strip.
    void resizeEvent(QResizeEvent *event) override;

    // Layout helpers that create the shared controls and connect them.
    Label *addRegisterLabel(int reg, QWidget *parent);
    CommandButton *addSendButton(int index, QWidget *parent);
    CommandButton *addUpdateButton(int index, QWidget *parent);
    void setReadList(ListBox *list) { m_readList = list; }
    // The read-back labels of registers 0x0D and 0x14: "FIFO FULL" and "FIFO
    // Empty" in the IRQ frame from `fifoTop` down, the RSSI record in the
    // RSSI frame (twips).
    void addReadBackDisplays(QWidget *irqFrame, int fifoTop, QWidget *rssiFrame);
    ListBox *readList() const { return m_readList; }

    // Send-all steps for panels with extra displays; they run while the
    // panel is alive. Begin: after the port was closed; Reopening: after the
    // wait, before the port opens again; Sent: after each register; End:
    // after the status text.
    virtual void sendAllBegin() {}
    virtual void sendAllReopening() {}
    virtual void sendAllSent(int /*reg*/) {}
    virtual void sendAllEnd() {}

    // The crystal box's number (FXTAL in MHz); 0 without a crystal box.
    double crystalMHz() const;
    // Shows a field's message; false when the panel went away meanwhile.
    bool fieldMessage(const QString &text);
    // Stores a value, rounded with halves to even, into a field, then
    // refreshes the register labels.
    void storeField(double value, int reg, int width, int firstBit);
    // Enables or disables the named controls (name or "Name(Index)").
    void enableControls(const QStringList &names, bool enabled);

    // The range-checked entry of a number box (see NumberEntry): the code to
    // store, or nothing when the value is refused. A refused value stores
    // nothing here: the message is shown, then the entry's reset text is
    // written (its handler runs again) or the box keeps its text. Callers
    // check their Guard after a refusal: the message processes events.
    std::optional<int> checkedEntry(TextBox *box, const NumberEntry &entry);

    // One press of a step pair on a number box. The pair's index 1 raises
    // the quantity shown beside the box; for a divider (`lowersBox`) that
    // is a smaller box value. A box beyond the limit in the press's
    // direction shows the limit's message and keeps its text; otherwise the
    // box gets its number +/- the step as plain text, which runs its handler. A box
    // whose text is not one plain number takes no step and shows nothing.
    struct StepRule {
        double low = 0;
        double high = 255;
        bool lowersBox = false;
        double step = 1;
        QString maxText = QStringLiteral("Reach the max value!");
        QString minText = QStringLiteral("Reach the min value!");
    };
    void stepBox(TextBox *box, int index, const StepRule &rule);
    // The step itself: the box's number + delta when allowed, else the limit
    // text; nothing for a box without one plain number.
    void stepBy(TextBox *box, double delta, bool allowed, const QString &limitText);
    // A step pair named name(0) and name(1) as high as a box at (left, top),
    // both in twips: up (index 1) on the left, down (index 0) on the right.
    // A click runs `step` with the button's index.
    void addStepPair(QWidget *parent, const QString &name, int left, int top,
                     const std::function<void(int)> &step);

    // Waits the given seconds processing events; false when the panel went
    // away meanwhile (the caller must then return at once).
    bool waitAlive(double seconds);

    // What a send button sends: its register, or its group of three with the
    // group wait after every write, stopping at the first one not sent.
    // `mayWrite`, when given, is asked before every write; a no ends the
    // send there.
    void sendRegisters(int index, const std::function<bool()> &mayWrite);

private:
    // The steps of applyRefreshSteps; false when the panel went away.
    bool runRefreshSteps(std::span<const RefreshStep> steps, RefreshImage mode);
    // One register as command + register text + CR when the port is open
    // ("Sent..." in the status box); otherwise the closed-port warning.
    bool writeCommand(const QString &command, int reg);
    // Opens the port again for the send-all, reopening through ReopenPort
    // while the port number does not exist; false when that gave up. Runs
    // also when the panel went away during the wait, so it uses no member.
    static bool openForSendAll(SerialPort &port, Clock &clock, MessageBoxes &messages);

    RegisterPanelParams m_params;
    std::unique_ptr<RegisterPanelObject> m_ownObject;
    RegisterPanelObject *m_object;
    QMap<int, Label *> m_labels;
    QMap<int, CommandButton *> m_sendButtons;
    ListBox *m_readList = nullptr;
    QTabWidget *m_tabs = nullptr;
    QMap<int, Frame *> m_registerFrames;
    QMap<QString, Frame *> m_namedFrames;
    TextBox *m_crystalBox = nullptr;
    Label *m_fifoFull = nullptr;
    Label *m_fifoEmpty = nullptr;
    Label *m_rssi = nullptr;

public:
    // 1 while a band scan runs (the panel object's flag, see
    // RegisterPanelObject).
    std::int16_t &band_scan = m_object->band_scan;
};

} // namespace corvina
