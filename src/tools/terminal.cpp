#include "tools/terminal.h"

#include "link/serial_link.h"
#include "platform/common_dialog.h"
#include "platform/message_boxes.h"
#include "platform/platform.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

} // namespace

// ---- TerminalTextBox

TerminalTextBox::TerminalTextBox(QWidget *parent, const QString &name)
    : MultiLineTextBox(parent, name) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus, as in any text box of the program; inserted here it
    // would show a character that the line buffer never got.
    setTabChangesFocus(true);
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &TerminalTextBox::flushPending);
}

TerminalTextBox::Separator TerminalTextBox::separatorOf(int userState) {
    switch (userState) {
    case Continued:
        return Continued;
    case CrOnly:
        return CrOnly;
    case LfOnly:
        return LfOnly;
    default:
        return CrLf;
    }
}

QString TerminalTextBox::separatorText(Separator separator) {
    switch (separator) {
    case Continued:
        return {};
    case CrOnly:
        return QStringLiteral("\r");
    case LfOnly:
        return QStringLiteral("\n");
    case CrLf:
        break;
    }
    return QStringLiteral("\r\n");
}

QString TerminalTextBox::textBetween(int from, int to) const {
    QString out;
    const QTextDocument *doc = document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        const int start = b.position();
        const int end = start + b.length() - 1; // where its line end sits
        const int first = std::max(from, start) - start;
        const int last = std::min(to, end) - start;
        if (last > first)
            out += b.text().mid(first, last - first);
        if (end >= from && end < to && b.next().isValid())
            out += separatorText(separatorOf(b.userState()));
    }
    return out;
}

QString TerminalTextBox::Text() const {
    return textBetween(0, document()->characterCount() - 1) + m_pending;
}

void TerminalTextBox::appendText(const QString &text) {
    if (text.isEmpty())
        return;
    m_pending += text;
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void TerminalTextBox::insertBreak(QTextCursor &cursor, Separator separator) {
    const int after = cursor.block().userState();
    cursor.insertBlock();
    cursor.block().previous().setUserState(separator);
    cursor.block().setUserState(after);
}

void TerminalTextBox::flushPending() {
    m_flushTimer.stop();
    if (m_pending.isEmpty())
        return;
    const QString text = std::exchange(m_pending, QString());
    const qsizetype n = text.size();

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    qsizetype i = 0;
    // A CR that ended the last batch and the LF that starts this one are one
    // line end.
    if (text[0] == '\n' && cursor.block().length() == 1 && cursor.block().previous().isValid() &&
        separatorOf(cursor.block().previous().userState()) == CrOnly) {
        cursor.block().previous().setUserState(CrLf);
        i = 1;
    }
    int blockLength = cursor.block().length() - 1;
    while (i < n) {
        qsizetype end = i;
        while (end < n && text[end] != '\r' && text[end] != '\n')
            ++end;
        while (i < end) {
            if (blockLength >= kDisplayLineLimit) {
                insertBreak(cursor, Continued);
                blockLength = 0;
            }
            const qsizetype take = std::min<qsizetype>(end - i, kDisplayLineLimit - blockLength);
            cursor.insertText(text.mid(i, take));
            blockLength += int(take);
            i += take;
        }
        if (end == n)
            break;
        if (text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') {
            insertBreak(cursor, CrLf);
            i = end + 2;
        } else {
            insertBreak(cursor, text[end] == '\r' ? CrOnly : LfOnly);
            i = end + 1;
        }
        blockLength = 0;
    }
    cursor.endEditBlock();
    // The caret goes after the new text, and the box scrolls to it.
    setTextCursor(cursor);
}

void TerminalTextBox::replaceText(const QString &text) {
    m_pending.clear();
    m_flushTimer.stop();
    clear();
    appendText(text);
    flushPending();
}

void TerminalTextBox::keyPressEvent(QKeyEvent *event) {
    // Received text that is still queued comes before the typed key.
    flushPending();
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
        !textCursor().hasSelection()) {
        // Delete gives no character code; like Backspace it removes a
        // character of the text also at the end of a display block.
        QTextCursor cursor = textCursor();
        while (!cursor.atEnd()) {
            const bool continued =
                cursor.atBlockEnd() && separatorOf(cursor.block().userState()) == Continued;
            cursor.deleteChar();
            if (!continued)
                break;
        }
        setTextCursor(cursor);
        return;
    }
    if (!enter && key != Qt::Key_Backspace) {
        MultiLineTextBox::keyPressEvent(event);
        return;
    }
    // Enter and Backspace are edited here, so that a line end is always one
    // block with its CR LF, and Backspace deletes a character of the text
    // also at the start of a display continuation.
    int code = enter ? kEnter : 8;
    emit KeyPress(code);
    flushPending();
    if (code == 0)
        return;
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
    } else if (!enter) {
        while (!cursor.atStart()) {
            const bool continued = cursor.atBlockStart() &&
                                   separatorOf(cursor.block().previous().userState()) == Continued;
            cursor.deletePreviousChar();
            if (!continued)
                break;
        }
    }
    if (enter)
        insertBreak(cursor, CrLf);
    setTextCursor(cursor);
}

