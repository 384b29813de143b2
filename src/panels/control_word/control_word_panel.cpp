#include "panels/control_word/control_word_panel.h"

#include "panels/control_word/control_words.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

#include <QTimer>

namespace corvina {

namespace {

const QString kCommunicationFault = QStringLiteral("Communication fault.");
const QString kNotConnected = QStringLiteral("Commport not available, Loadboard not connected!");
const QString kBusy = QStringLiteral("Commport is busy. Please retry later!");
const QString kPsuNotUpdated =
    QStringLiteral("Commport not available, please open commport. PSU setting was not updated.");

// A control that exists for its behaviour only: never shown, never focused.
void keepOutOfView(QWidget *control) {
    control->hide();
    control->setFocusPolicy(Qt::NoFocus);
}

} // namespace

ControlWordPanel::ControlWordPanel(IsmState &ism, const QString &windowName,
                                   ControlWordPanelParams params, QWidget *parent)
    : ChildWindow(ism, windowName, parent), m_params(std::move(params)) {
    LabelUpdate =
        new Label(QStringLiteral("Update needed >>>"), this, QStringLiteral("LabelUpdate"));
    LabelUpdate->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    setForeColor(LabelUpdate, vb::Yellow);
    LabelUpdate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    LabelCalibration =
        new Label(m_params.calibrationCaption, this, QStringLiteral("LabelCalibration"));
    LabelCalibration->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    setForeColor(LabelCalibration, vb::Yellow);
    LabelCalibration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelCalibration->hide();

    Statusline = new TextBox(this, QStringLiteral("Statusline"));
    keepOutOfView(Statusline);

    PowerSupply = new TextBox(this, QStringLiteral("PowerSupply"));
    PowerSupply->setText(QStringLiteral("2.5"));
    keepOutOfView(PowerSupply);
    connect(PowerSupply, &TextBox::KeyPress, this, [this](int &key) {
        if (key == 13)
            SetSupplyVoltage();
    });
    connect(PowerSupply, &TextBox::LostFocus, this, &ControlWordPanel::SetSupplyVoltage);

    OnColor = new TextBox(this, QStringLiteral("OnColor"));
    OnColor->setText(QStringLiteral("H"));
    setBackColor(OnColor, vb::Yellow);
    keepOutOfView(OnColor);
    OffColor = new TextBox(this, QStringLiteral("OffColor"));
    OffColor->setText(QStringLiteral("L"));
    setBackColor(OffColor, vb::ButtonFace);
    keepOutOfView(OffColor);

    IRQ = new TextBox(this, QStringLiteral("IRQ"));
    IRQ->setText(QStringLiteral("IRQ"));
    IRQ->setLocked(true);
    IRQ->setAlignment(Qt::AlignCenter);
    IRQ->setFocusPolicy(Qt::NoFocus);
    setBackColor(IRQ, vb::ButtonShadow);
    IRQpoll = new CommandButton(QStringLiteral("?IRQ"), this, QStringLiteral("IRQpoll"));
    IRQpoll->setFocusPolicy(Qt::NoFocus);
    connect(IRQpoll, &CommandButton::Click, this, &ControlWordPanel::IRQpollSequence);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &ControlWordPanel::Timer1_Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    connect(Timer3, &QTimer::timeout, this, &ControlWordPanel::Timer3_Timer);

    // The IRQ poll only samples the tail: the level the loadboard last sent.
    m_irqPoll.timer = Timer1;
    m_irqPoll.intervalMs = 100;
    m_irqPoll.steps = {
        {1, {}, 2},
        {2, [this] { lightBox(IRQ, irqActive(this->ism().Last15, m_params.irqPosition)); }, 100},
        {100, {}, 0},
    };
    m_statusRead.timer = Timer3;
}

ControlWordPanel::~ControlWordPanel() = default;

TextBox *ControlWordPanel::addWordBox(const QString &name, QWidget *parent) {
    auto *box = new TextBox(parent, name);
    box->setLocked(true);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

void ControlWordPanel::showWord(TextBox *box, int value) {
    box->setText(hexText(value));
}

void ControlWordPanel::showUpdateNeeded() {
    LabelUpdate->show();
}

void ControlWordPanel::calibrationDone() {
    if (LabelUpdate->isHidden())
        LabelCalibration->hide();
}

void ControlWordPanel::setStatusReadSteps(int intervalMs, QList<ClaimedStep> steps) {
    m_statusRead.intervalMs = intervalMs;
    m_statusRead.steps = std::move(steps);
}

MsgResult ControlWordPanel::warn(const QString &text) {
    return ism().messages->MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

bool ControlWordPanel::portReadyFor(const QString &closedText) {
    Statusline->setText(QStringLiteral(" "));
    if (ism().MSComm1->PortOpen())
        return true;
    reportPortFault(closedText);
    return false;
}

void ControlWordPanel::reportPortFault(const QString &closedText) {
    Statusline->setText(kCommunicationFault);
    warn(closedText);
}

bool ControlWordPanel::sendCommand(const QString &text) {
    try {
        ism().MSComm1->Output(text);
        return true;
    } catch (const PlatformError &) {
        return false;
    }
}

bool ControlWordPanel::SendControlWord(TextBox *box) {
    return sendCommand(QStringLiteral("SW") + box->Text() + m_params.terminator);
}

void ControlWordPanel::UpdateCycle() {
    if (!portReadyFor(m_params.updateClosedText))
        return;
    // No event runs between these writes, so the marker is only hidden once
    // every word went out; a port that fails on the way reports like a
    // closed one instead of "Sent".
    for (TextBox *box : std::as_const(m_updateOrder)) {
        if (!SendControlWord(box)) {
            reportPortFault(m_params.updateClosedText);
            return;
        }
    }
    if (!sendCommand(QStringLiteral("HH") + m_params.updateCloseTerminator)) {
        reportPortFault(m_params.updateClosedText);
        return;
    }
    LabelUpdate->hide();
    ism().CommStatus->setText(QStringLiteral("Sent"));
}

void ControlWordPanel::SetSupplyVoltage() {
    const QString typed = PowerSupply->Text();
    const SupplyVoltage supply = CalcSupplyVoltage(typed);
    if (!supply.formatOk)
        Statusline->setText(QStringLiteral("Incorrect Power Supply voltage format!") +
                            QStringLiteral("  (") + typed + QStringLiteral(" V)"));
    PowerSupply->setText(supply.boxText);
    if (supply.limit < 0)
        Statusline->setText(QStringLiteral("Minimum supply voltage is 2.0 V!"));
    else if (supply.limit > 0)
        Statusline->setText(QStringLiteral("Maximum supply voltage is 5.4 V!"));

    if (ism().MSComm1->PortOpen()) {
        if (sendCommand(supply.command + m_params.terminator)) {
            ism().CommStatus->setText(QStringLiteral("Sent"));
            return;
        }
    }
    // Reported once until something else is written into the status line.
    if (Statusline->Text() != kCommunicationFault) {
        Statusline->setText(kCommunicationFault);
        warn(kPsuNotUpdated);
    }
}

void ControlWordPanel::lightBox(QWidget *box, bool on) {
    setBackColor(box, backColor(on ? OnColor : OffColor));
    box->setEnabled(on);
}

void ControlWordPanel::showStatusBits(const QList<TextBox *> &boxesHighFirst, unsigned value) {
    for (qsizetype n = boxesHighFirst.size() - 1; n >= 0; --n) {
        lightBox(boxesHighFirst[n], value & 1u);
        value >>= 1;
    }
}

void ControlWordPanel::setBold(QWidget *control, bool bold) {
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

void ControlWordPanel::StatusReadSequence() {
    startSequence(m_statusRead);
}
void ControlWordPanel::IRQpollSequence() {
    startSequence(m_irqPoll);
}
void ControlWordPanel::Timer1_Timer() {
    tickSequence(m_irqPoll);
}
void ControlWordPanel::Timer3_Timer() {
    tickSequence(m_statusRead);
}

void ControlWordPanel::startSequence(Sequence &sequence) {
    IsmState &state = ism();
    if (!state.MSComm1->PortOpen()) {
        warn(kNotConnected);
        return;
    }
    if (!state.CommState.take(this, 1)) {
        warn(kBusy);
        return;
    }
    sequence.timer->stop();
    sequence.timer->setInterval(sequence.intervalMs);
    sequence.timer->start();
}

void ControlWordPanel::tickSequence(Sequence &sequence) {
    IsmState &state = ism();
    for (const ClaimedStep &step : std::as_const(sequence.steps)) {
        if (step.state != state.CommState)
            continue;
        if (step.run)
            step.run();
        if (step.next == 0)
            sequence.timer->stop();
        state.CommState.advance(this, step.next);
        return;
    }
}

bool ControlWordPanel::holdsClaim() const {
    return ism().CommState.heldBy(this);
}

void ControlWordPanel::Form_Unload() {
    Timer1->stop();
    Timer3->stop();
}

} // namespace corvina
