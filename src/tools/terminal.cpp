#include "tools/terminal.h"

#include "link/link_texts.h"
#include "link/serial_link.h"
#include "platform/common_dialog.h"
#include "platform/message_boxes.h"
#include "platform/platform.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

namespace corvina {

namespace {

constexpr QChar STX(2);
constexpr QChar ETX(3);
constexpr QChar EOT(4);
constexpr QChar CR(13);

constexpr int kEnter = 13;
// The longest line the board takes in the ETX frame, its CR included.
constexpr int kEtxLimit = 128;
// The EOT frame carries at most this many characters of the line.
constexpr int kEotLimit = 32;

constexpr std::uint32_t kButtonIdle = 0x8000000B;
constexpr std::uint32_t kButtonLit = 0x000000FF;

const QString kEnableCaption = QStringLiteral("Enable TX Range Test");
const QString kDisableCaption = QStringLiteral("Disable TX Range Test");

// The typed line's frame goes out on an open port; a closed one is reported.
void sendFrame(IsmState &s, const QString &frame) {
    if (s.MSComm1->PortOpen())
        s.MSComm1->Output(frame);
    else
        s.messages->MsgBox(linktext::commportNotAvailable(), MsgButtons::OK, MsgIcon::Exclamation);
}

} // namespace

TerminalTextBox::TerminalTextBox(QWidget *parent, const QString &name) : RawTextBox(parent, name) {
    setDisplayLineLimit(kDisplayLineLimit);
}

// ---- Terminal

Terminal::Terminal(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("Terminal"), parent),
      m_state(ism.objects.obtain<TerminalState>(QStringLiteral("Terminal"))) {
    build();
}

Terminal::~Terminal() {
    // Destroyed without its unload steps (the program ends): no echo after.
    if (ism().terminalEcho == this) {
        ism().terminalEcho = nullptr;
        ism().Terminalon = false;
    }
}

void Terminal::build() {
    setCaption(QStringLiteral("Corvina Data Terminal"));
    setBorder(Border::FixedSingle, false, false);
    setBackColor(this, 0x00FF8080);

    // Made in tab order: the window takes typed lines, so the text box comes
    // first and has the focus when the window becomes active.
    Text1 = new TerminalTextBox(this, QStringLiteral("Text1"));
    placeTwips(Text1, 120, 480, 5955, 4335);
    Text1->setFont(vbFont(QStringLiteral("Times New Roman"), 9.75));
    connect(Text1, &MultiLineTextBox::KeyPress, this, &Terminal::Text1_KeyPress);

    Command1 = new CommandButton(kEnableCaption, this, QStringLiteral("Command1"));
    placeTwips(Command1, 1800, 120, 2775, 255);
    setBackColor(Command1, kButtonIdle);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);
    Command1->setToolTip(QStringLiteral("Sends Range Test Data"));
    connect(Command1, &CommandButton::Click, this, &Terminal::Command1_Click);

    Clear = new CommandButton(QStringLiteral("Clear"), this, QStringLiteral("Clear"));
    placeTwips(Clear, 2580, 4935, 1215, 375);
    Clear->setToolTip(QStringLiteral("Clears the Text Box"));
    connect(Clear, &CommandButton::Click, this, &Terminal::Clear_Click);

    Timer1 = new WindowTimer(this, QStringLiteral("Timer1"), 333);
    connect(Timer1, &WindowTimer::Timer, this, &Terminal::Timer1_Timer);

    if (ism().platform && ism().platform->makeDialog)
        m_dialog = ism().platform->makeDialog();
}

bool Terminal::etxFraming() const {
    return ism().Trans == QLatin1String("ZE63") || ism().Trans == QLatin1String("ZE64");
}

void Terminal::Form_Load() {
    setTop(0);
    setWidth(6375);
    setHeight(6870);
    ism().Terminalon = true;
    ism().terminalEcho = this;
    if (m_dialog) {
        m_dialog->DefaultExt = QStringLiteral("txt");
        m_dialog->Filter = QStringLiteral("Text files (*.txt) | *.txt |All files (*.*)| *.*");
        m_dialog->FilterIndex = 1;
    }
    Timer1->stop();
    Timer1->setInterval(333);
    Command1->setVisible(!etxFraming());
}

void Terminal::Form_Unload() {
    Timer1->stop();
    ism().Terminalon = false;
    if (ism().terminalEcho == this)
        ism().terminalEcho = nullptr;
}

void Terminal::appendEcho(const QString &text) {
    Text1->appendText(text);
}

void Terminal::Text1_KeyPress(int &KeyAscii) {
    IsmState &s = ism();
    s.Buf1 += QChar(char16_t(KeyAscii));
    if (etxFraming()) {
        if (s.Buf1.size() > kEtxLimit) {
            s.messages->MsgBox(QStringLiteral("Characters must be less than 128!"));
        } else if (KeyAscii == kEnter) {
            sendFrame(s, STX + s.Buf1 + ETX);
            s.Buf1.clear();
        }
    } else if (KeyAscii == kEnter) {
        sendFrame(s, STX + s.Buf1.left(kEotLimit) + EOT);
        s.Buf1.clear();
    }
    // Echo that arrived while a box was open comes before the typed key.
    Text1->flushPending();
}

void Terminal::Command1_Click() {
    if (!ism().MSComm1->PortOpen()) {
        Text1->replaceText(linktext::comPortNotOpen());
    } else if (m_state.RangeTestOn == 0) {
        m_state.RangeTestOn = 1;
        Command1->setText(kDisableCaption);
        setBackColor(Command1, kButtonLit);
        Timer1->start();
    } else {
        m_state.RangeTestOn = 0;
        setBackColor(Command1, kButtonIdle);
        Command1->setText(kEnableCaption);
        Timer1->stop();
    }
    Text1->setFocus();
}

void Terminal::Clear_Click() {
    Text1->replaceText(QString());
    ism().Buf1.clear();
    Text1->setFocus();
}

void Terminal::Timer1_Timer() {
    IsmState &s = ism();
    if (m_state.RangeTestOn != 1 || !s.MSComm1->PortOpen())
        return;
    QString payload = QStringLiteral(" Range Test Data ");
    if (!s.Buf1.isEmpty()) {
        // The line being typed goes out as the payload, cut to what a frame
        // carries; the cut stays in the line.
        s.Buf1.truncate(kEotLimit);
        payload = s.Buf1;
    }
    Text1->appendText(QStringLiteral("<TX>") + payload + QStringLiteral("\r\n"));
    m_state.RangePacket = STX + payload + CR + EOT;
    m_state.RangeData = m_state.RangePacket;
    s.MSComm1->Output(m_state.RangePacket);
    if (m_state.BlinkOn != 0) {
        setBackColor(Command1, kButtonLit);
        m_state.BlinkOn = 0;
    } else {
        setBackColor(Command1, kButtonIdle);
        m_state.BlinkOn = 1;
    }
}

} // namespace corvina
