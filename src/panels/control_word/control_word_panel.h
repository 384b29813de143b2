#pragma once

#include "link/link_state.h"
#include "link/link_texts.h"
#include "panels/control_word/control_words.h"
#include "platform/controls/controls.h"
#include "platform/controls/window_timer.h"
#include "platform/message_boxes.h"
#include "shell/state/child_window.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace corvina {

class CommandButton;
class CommonDialog;
class Frame;
class Label;
class OptionButton;
class ScrollBar;
class TextBox;

// What sets one control-word panel apart in the parts the base runs: its
// link traffic, its band table and the bases of the shared words.
struct ControlWordPanelParams {
    // Ends every "SW" and "V" command.
    QString terminator = QStringLiteral("\r\n");
    // Ends the "HH" that closes an Update.
    QString updateCloseTerminator = QStringLiteral("\r\n");
    // Update on a closed port.
    QString updateClosedText = linktext::controlWordsNotUpdated();
    // The calibration marker's caption.
    QString calibrationCaption = QStringLiteral("Calibrate (after update) >>> ");
    // Position (1-based) in the receive tail of the IRQ level character.
    int irqPosition = 7;
    // The transmitters report "Sent" after the supply-voltage command; the
    // receiver and the transceivers write nothing into the link status box.
    bool sentAfterSupplyVoltage = true;
    // The bands the panel offers, one option button each ("Band" + the
    // caption's number), in this order.
    QList<FrequencyBand> bands = standardBands();
    QString bandFrameCaption = QStringLiteral("Band Selection");
    // The low-battery word's base; the clock divider, where the chip has
    // one in this word, comes from lowBatteryClockDivider().
    int lowBatteryBase = za6x::kLowBatteryBase;
    // The name of the label that shows the wake-up period's unit.
    QString wakeUpUnitName = QStringLiteral("Label7");
};

// One step of a timed exchange under the link claim: what a tick does when it
// finds the claim at `state`, and the value it writes after. A step whose
// next value is 0 is the last one: the timer stops and the claim is free. A
// step reads the answers through the tails it is given: the tick took in
// what rested in the driver before it handed them over.
struct ClaimedStep {
    int state = 0;
    std::function<void(const LinkState &tails)> run;
    int next = 0;
};

// Whether an operation writes one blank into the status line before it tests
// the port. Each operation says so where it calls the port test.
enum class BlankStatusFirst { Yes, No };

// The base of the control-word panels (ZA61, ZA62, ZB61, ZE61/ZE62): what
// every one of them has and does alike.
// - Controls the base creates and the panel places: the markers, the hidden
//   status line, supply-voltage box and colour holders, the IRQ box, the
//   frequency group (centre frequency, tuning step, step buttons, automatic
//   update, band options, frequency word), the wake-up group and the
//   low-battery group.
// - The entry handlers of those groups, with hooks for what differs: the
//   panel's configuration word on a band change, the low-battery word's
//   clock divider, what follows a wake-up entry (the duty-cycle entry on the
//   receiver and transceivers). Further number entries (DUTY, DATARATEDIV)
//   are wired with onEntry().
// - Update, the supply-voltage entry and the two timed exchanges under the
//   link claim (the status read on Timer3 with the panel's steps, the IRQ
//   poll on Timer1).
// - Load as the panel's own list of steps, run in order.
class ControlWordPanel : public ChildWindow {
    Q_OBJECT
public:
    ControlWordPanel(IsmState &ism, const QString &windowName, ControlWordPanelParams params,
                     QWidget *parent = nullptr);
    ~ControlWordPanel() override;

    const ControlWordPanelParams &params() const { return m_params; }

    // Public members of every control-word panel.
    std::int32_t FreqwData = 0;
    std::int32_t C1 = 0, C2 = 0;
    // The frequency parameter, a whole number 96..3903; the step buttons
    // hold a frequency in MHz in it for a moment.
    float F = 0;
    std::int32_t B = 0;
    std::int32_t WM = 0, WR = 0;
    // The low-battery threshold code 0..31.
    std::int32_t LBDC = 0;
    // 1: the frequency step buttons also run Update.
    std::int16_t automatic_update = 0;

    // Shared controls, created by the base and placed by the panel.
    Label *LabelUpdate = nullptr;
    Label *LabelCalibration = nullptr;
    // Hidden; notes go here, and the ZA61 test-mode window writes into it.
    TextBox *Statusline = nullptr;
    TextBox *PowerSupply = nullptr;
    TextBox *OnColor = nullptr;
    TextBox *OffColor = nullptr;
    TextBox *IRQ = nullptr;
    CommandButton *IRQpoll = nullptr;
    WindowTimer *Timer1 = nullptr; // IRQ poll
    WindowTimer *Timer3 = nullptr; // status read

    TextBox *FreqCenter = nullptr;
    TextBox *FreqStep = nullptr;
    CommandButton *Command2 = nullptr; // step up
    CommandButton *Command3 = nullptr; // step down
    CommandButton *Command4 = nullptr; // automatic update
    Frame *BandFrame = nullptr;
    QList<OptionButton *> BandOptions;
    TextBox *Freqw = nullptr;
    TextBox *WKUPM = nullptr;
    TextBox *WKUPR = nullptr;
    TextBox *WKUPTIME = nullptr;
    Label *WakeUpUnit = nullptr;
    TextBox *Wkupw = nullptr;
    TextBox *LBD = nullptr;
    TextBox *LBDV = nullptr;
    TextBox *LBDw = nullptr;

