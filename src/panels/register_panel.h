#pragma once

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

namespace corvina {

class Clock;
class CommandButton;
class RegisterPanel;
class Label;
class ListBox;
class SerialPort;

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
    Decimal,         // text box: the value as decimal text
    Half,            // text box: half the value as plain number text (13 gives 6.5)
    HexH,            // text box: two hex digits and "h"
    Check,           // check box: 1 ticked, 0 cleared
    OptionPair,      // option button with the value as its index is chosen
    LabelTexts,      // label: one fixed caption for 0, another for 1
    BitLabel,        // label: "0" or "1"
    Refill,          // no control: the step's action runs
};

// One step of the refresh: the control (object name and array index, -1 for
// none), the field (register, highest and lowest bit) and how it is shown.
// Setting the control runs its handler, which stores the field back into the
// image; later steps read the image as the earlier ones left it.
struct RefreshStep {
    const char *control = nullptr;
    int index = -1;
    int reg = 0;
    int high = 0;
    int low = 0;
    RefreshKind kind = RefreshKind::Decimal;
    // LabelTexts: the captions for 0 and for 1.
    const char *zeroText = nullptr;
    const char *oneText = nullptr;
    // Refill: what the step runs.
    void (*action)(RegisterPanel &) = nullptr;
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
// window or Reset rebuilds only the window and the image survives.
struct RegisterPanelObject : LastingObject {
    explicit RegisterPanelObject(int registers) : image(registers) {}
    RegisterImage image;
    // 1 while a band scan runs; the band-scan window's Exit and closing the
    // panel set it to 0, which ends the scan at its next point.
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
    // The click of a send button: one register, or a group of three.
    virtual void cmdRegisterSend_Click(int index);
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

    // Opens or closes the port as wanted; reports nothing and always gives
    // false. Kept for the panels' interface; nothing calls it.
    bool SetPortOpen(bool wanted);

    // Reset: the main window unloads the panel and loads and shows it again.
    // A panel whose object lives with its window starts anew; one whose
    // object outlives it keeps the object, and Load decides what it restores.
    virtual void Reset();

    void Form_Activate() override;

    Label *registerLabel(int reg) const { return m_labels.value(reg); }
    CommandButton *sendButton(int index) const { return m_sendButtons.value(index); }

    // The steps whose control does not exist (by object name and kind).
    QStringList missingRefreshControls(std::span<const RefreshStep> steps) const;

    // The register-values export file: title, two notice lines, the copyright
    // line, three empty lines, "Register values is hex", two empty lines, one
    // line "0x" + record per record, three empty lines.
    static QStringList registerValuesLines(const QString &title, const QStringList &notice,
                                           const QStringList &records);
    static QString registerValuesCopyright();

protected:
    // The controls-from-image refresh: runs the steps in order, each on the
    // image as the earlier steps' handlers left it. A step whose control does
    // not exist is skipped. False when the panel went away on the way (a
    // handler's message box processes events).
    bool applyRefreshSteps(std::span<const RefreshStep> steps);

    // A band scan: shows the band-scan window, sets band_scan and then, point
    // by point until band_scan is 0, writes the band label and the point's
    // frequency, presses the send button, pauses, reads and shows the RSSI
    // reading. A failed read repeats the point. The scan ends quietly when
    // the panel goes away; a reading that arrives after the window was left
    // is not shown.
    void runBandScan(const BandScanParams &params, BandScanPlan &plan);
    // The read of one scan point; the records must hold the RSSI record.
    virtual bool readScanPoint(QStringList &records) { return ReadAllRegisters(records); }

    // Writes the lines to the file at the program's path (replacing it); a
    // failure shows a message and gives false.
    bool writeRegisterValuesFile(const QString &windowsPath, const QStringList &lines);

    // Setting files: read into the image, then set the controls from it
    // (also after a cancel or a bad line); save the image as it stands.
    void openImageFile();
    void saveImageFile();
    // Sets every field control from the image.
    virtual void ApplyRegistersToControls() { RefreshRegisterLabels(); }

    // Layout helpers that create the shared controls and connect them.
    Label *addRegisterLabel(int reg, QWidget *parent);
    CommandButton *addSendButton(int index, QWidget *parent);
    CommandButton *addUpdateButton(int index, QWidget *parent);
    void setReadList(ListBox *list) { m_readList = list; }
    ListBox *readList() const { return m_readList; }

    // Send-all steps for panels with extra displays; they run while the
    // panel is alive. Begin: after the port was closed; Reopening: after the
    // wait, before the port opens again; Sent: after each register; End:
    // after the status text.
    virtual void sendAllBegin() {}
    virtual void sendAllReopening() {}
    virtual void sendAllSent(int /*reg*/) {}
    virtual void sendAllEnd() {}

    // True while the panel lives and is not being unloaded.
    class Guard {
    public:
        explicit Guard(RegisterPanel *panel) : m_panel(panel) {}
        bool alive() const { return m_panel && !m_panel->isUnloading(); }

    private:
        QPointer<RegisterPanel> m_panel;
    };

    // Waits the given seconds processing events; false when the panel went
    // away meanwhile (the caller must then return at once).
    bool waitAlive(double seconds);

private:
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
};

} // namespace corvina
