#pragma once

#include "platform/message_boxes.h"
#include "shell/state/child_window.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class QTimer;

namespace corvina {

class CommandButton;
class Label;
class TextBox;

// What sets one control-word panel's link traffic apart from the others.
struct ControlWordPanelParams {
    // Ends every "SW" and "V" command.
    QString terminator = QStringLiteral("\r\n");
    // Ends the "HH" that closes an Update.
    QString updateCloseTerminator = QStringLiteral("\r\n");
    // Update on a closed port.
    QString updateClosedText = QStringLiteral(
        "Commport not available, please open commport. Control words were not updated.");
    // The calibration marker's caption.
    QString calibrationCaption = QStringLiteral("Calibrate (after update) >>> ");
    // Position (1-based) in the receive tail of the IRQ level character.
    int irqPosition = 7;
};

// One step of a timed exchange under the link claim: what a tick does when it
// finds the claim at `state`, and the value it writes after. A step whose
// next value is 0 is the last one: the timer stops and the claim is free.
struct ClaimedStep {
    int state = 0;
    std::function<void()> run;
    int next = 0;
};

// The base of the control-word panels (ZA61, ZA62, ZB61, ZE61/ZE62): the
// locked word boxes in hex, the Update-needed and calibration markers, the
// hidden status line, Update, the supply-voltage entry and the two timed
// exchanges under the link claim (the status read on Timer3 with the panel's
// steps, the IRQ poll on Timer1). A panel builds its layout, places the
// shared controls, supplies its word order and status-read steps, and adds
// its own word handlers.
class ControlWordPanel : public ChildWindow {
    Q_OBJECT
public:
    ControlWordPanel(IsmState &ism, const QString &windowName, ControlWordPanelParams params,
                     QWidget *parent = nullptr);
    ~ControlWordPanel() override;

    const ControlWordPanelParams &params() const { return m_params; }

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
    QTimer *Timer1 = nullptr; // IRQ poll
    QTimer *Timer3 = nullptr; // status read

    // Sends every word box in the panel's order, then "HH".
    void UpdateCycle();
    // The supply-voltage entry (Enter or focus loss in PowerSupply).
    void SetSupplyVoltage();
    // The Read Status and ?IRQ clicks.
    void StatusReadSequence();
    void IRQpollSequence();

    // Stops the timed exchanges; the window's close frees the claim it holds.
    void Form_Unload() override;
    bool holdsClaim() const;

public slots:
    void Timer1_Timer();
    void Timer3_Timer();

protected:
    // A locked, centred word box (its text is what is sent).
    TextBox *addWordBox(const QString &name, QWidget *parent);
    // The word boxes in the order Update sends them.
    void setUpdateOrder(QList<TextBox *> boxes) { m_updateOrder = std::move(boxes); }
    // Writes a word into its box as upper-case hex without leading zeros.
    static void showWord(TextBox *box, int value);
    void showUpdateNeeded();
    // Hides the calibration marker unless an update is still pending.
    void calibrationDone();

    // The status read: tick interval and steps (the first step runs at the
    // claim value 1).
    void setStatusReadSteps(int intervalMs, QList<ClaimedStep> steps);

    // Clears the status line; on a closed port writes "Communication fault."
    // into it, shows the warning and returns false.
    bool portReadyFor(const QString &closedText);
    // A port that failed during an exchange: reported like a closed one.
    void reportPortFault(const QString &closedText);
    // "SW" + the box text + terminator. False when the port failed.
    bool SendControlWord(TextBox *box);
    // One write of the whole text; false when the port failed (a tick on a
    // port that went away writes nothing and carries on).
    bool sendCommand(const QString &text);
    // Lit: the on colour, enabled; dark: the off colour, disabled.
    void lightBox(QWidget *box, bool on);
    // Lights the boxes by the value's bits, the last box taking bit 0.
    void showStatusBits(const QList<TextBox *> &boxesHighFirst, unsigned value);
    static void setBold(QWidget *control, bool bold);

    MsgResult warn(const QString &text);

private:
    struct Sequence {
        QTimer *timer = nullptr;
        int intervalMs = 100;
        QList<ClaimedStep> steps;
    };
    void startSequence(Sequence &sequence);
    void tickSequence(Sequence &sequence);

    ControlWordPanelParams m_params;
    QList<TextBox *> m_updateOrder;
    Sequence m_statusRead;
    Sequence m_irqPoll;
};

} // namespace corvina
