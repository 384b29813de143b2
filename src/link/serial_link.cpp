#include "link/serial_link.h"

#include "link/link_texts.h"
#include "platform/clock.h"
#include "platform/failure_report.h"
#include "platform/message_boxes.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"

#include <optional>

namespace corvina {

namespace {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 16;
constexpr qsizetype kShortTail = 7;
constexpr qsizetype kLongTail = 15;
constexpr double kReopenPause = 0.2;
constexpr double kGiveUpAfter = 1.0;

const QString &lineSuffix() {
    static const QString s = QStringLiteral(",N,8,1");
    return s;
}

// Appends one character and drops the oldest ones beyond the limit. Removing
// at the front of a short string reuses its buffer, so this stays constant
// work per character however long the traffic runs.
void appendBounded(QString &tail, QChar c, qsizetype limit) {
    tail.append(c);
    if (tail.size() > limit)
        tail.remove(0, tail.size() - limit);
}

} // namespace

SerialLink::SerialLink(SerialPort &port, LinkState &state, MessageBoxes &messages, Clock &clock,
                       QObject *parent)
    : QObject(parent), m_port(port), m_state(state), m_messages(messages), m_clock(clock) {}

void SerialLink::attach(ComboBox *commPort, ComboBox *baudBox, TextBox *commStatus) {
    if (m_commPort)
        disconnect(m_commPort, nullptr, this, nullptr);
    if (m_baud)
        disconnect(m_baud, nullptr, this, nullptr);
    m_commPort = commPort;
    m_baud = baudBox;
    m_status = commStatus;
    if (commPort)
        connect(commPort, &ComboBox::Click, this, &SerialLink::SelectPort);
    if (baudBox) {
        connect(baudBox, &ComboBox::Click, this, &SerialLink::ApplyBaudRate);
        connect(baudBox, &ComboBox::Change, this, &SerialLink::ApplyBaudRate);
    }
    connect(&m_port, &SerialPort::OnComm, this, &SerialLink::MSComm1_OnComm, Qt::UniqueConnection);
}

void SerialLink::setUp() {
    if (m_commPort) {
        m_commPort->Clear();
        for (int n = kFirstPort; n <= kLastPort; ++n)
            m_commPort->AddItem(QStringLiteral("COM%1").arg(n));
    }
    if (!m_port.PortOpen())
        m_port.setCommPort(kFirstPort);
    // A refused text keeps the component's previous settings.
    m_port.setSettings((m_baud ? m_baud->Text() : QStringLiteral("115200")) + lineSuffix());
    m_port.RThreshold = 1;
    m_port.InputLen = 1;
    m_port.SThreshold = 1;
    m_port.Handshaking = 0;

    m_state.CommState = 0;
    m_state.Last7.clear();
    m_state.Last15.clear();
    m_state.Last7.reserve(kShortTail + 1);
    m_state.Last15.reserve(kLongTail + 1);
    m_state.Last7OK = LinkState::okPrompt();
    m_state.Last7BD = LinkState::bdPrompt();
}

void SerialLink::SelectPort() {
    if (!m_commPort)
        return;
    const QString text = m_commPort->Text();
    int chosen = 0;
    for (int n = kFirstPort; n <= kLastPort && chosen == 0; ++n)
        if (text == QStringLiteral("COM%1").arg(n))
            chosen = n;
    if (chosen == 0)
        return;
    try {
        if (m_port.PortOpen())
            m_port.setPortOpen(false);
        m_port.setCommPort(chosen);
        m_port.setPortOpen(true);
    } catch (const PlatformError &) {
        m_messages.MsgBox(QStringLiteral("Invalid operation! COM port is not available!"),
                          MsgButtons::OK, MsgIcon::Exclamation);
    }
}

void SerialLink::ApplyBaudRate() {
    if (!m_baud)
        return;
    // Partial numbers while typing and texts that are no rate are refused by
    // the component, which then keeps the settings it had.
    m_port.setSettings(m_baud->Text() + lineSuffix());
}

void SerialLink::MSComm1_OnComm(int event) {
    switch (event) {
    case SerialPort::comEventBreak:
        m_messages.MsgBox(
            QStringLiteral("Communication fault, please close and reopen the COM port."));
        return;
    case SerialPort::comEventRxOver:
        m_messages.MsgBox(
            QStringLiteral("Receive buffer overflow, please close and reopen the COM port."));
        return;
    case SerialPort::comEvReceive:
        break;
    default:
        return;
    }

    // Nothing may escape into the component's receive pass: a failure inside
    // an echo window's own handler is reported here and the pass goes on.
    try {
        // A polled read may have taken the byte that raised this event; then
        // the event finds nothing and changes nothing.
        const QString input = m_port.PortOpen() ? m_port.Input() : QString();
        if (input.size() == 1)
            receiveCharacter(input.front(), input);
        else
            for (QChar c : input)
                receiveCharacter(c, QString(c));
    } catch (const PlatformError &e) {
        reportUnhandledFailure(&m_messages, e);
    }
}

void SerialLink::receiveCharacter(QChar c, const QString &asText) {
    static const QString crLf = QStringLiteral("\r\n");
    static const QString commOk = QStringLiteral("Comm. OK");
    static const QString eventRead = QStringLiteral("event read...");
    static const QString commFailed = QStringLiteral("Comm. Failed");

    appendBounded(m_state.Last7, c, kShortTail);
    appendBounded(m_state.Last15, c, kLongTail);
    if (c == QChar(10))
        return;

    const QString &shown = c == QChar(13) ? crLf : asText;
    // Echo order: the RF link test window first, then the data terminal. A
    // window may close from inside its own echo handler, so read each switch
    // and sink only when it is its turn.
    if (m_state.RxLinkOn && m_state.rfLinkEcho)
        m_state.rfLinkEcho->appendEcho(shown);
    if (m_state.Terminalon && m_state.terminalEcho)
        m_state.terminalEcho->appendEcho(shown);

    // "event read..." is overwritten at once when the BD prompt matched, so
    // only the final text is written. Writing the text the box already shows
    // would still reset its editing state; skip it.
    const QString *status = &eventRead;
    if (m_state.Last7 == m_state.Last7OK)
        status = &commOk;
    if (m_state.Last7 == m_state.Last7BD)
        status = &commFailed;
    if (m_status && m_status->text() != *status)
        m_status->setText(*status);
}

void SerialLink::Connect() {
    if (m_port.PortOpen())
        return;
    try {
        m_port.setPortOpen(true);
        m_port.Output(QStringLiteral("i\r"));
        emit connectButtonsChanged(false, true);
    } catch (const PlatformError &) {
        m_messages.MsgBox(linktext::commportOperationFailed(), MsgButtons::OK,
                          MsgIcon::Exclamation);
    }
}

void SerialLink::Disconnect() {
    if (!m_port.PortOpen())
        return;
    try {
        m_port.setPortOpen(false);
        emit connectButtonsChanged(true, false);
        if (m_status)
            m_status->setText(QStringLiteral("No comm."));
    } catch (const PlatformError &) {
        m_messages.MsgBox(linktext::commportOperationFailed(), MsgButtons::OK,
                          MsgIcon::Exclamation);
    }
}

double ReopenPort(SerialPort &port, Clock &clock, MessageBoxes &messages) {
    // The result is reported in seconds since midnight, as callers compare
    // it; the time limit itself runs on the monotonic clock.
    const double start = clock.secondsSinceMidnight();
    const double monotonicStart = clock.monotonicSeconds();
    double lastFail = 0;

    enum class Step { Close, Pause, Open, Done };
    Step step = port.PortOpen() ? Step::Close : Step::Pause;
    for (;;) {
        std::optional<PlatformError> failure;
        try {
            for (; step != Step::Done; step = Step(int(step) + 1)) {
                switch (step) {
                case Step::Close:
                    port.setPortOpen(false);
                    break;
                case Step::Pause:
                    clock.Wait(kReopenPause);
                    break;
                case Step::Open:
                    port.setPortOpen(true);
                    break;
                case Step::Done:
                    break;
                }
            }
        } catch (const PlatformError &e) {
            failure = e;
        }

        const double result = lastFail - start;
        if (result > kGiveUpAfter)
            return result;
        if (failure && failure->number == err::InvalidPortNumber) {
            // Retry the step that failed at once, without a pause.
            lastFail = start + (clock.monotonicSeconds() - monotonicStart);
            continue;
        }
        if (failure)
            messages.MsgBox(linktext::comPortError());
        return result;
    }
}

} // namespace corvina