void TerminalTextBox::mousePressEvent(QMouseEvent *event) {
    // Received text that is still queued moved the caret to the end before
    // the click places it.
    flushPending();
    MultiLineTextBox::mousePressEvent(event);
}

QMimeData *TerminalTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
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

    Command1 = new CommandButton(kEnableCaption, this, QStringLiteral("Command1"));
    placeTwips(Command1, 1800, 120, 2775, 255);
    setBackColor(Command1, kButtonIdle);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);
    Command1->setToolTip(QStringLiteral("Sends Range Test Data"));
    connect(Command1, &CommandButton::Click, this, &Terminal::Command1_Click);

    Text1 = new TerminalTextBox(this, QStringLiteral("Text1"));
    placeTwips(Text1, 120, 480, 5955, 4335);
    Text1->setFont(vbFont(QStringLiteral("Times New Roman"), 9.75));
    connect(Text1, &MultiLineTextBox::KeyPress, this, &Terminal::Text1_KeyPress);

    Clear = new CommandButton(QStringLiteral("Clear"), this, QStringLiteral("Clear"));
    placeTwips(Clear, 2580, 4935, 1215, 375);
    Clear->setToolTip(QStringLiteral("Clears the Text Box"));
    connect(Clear, &CommandButton::Click, this, &Terminal::Clear_Click);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(333);
    connect(&Timer1, &QTimer::timeout, this, &Terminal::Timer1_Timer);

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
    Timer1.stop();
    Timer1.setInterval(333);
    Command1->setVisible(!etxFraming());
}

void Terminal::Form_Unload() {
    Timer1.stop();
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
            if (s.MSComm1->PortOpen())
                s.MSComm1->Output(STX + s.Buf1 + ETX);
            else
                s.messages->MsgBox(QStringLiteral("Commport not available!"), MsgButtons::OK,
                                   MsgIcon::Exclamation);
            s.Buf1.clear();
        }
    } else if (KeyAscii == kEnter) {
        if (s.MSComm1->PortOpen())
            s.MSComm1->Output(STX + s.Buf1.left(kEotLimit) + EOT);
        else
            s.messages->MsgBox(QStringLiteral("Commport not available!"), MsgButtons::OK,
                               MsgIcon::Exclamation);
        s.Buf1.clear();
    }
    // Echo that arrived while a box was open comes before the typed key.
    Text1->flushPending();
}

void Terminal::Command1_Click() {
    if (!ism().MSComm1->PortOpen()) {
        Text1->replaceText(QStringLiteral("Com Port NOT Open"));
    } else if (m_state.RangeTestOn == 0) {
        m_state.RangeTestOn = 1;
        Command1->setText(kDisableCaption);
        setBackColor(Command1, kButtonLit);
        Timer1.start();
    } else {
        m_state.RangeTestOn = 0;
        setBackColor(Command1, kButtonIdle);
        Command1->setText(kEnableCaption);
        Timer1.stop();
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
