#pragma once

#include "link/link_state.h"
#include "platform/controls/controls.h"

#include <QObject>
#include <QPointer>

namespace corvina {

class Clock;
class MessageBoxes;
class SerialPort;

// The loadboard link: port and baud selection, the receive handler that turns
// every received character into the tails, the echo and the status text, and
// the hidden connect toolbar's actions. It works on the main window's serial
// component, link state and toolbar boxes.
class SerialLink : public QObject {
    Q_OBJECT
public:
    SerialLink(SerialPort &port, LinkState &state, MessageBoxes &messages, Clock &clock,
               QObject *parent = nullptr);

    // The toolbar boxes; the link connects their handlers.
    void attach(ComboBox *commPort, ComboBox *baudBox, TextBox *commStatus);

    // Start-up's port set-up: fills the port list, number 1, settings from the
    // baud box, thresholds 1, no handshaking; resets the tails and prompts.
    void setUp();

    void SelectPort();
    void ApplyBaudRate();
    // The receive handler, for one event code.
    void MSComm1_OnComm(int event);
    // The hidden connect toolbar's buttons (the caller unloads the splash
    // first). A failure shows a box and leaves the buttons as they were;
    // success reports the new enabled states by connectButtonsChanged.
    void Connect();
    void Disconnect();

    SerialPort &port() const { return m_port; }
    TextBox *commStatus() const { return m_status; }

signals:
    // The hidden toolbar's enabled states changed (connect, disconnect).
    void connectButtonsChanged(bool connectEnabled, bool disconnectEnabled);

private:
    // One received character through the tails, the echo and the status box;
    // asText is the same character as a string.
    void receiveCharacter(QChar c, const QString &asText);

    SerialPort &m_port;
    LinkState &m_state;
    MessageBoxes &m_messages;
    Clock &m_clock;
    QPointer<ComboBox> m_commPort;
    QPointer<ComboBox> m_baud;
    QPointer<TextBox> m_status;
};

// Opens a closed port after 0.2 s or closes and reopens an open one; retries
// an invalid port number without a pause until more than one second has
// passed since the start. Returns the seconds of the last failed try after
// the start, or minus the start's seconds since midnight (not above 0) when no
// try failed; a value above 1 means it gave up and left the port closed.
double ReopenPort(SerialPort &port, Clock &clock, MessageBoxes &messages);

} // namespace corvina
