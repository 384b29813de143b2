#include "panels/receiver/ilse_v1_rflink.h"

#include "link/link_texts.h"
#include "panels/receiver/receiver_link_source.h"
#include "platform/controls/controls.h"
#include "platform/controls/layout.h"
#include "platform/controls/window_timer.h"
#include "platform/message_boxes.h"
#include "platform/numbers.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QTextCursor>

#include <chrono>

namespace corvina {

namespace {

constexpr int kMinimumHeight = 6400;
constexpr int kMinimumWidth = 6050;
constexpr std::uint32_t kCyan = 0x00FFFF00;     // RGB(0, 255, 255)
constexpr std::uint32_t kDarkBlue = 0x00C00000; // RGB(0, 0, 192)

} // namespace

IlseV1rflink::IlseV1rflink(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("IlseV1rflink"), parent) {
    setCaption(QStringLiteral("RF link test application"));
    setBorder(Border::Sizable, false, false);
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    setLeft(75);
    setTop(360);
    RxTimer = new WindowTimer(this, QStringLiteral("RxTimer"), 50);
    buildLayout();
    connectHandlers();
}

IlseV1rflink::~IlseV1rflink() {
    watchArrivals(false);
    if (ism().rfLinkEcho == this)
        ism().rfLinkEcho = nullptr;
}

void IlseV1rflink::buildLayout() {
    SelectEOP =
        new Frame(QStringLiteral("End Of Packet Condition"), this, QStringLiteral("SelectEOP"));
    placeTwips(SelectEOP, 120, 120, 5655, 1575);
    setBackColor(SelectEOP, vb::PanelBack);
    ENeoppl = new OptionButton(QStringLiteral("EOP or Packet Length"), SelectEOP,
                               QStringLiteral("ENeoppl"));
    placeTwips(ENeoppl, 360, 255, 1935, 495);
    ENeop =
        new OptionButton(QStringLiteral("EOP character only"), SelectEOP, QStringLiteral("ENeop"));
    placeTwips(ENeop, 360, 690, 1695, 375);
    ENpl =
        new OptionButton(QStringLiteral("Packet Length only"), SelectEOP, QStringLiteral("ENpl"));
    placeTwips(ENpl, 360, 1125, 1935, 255);
    ENeoppl->setChecked(true);
    addLabel(SelectEOP, QStringLiteral("EOP:"), 2295, 750, 435)->setAlignment(Qt::AlignRight);
    EOP = new TextBox(SelectEOP, QStringLiteral("EOP"));
    placeTwips(EOP, 2775, 720, 615, 285);
    EOP->setAlignment(Qt::AlignCenter);
    EOP->setText(QStringLiteral("13"));
    setForeColor(addLabel(SelectEOP, QStringLiteral("(ASCII code)"), 3480, 750, 1200), kDarkBlue);
    addLabel(SelectEOP, QStringLiteral("PL:"), 2295, 1095, 435)->setAlignment(Qt::AlignRight);
    PL = new TextBox(SelectEOP, QStringLiteral("PL"));
    placeTwips(PL, 2775, 1065, 615, 285);
    PL->setAlignment(Qt::AlignCenter);
    PL->setText(QStringLiteral("100"));
    setForeColor(addLabel(SelectEOP, QStringLiteral("(1-255)"), 3480, 1095, 1200), kDarkBlue);

    Options = new Frame(QStringLiteral("Receive Options"), this, QStringLiteral("Options"));
    placeTwips(Options, 120, 1800, 5655, 1575);
    setBackColor(Options, vb::PanelBack);
    ContRx = new CheckBox(QStringLiteral("Continuous receive"), Options, QStringLiteral("ContRx"));
    placeTwips(ContRx, 120, 240, 2205, 285);
    ContRx->setValue(1);
    AutoClear = new CheckBox(QStringLiteral("Show only the last packet (auto clear)"), Options,
                             QStringLiteral("AutoClear"));
    placeTwips(AutoClear, 120, 600, 2205, 405);
    AutoClear->setWordWrap(true);
    AddCR =
        new CheckBox(QStringLiteral("Add CR after each packet"), Options, QStringLiteral("AddCR"));
    placeTwips(AddCR, 120, 1080, 2205, 285);
    auto *line = new QFrame(Options);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: #C0C0C0"));
    placeTwips(line, 2520, 180, 15, 1320);
    addLabel(Options, QStringLiteral("Read timeout:"), 2640, 270, 1500);
    addLabel(Options, QStringLiteral("ms"), 4755, 270, 300);
    addLabel(Options, QStringLiteral("Notes:"), 2640, 600, 2900);
    auto *note1 = addLabel(
        Options,
        QStringLiteral("- This parameter is automatically saved with the Receiver configuration"),
        2640, 810, 2940, {}, 390);
    note1->setWordWrap(true);
    auto *note2 =
        addLabel(Options, QStringLiteral("- For PCs slower than 1GHz, set it to 100ms or more"),
                 2640, 1170, 2940, {}, 390);
    note2->setWordWrap(true);
    RxLinkTimeout = new TextBox(this, QStringLiteral("RxLinkTimeout"));
    placeTwips(RxLinkTimeout, 120 + 4200, 1800 + 240, 495, 300);
    RxLinkTimeout->setAlignment(Qt::AlignRight);
    RxLinkTimeout->setText(QStringLiteral("50"));
    RxLinkTimeout->raise();

    Monitor = new MultiLineTextBox(this, QStringLiteral("Monitor"));
    Monitor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Monitor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(Monitor, 120, 3480, 5655, 1819);

    RXActive = new TextBox(this, QStringLiteral("RXActive"));
    RXActive->setText(QStringLiteral("Receive"));
    RXActive->setAlignment(Qt::AlignCenter);
    RXActive->setLocked(true);
    RXActive->setEnabled(false);
    setBackColor(RXActive, vb::ButtonFace);
    placeTwips(RXActive, 120, 5522, 705, 285);
    EnRx = new CommandButton(QStringLiteral("Enable"), this, QStringLiteral("EnRx"));
    placeTwips(EnRx, 870, 5541, 675, 285);
    PacketCounterLabel =
        addLabel(this, QStringLiteral("Packet counter:"), 1920, 5430, 855, {}, 450);
    PacketCounterLabel->setAlignment(Qt::AlignCenter);
    PacketCounterLabel->setWordWrap(true);
    PCnt = new TextBox(this, QStringLiteral("PCnt"));
    PCnt->setAlignment(Qt::AlignRight);
    PCnt->setText(QStringLiteral("0"));
    placeTwips(PCnt, 2640, 5520, 615, 285);
    ResetPC = new CommandButton(QStringLiteral("Reset"), this, QStringLiteral("ResetPC"));
    placeTwips(ResetPC, 3360, 5520, 645, 285);
    Clear = new CommandButton(QStringLiteral("Clear monitor"), this, QStringLiteral("Clear"));
    placeTwips(Clear, 4680, 5520, 1095, 285);

    // The two colour holders are never shown.
    CY = new TextBox(this, QStringLiteral("CY"));
    setBackColor(CY, kCyan);
    CY->hide();
    BF = new TextBox(this, QStringLiteral("BF"));
    setBackColor(BF, vb::ButtonFace);
    BF->hide();
    for (QWidget *hidden : {CY, BF})
        hidden->setFocusPolicy(Qt::NoFocus);
}

void IlseV1rflink::connectHandlers() {
    for (OptionButton *option : {ENeoppl, ENeop, ENpl})
        connect(option, &OptionButton::Click, this, &IlseV1rflink::rebuild);
    for (TextBox *box : {EOP, PL}) {
        connect(box, &TextBox::KeyPress, this, [this](int &key) {
            if (key == 13)
                rebuild();
        });
        connect(box, &TextBox::LostFocus, this, &IlseV1rflink::rebuild);
    }
    connect(EnRx, &CommandButton::Click, this, &IlseV1rflink::EnRx_Click);
    connect(RxTimer, &WindowTimer::Timer, this, &IlseV1rflink::packetTimerEnded);
    connect(RxLinkTimeout, &TextBox::Change, this, [this] {
        // A new time-out counts from the next opening of the window.
        ism().Pref_RxLinkTimeout = toInt32(Val(RxLinkTimeout->Text()));
    });
    connect(ResetPC, &CommandButton::Click, this, [this] { PCnt->setText(QStringLiteral("0")); });
    connect(Clear, &CommandButton::Click, this, [this] { Monitor->clear(); });
}

// ---- What the window reads of the receiver panel

// The window never loads the panel: it reads a loaded one, and otherwise what
// the panel would start with (its start values, and the revision the
// preference names, if it names one).
IlseV1rflink::PanelWords IlseV1rflink::panelWords() const {
    const auto *loaded = ism().ops ? dynamic_cast<const ReceiverLinkSource *>(
                                         ism().ops->findWindow(QStringLiteral("IlseV1")))
                                   : nullptr;
    if (loaded)
        return {loaded->linkRevision(), loaded->linkFifoWord(), loaded->linkFifoText()};
    const int named = zb61::revisionOfText(ism().Pref_IlseRevision);
    const int fifo = zb61::panelStartFifoWord();
    return {named < 0 ? zb61::startValues().Rev : named, fifo, hexText(fifo)};
}

// ---- Receive command

QString IlseV1rflink::BuildRxCommand() {
    zb61::EndOfPacket mode = zb61::EndOfPacket::CharacterOrLength;
    if (ENeop->Value())
        mode = zb61::EndOfPacket::CharacterOnly;
    else if (ENpl->Value())
        mode = zb61::EndOfPacket::LengthOnly;
    const zb61::RxCommand rx =
        zb61::buildRxCommand(mode, EOP->Text(), PL->Text(), panelWords().revision);
    PL->setText(rx.plText);
    EOP->setText(rx.eopText);
    return rx.command;
}

void IlseV1rflink::rebuild() {
    // An armed link keeps the command it was armed with until it is armed
    // again.
    RxCommand = BuildRxCommand();
}

// ---- Arming

void IlseV1rflink::EnRx_Click() {
    rebuild();
    if (m_armed)
        disarm();
    else
        arm();
}

bool IlseV1rflink::send(const QString &command) {
    try {
        ism().MSComm1->Output(command + QLatin1Char('\r'));
        return true;
    } catch (const PlatformError &) {
        return false;
    }
}

void IlseV1rflink::sendArming() {
    bool sent = send(QStringLiteral("SW") + hexText(FifoStartWord));
    for (const char *command : {"HH", "LL", "LL", "RR", "RR", "HH"})
        sent = send(QString::fromLatin1(command)) && sent;
    sent = send(RxCommand) && sent;
    sent = send(QStringLiteral("SW") + hexText(FifoRunWord)) && sent;
    if (sent)
        ism().CommStatus->setText(QStringLiteral("Sent"));
}

void IlseV1rflink::arm() {
    if (!ism().MSComm1->PortOpen()) {
        showArmed(false);
        ism().messages->MsgBox(linktext::openCommport(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const PanelWords source = panelWords();
    FifoStartWord = zb61::fifoStartWord(source.fifoValue, source.revision);
    FifoRunWord = zb61::fifoRunWord(FifoStartWord);
    sendArming();
    showArmed(true);
}

void IlseV1rflink::disarm() {
    if (!ism().MSComm1->PortOpen()) {
        ism().messages->MsgBox(linktext::openCommport(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    bool sent = send(QStringLiteral("FF"));
    sent = send(QStringLiteral("SW") + panelWords().fifoText) && sent;
    if (sent)
        ism().CommStatus->setText(QStringLiteral("Sent"));
    showArmed(false);
}

void IlseV1rflink::showArmed(bool armed) {
    m_armed = armed;
    setBackColor(RXActive, backColor(armed ? CY : BF));
    RXActive->setEnabled(armed);
    EnRx->setText(armed ? QStringLiteral("Disable") : QStringLiteral("Enable"));
}

// ---- Receiving

void IlseV1rflink::appendEcho(const QString &text) {
    // While this window is loaded the port reads every arrival once the event
    // loop is free and dates each batch by that read: packets end and split
    // by read dates, which lag the arrivals while the program is busy.
    const SerialPort::SteadyTime readAt =
        ism().MSComm1 ? ism().MSComm1->lastInputRead() : std::chrono::steady_clock::now();
    if (readAt != m_lastRead) {
        if (RxTimer->isActive()) {
            // A time-out or more between the read of the batch before and
            // this one ended the packet, even when the machine held the tick
            // back until this batch was in.
            // Otherwise the count of silence starts anew: once per batch, as
            // a restart for every character would cost more than the rest of
            // the receive path.
            if (readAt - m_lastRead >= std::chrono::milliseconds(RxTimer->interval()))
                RxTimer_Timer();
            else
                RxTimer->start();
        }
        m_lastRead = readAt;
    }
    // One change per character, as the echo writes them.
    for (const QChar c : text) {
        Text1 += c;
        Text1_Change();
    }
}

void IlseV1rflink::Text1_Change() {
    if (!RxTimer->isActive())
        RxTimer->start();
    // A prompt is complete the moment its last character arrives, so the
    // tail is the only place to look; it takes everything before it along.
    if (!EchoedOkPrompt.isEmpty() && Text1.endsWith(EchoedOkPrompt)) {
        Text1.clear();
        RxTimer->stop();
        return;
    }
    // Bounded: the oldest characters go, in halves, so the cost per
    // character stays constant.
    if (Text1.size() > kBufferLimit + kBufferLimit / 2)
        Text1.remove(0, Text1.size() - kBufferLimit);
}

void IlseV1rflink::packetTimerEnded() {
    // Characters already read belong to this packet, unless they came a
    // time-out after it; either way they start the count anew, and a prompt
    // among them stops it.
    const SerialPort::SteadyTime before = m_lastRead;
    ism().MSComm1->receiveNow();
    if (m_lastRead == before)
        RxTimer_Timer();
}

void IlseV1rflink::RxTimer_Timer() {
    if (AutoClear->Value() == 1)
        Monitor->clear();
    QTextCursor end(Monitor->document());
    end.movePosition(QTextCursor::End);
    end.insertText(Text1);
    bool rearmed = false;
    if (m_armed) {
        if (ContRx->Value() == 1 && ism().MSComm1->PortOpen()) {
            // The words of the last arming, not recomputed.
            sendArming();
            rearmed = true;
        } else {
            showArmed(false);
        }
    }
    // The prompts answering a re-arm empty the buffer; with none to come,
    // the tick does, so no character is shown twice.
    if (!rearmed)
        Text1.clear();
    RxTimer->stop();
    PCnt->setText(numText(Val(PCnt->Text()) + 1));
    if (AddCR->Value() == 1) {
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("\r\n"));
    }
}

// ---- Window

void IlseV1rflink::Form_Load() {
    setHeight(kMinimumHeight);
    setWidth(kMinimumWidth);
    ism().RxLinkOn = true;
    ism().rfLinkEcho = this;
    EchoedOkPrompt = zb61::echoedOkPrompt();
    RxCommand = BuildRxCommand();
    RxLinkTimeout->setText(QString::number(ism().Pref_RxLinkTimeout));
    RxTimer->setInterval(zb61::rxTimerInterval(ism().Pref_RxLinkTimeout));
    // A packet ends after a silence: no character may rest in the driver
    // while the window takes packets in.
    watchArrivals(true);
}

void IlseV1rflink::watchArrivals(bool on) {
    if (on == m_watchingArrivals || !ism().MSComm1)
        return;
    m_watchingArrivals = on;
    ism().MSComm1->watchArrivals(on);
}

void IlseV1rflink::Form_Unload() {
    RxTimer->stop();
    watchArrivals(false);
    ism().RxLinkOn = false;
    if (ism().rfLinkEcho == this)
        ism().rfLinkEcho = nullptr;
    // Stops the loadboard's link test; it neither sends "FF" nor restores
    // the panel's FIFO word.
    if (ism().MSComm1 && ism().MSComm1->PortOpen() && send(QStringLiteral("F0")))
        ism().CommStatus->setText(QStringLiteral("Sent"));
}

void IlseV1rflink::resizeEvent(QResizeEvent *event) {
    ChildWindow::resizeEvent(event);
    applyLayoutMinimum();
}

void IlseV1rflink::applyLayoutMinimum() {
    // The minimum holds in the normal state only; a minimised or maximised
    // window keeps the size its state gives it.
    const Qt::WindowStates state = frame()->windowState();
    const bool normal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized));
    int height = pixelsToTwips(this->height());
    if (normal && height < kMinimumHeight)
        setHeight(kMinimumHeight);
    height = pixelsToTwips(this->height());
    const auto moveTop = [](QWidget *control, int top) {
        control->move(control->x(), twipsToPixels(top));
    };
    for (QWidget *control : {static_cast<QWidget *>(EnRx), static_cast<QWidget *>(PCnt),
                             static_cast<QWidget *>(ResetPC), static_cast<QWidget *>(Clear)})
        moveTop(control, height - 460);
    moveTop(PacketCounterLabel, height - 580);
    moveTop(RXActive, height - 480);
    Monitor->resize(Monitor->width(), std::max(0, twipsToPixels(height - 4200)));

    int width = pixelsToTwips(this->width());
    if (normal && width < kMinimumWidth)
        setWidth(kMinimumWidth);
    width = pixelsToTwips(this->width());
    for (QWidget *control : {static_cast<QWidget *>(SelectEOP), static_cast<QWidget *>(Options),
                             static_cast<QWidget *>(Monitor)})
        control->resize(std::max(0, twipsToPixels(width - 246)), control->height());
    Clear->move(twipsToPixels(width - 1247), Clear->y());
}

} // namespace corvina