    // Public entry operations (also the Enter and focus-loss handlers of
    // their boxes).
    void FreqCenter_LostFocus();
    void LBD_LostFocus();
    void WKUPM_LostFocus();

    // Frequency step buttons: one tuning step up (1) or down (-1), then
    // Update while automatic update is on.
    void StepFrequency(int direction);
    void Command4_Click();
    // A band option's click.
    void SelectBand(int band);

    // Sends every word box in the panel's order, then "HH".
    void UpdateCycle();
    // The supply-voltage entry (Enter or focus loss in the hidden
    // PowerSupply box).
    Q_INVOKABLE void SetSupplyVoltage();
    // The Read Status and ?IRQ clicks.
    void StatusReadSequence();
    // The ?IRQ button lies below the visible area.
    Q_INVOKABLE void IRQpollSequence();

    // Runs the panel's load steps in order.
    void Form_Load() override;
    // Stops the timed exchanges; the window's close frees the claim it holds.
    void Form_Unload() override;
    bool holdsClaim() const;

public slots:
    void Timer1_Timer();
    void Timer3_Timer();

protected:
    // ---- Hooks
    // The panel's configuration word, recomputed and shown (with the
    // marker) on a band change.
    virtual void CalcConfigCommand() = 0;
    // The clock divider of the low-battery word (0 where the word has none).
    virtual int lowBatteryClockDivider() const { return 0; }
    // Runs at the end of the wake-up entry.
    virtual void wakeUpEntered() {}

    // ---- Load
    using LoadStep = std::function<void()>;
    void setLoadSteps(QList<LoadStep> steps) { m_loadSteps = std::move(steps); }
    // Steps most panels' loads begin with: the main window's CurrentPath and
    // CurrentDrive set to "C:\" when empty; the file dialog's default
    // extension, filter and filter index 1.
    void setDefaultPaths();
    void setUpConfigDialog(const QString &defaultExt, const QString &filter);

    // ---- Words and markers
    // A locked, centred word box (its text is what is sent).
    TextBox *addWordBox(const QString &name, QWidget *parent);
    // The word boxes in the order Update sends them.
    void setUpdateOrder(QList<TextBox *> boxes) { m_updateOrder = std::move(boxes); }
    // Writes a word into its box as upper-case hex without leading zeros.
    static void showWord(TextBox *box, int value);
    void showUpdateNeeded();
    // Hides the calibration marker unless an update is still pending.
    void calibrationDone();
    // The band option chosen at design: chosen and bold, no handler run.
    void setDesignBand(int band);
    // Rewrites FreqCenter with the frequency F means in the current band.
    void showCentreFrequency();
    // The low-battery word from LBDC and the panel's clock divider.
    void showLowBatteryWord();
    FrequencyBand currentBand() const;

    // A number entry: Enter (passed on) and focus loss run `entry`.
    void onEntry(TextBox *box, std::function<void()> entry);
    // A list's choice and typing into it run the same handler.
    template <typename Handler> void onEdit(ComboBox *combo, Handler handler) {
        connect(combo, &ComboBox::Click, this, handler);
        connect(combo, &ComboBox::Change, this, handler);
    }

    // A scroll bar and its number box: a new scroll-bar value runs `word`,
    // writes the value into the box and shows the marker; a change of the
    // box's text corrects a number outside 1..upper and moves the scroll bar
    // to it. Each write runs the other's handler once, so the pair settles
    // in one pass.
    void pairScrollWithBox(ScrollBar *bar, TextBox *box, int upper, std::function<void()> word);
    // A computed value in a display that is never read back (the wake-up
    // period, the threshold volts): plain decimal text.
    virtual QString displayText(double value) const;

    // ---- Link
    // The status read: tick interval and steps (the first step runs at the
    // claim value 1).
    void setStatusReadSteps(int intervalMs, QList<ClaimedStep> steps);
    // The port test of a sending operation: on a closed port writes
    // "Communication fault." into the status line, shows the warning and
    // returns false.
    bool portReadyFor(const QString &closedText, BlankStatusFirst blank);
    // A port that failed during an exchange: reported like a closed one.
    void reportPortFault(const QString &closedText);
    // "SW" + the box text + terminator. False when the port failed.
    bool SendControlWord(TextBox *box);
    // One write of the whole text; false when the port failed (a tick on a
    // port that went away writes nothing and carries on).
    bool sendCommand(const QString &text);
    // The command + the panel's terminator, in one write.
    bool sendLine(const QString &command);
    // Lit: the on colour, enabled; dark: the off colour, disabled.
    void lightBox(QWidget *box, bool on);
    // Lights the boxes by the value's bits, the last box taking bit 0.
    void showStatusBits(const QList<TextBox *> &boxesHighFirst, unsigned value);
    static void setBold(QWidget *control, bool bold);

    MsgResult warn(const QString &text);

    // The panel's own file dialog (configuration save).
    std::unique_ptr<CommonDialog> CommonDialog1;

private:
    struct Sequence {
        WindowTimer *timer = nullptr;
        int intervalMs = 100;
        QList<ClaimedStep> steps;
    };
    void buildSharedControls();
    void connectSharedControls();
    void startSequence(Sequence &sequence);
    void tickSequence(Sequence &sequence);

    ControlWordPanelParams m_params;
    QList<LoadStep> m_loadSteps;
    QList<TextBox *> m_updateOrder;
    Sequence m_statusRead;
    Sequence m_irqPoll;
};

} // namespace corvina
