/*
 * Drives an EEPROM programmer window over the serial link, and loads and saves its image files.
 * Each button claims the link's CommState with a first step, sends its opening commands and starts
 * EEprog_timer. Every tick then checks the acknowledgement tail, takes the one step that CommState
 * names and moves CommState on, until an end step turns the buttons back on and reports. The
 * buffer is the editor text, of which only hex digits count. Programming sends it in 16-byte
 * pages, each after a status poll; Read and Verify fetch one byte per two ticks into ReadData. The
 * free helpers turn digits, status bytes and file text into the window's texts and back.
 */
#include "tools/eeprom.h"

#include "link/link_texts.h"
#include "platform/common_dialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/raw_text_box.h"
#include "platform/message_boxes.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/platform_error.h"
#include "platform/record_file.h"
#include "platform/serial_port.h"
#include "platform/text_file.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

#include <QFileInfo>
#include <QKeyEvent>

#include <array>

namespace corvina {

namespace {

// Frame characters of an image file: STX leads the default header, and writeImage puts ETX at the
// file's end.
constexpr QChar STX(2);
constexpr QChar ETX(3);
// Every command goes out ended by CR; CRLF ends the file lines, the editor lines and the message
// lines.
const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");

// The program's own error numbers of the image loads, and the platform's
// invalid-argument error of a load that finds no text after the header.
constexpr int kEmptyFile = 1222;
constexpr int kBadExtension = 1225;
constexpr int kInvalidArgument = 5;

// The bytes a Read fetches, from address 0 upward; it is also the progress maximum of a Read.
constexpr int kEepromBytes = 1024;
// Digits of one full page (16 bytes).
constexpr int kPageDigits = 32;
// The address step between pages: page n starts at (n - 1) * 16, so the third page goes to address
// 32.
constexpr int kPageBytes = 16;

// Window sizes in twips.
constexpr int kNarrowWidth = 3100;
// The smallest height; Form_Resize sets the window back to it whenever the window is made lower.
constexpr int kMinHeight = 7250;
constexpr int kMinEditorClientWidth = 4000;
// The window's width beyond the editor's: EditorWindow_Click adds it to the editor width and
// Form_Resize subtracts it.
constexpr int kEditorLeftSpace = 3200;
// The height below the editor that Form_Resize keeps free.
constexpr int kEditorBottomSpace = 850;

const QString kPattern = QStringLiteral("*.asc");
const QString kAscEnding = QStringLiteral(".asc");
constexpr int kLoadFlags = CommonDialog::cdlOFNFileMustExist | CommonDialog::cdlOFNHideReadOnly;
constexpr int kSaveFlags = CommonDialog::cdlOFNOverwritePrompt | CommonDialog::cdlOFNHideReadOnly;

const QString kBusy = QStringLiteral("Commport is busy. Please try again later!");
const QString kBadType = QStringLiteral("File type not supported!") + " Please try again!";
const QString kOpenError = QStringLiteral("File open error");
const QString kSaveError = QStringLiteral("File save error");

// The header an image gets when no file has been loaded; writeImage puts it before the editor
// text. It is 15 characters long, and its comma plus the CRLF after it mark where loadeefile_Click
// cuts it off again.
QString defaultHeader() {
    return STX + QStringLiteral(" $A00000000,") + CRLF;
}

// ASCII hex digits in either case; the digit helpers ignore every other character of the buffer,
// spaces and line ends included.
bool isHexDigit(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct ButtonRow {
    const char *name;
    const char *caption;
    int left, top, width, height;
};

// Buttons in twips. build creates them from this table and finds each one again by its name, so a
// name here must match the lookup in build, or that member gets nullptr.
constexpr std::array<ButtonRow, 7> kButtons{{
    {"loadeefile", "Load EEPROM content from file", 240, 360, 2415, 495},
    {"Prog", "Program to EEPROM", 240, 840, 2415, 495},
    {"Verify", "Verify", 240, 1320, 2415, 495},
    {"Read", "Read From EEPROM", 240, 1800, 2415, 495},
    {"SaveEEFile", "Save EEPROM content To File", 240, 2280, 2415, 495},
    {"StopButton", "Stop", 1080, 3960, 615, 255},
    {"Command1", "Update", 1920, 4920, 735, 315},
}};

// A width of 0: the label sizes itself to its text.
struct LabelRow {
    const char *name;
    const char *caption;
    int left, top, width, height;
};

// showFileLabels fills Label7 with the file title and Label3 with the data size; Label1 captions
// the status box.
constexpr std::array<LabelRow, 5> kLabels{{
    {"Label5", "File name:", 240, 2880, 735, 255},
    {"Label7", "", 1005, 2880, 0, 255},
    {"Label2", "Data size:", 240, 3120, 735, 255},
    {"Label3", "", 1000, 3120, 1215, 255},
    {"Label1", "EEPROM status:", 240, 4680, 1335, 255},
}};

} // namespace

// ---- Buffer and image helpers

QString eepromDataDigits(const QString &text) {
    // Keeps the hex digits in their order and case, so "0A 1b" followed by CRLF and "2C" gives
    // "0A1b2C".
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (isHexDigit(c))
            digits += c;
    return digits;
}

int eepromDigitCount(const QString &text) {
    int count = 0;
    for (const QChar c : text) {
        if (!isHexDigit(c))
            continue;
        // At most 32767 digits are counted: the next hex digit throws Overflow, so a buffer of
        // 32768 digits fails.
        if (count == 32767)
            throw PlatformError(err::Overflow);
        ++count;
    }
    return count;
}

QString eepromDataSizeText(int digitCount) {
    // Two digits make one byte: 33 digits give 16.5 before numText formats it.
    return numText(digitCount / 2.0) + QStringLiteral(" byte");
}

int eepromStatusByte(const QString &last15) {
    int value = 0;
    // Reads the characters at 0-based positions 5 and 6 of the tail as hex and stops at the first
    // non-digit. "3A" gives 58, "3x" gives 3, and a tail shorter than six characters gives 0.
    for (const QChar c : last15.mid(5, 2)) {
        if (!isHexDigit(c))
            break;
        value = value * 16 + QString(c).toInt(nullptr, 16);
    }
    return value;
}

QString eepromStatusText(int statusByte) {
    return QStringLiteral("0x") + hexText(statusByte);
}

QString eepromBufferText(const QString &readData) {
    QString text;
    int bytes = 0;
    // Each pair of digits is one byte, followed by a space, or by CRLF after every 32nd byte. So
    // 1024 bytes give 32 lines, and an odd last digit stands alone.
    for (qsizetype i = 0; i < readData.size(); i += 2) {
        text += readData.mid(i, 2);
        ++bytes;
        text += bytes % 32 == 0 ? CRLF : QStringLiteral(" ");
    }
    // Only a final line end is dropped; a last line shorter than 32 bytes keeps its trailing
    // space.
    if (text.endsWith(CRLF))
        text.chop(2);
    return text;
}

QString eepromVerifyReport(const QString &bufferDigits, const QString &readData) {
    QString report;
    // Walks the buffer's pairs only, so extra device bytes are never reported. A pair counts as a
    // difference when either side is shorter than two digits or the texts differ, letter case
    // included. Positions are 1-based bytes, so the digits at index 4 and 5 are byte 3.
    for (qsizetype i = 0; i < bufferDigits.size(); i += 2) {
        const QString buffer = bufferDigits.mid(i, 2);
        const QString device = readData.mid(i, 2);
        if (buffer.size() == 2 && device.size() == 2 && buffer == device)
            continue;
        report += QStringLiteral("difference in pos.: ") + QString::number(i / 2 + 1) + CRLF +
                  QStringLiteral("buffer: 0x") + buffer + CRLF + QStringLiteral("device: 0x") +
                  device + CRLF;
    }
    return report;
}

QString eepromImageText(const QString &rest) {
    // The loader ends every line with CRLF, so the text after the header ends this way unless it
    // is empty. An empty rest, as from a file holding only a header, fails here.
    if (!rest.endsWith(CRLF))
        throw PlatformError(kInvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    QString text = rest.chopped(2);
    // A rest of A, CRLF, ETX, CRLF loses its last CRLF, then ETX, then the CRLF before it, which
    // leaves A, the editor text that writeImage was given.
    if (text.endsWith(ETX)) {
        text.chop(1);
        if (text.endsWith(CRLF))
            text.chop(2);
    }
    return text;
}

// ---- Window

eeprom::eeprom(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("eeprom"), parent) {
    build();
}

eeprom::~eeprom() {
    // Destroyed without its unload steps (the program ends): the link is free.
    EEprog_timer->stop();
    ism().CommState.release(this);
}

void eeprom::build() {
    setCaption(QStringLiteral("EEPROM Programmer"));
    setBorder(Border::Sizable, false, false);
    setBackColor(this, vb::PanelBack);
    // The classic form font, which the captions were laid out for.
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));

    for (const ButtonRow &row : kButtons) {
        auto *button = new CommandButton(QString::fromLatin1(row.caption), this,
                                         QString::fromLatin1(row.name));
        placeTwips(button, row.left, row.top, row.width, row.height);
    }
    const auto button = [this](const char *name) {
        return findChild<CommandButton *>(QString::fromLatin1(name));
    };
    loadeefile = button("loadeefile");
    Prog = button("Prog");
    Verify = button("Verify");
    Read = button("Read");
    SaveEEFile = button("SaveEEFile");
    StopButton = button("StopButton");
    Command1 = button("Command1");
    // Enter anywhere in the window presses it (keyPressEvent).
    loadeefile->setDefault(true);
    connect(loadeefile, &CommandButton::Click, this, &eeprom::loadeefile_Click);
    connect(Prog, &CommandButton::Click, this, &eeprom::Prog_Click);
    connect(Verify, &CommandButton::Click, this, &eeprom::Verify_Click);
    connect(Read, &CommandButton::Click, this, &eeprom::Read_Click);
    connect(SaveEEFile, &CommandButton::Click, this, &eeprom::SaveEEFile_Click);
    connect(StopButton, &CommandButton::Click, this, &eeprom::StopButton_Click);
    connect(Command1, &CommandButton::Click, this, &eeprom::Command1_Click);

    for (const LabelRow &row : kLabels) {
        auto *label =
            new Label(QString::fromLatin1(row.caption), this, QString::fromLatin1(row.name));
        placeTwips(label, row.left, row.top, row.width, row.height);
    }
    const auto label = [this](const char *name) {
        return findChild<Label *>(QString::fromLatin1(name));
    };
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label5 = label("Label5");
    Label7 = label("Label7");
    Label7->adjustSize();

    ProgressBar1 = new ProgressBar(Qt::Horizontal, this, QStringLiteral("ProgressBar1"));
    placeTwips(ProgressBar1, 120, 3600, 2775, 255);
    ProgressBar1->setTextVisible(false);

    StatusMsg = new TextBox(this, QStringLiteral("StatusMsg"));
    placeTwips(StatusMsg, 240, 4920, 1575, 315);
    StatusMsg->setEnabled(false);

    EditorWindow =
        new CheckBox(QStringLiteral("Show editor window"), this, QStringLiteral("EditorWindow"));
    placeTwips(EditorWindow, 240, 6120, 1815, 375);
    connect(EditorWindow, &CheckBox::Click, this, &eeprom::EditorWindow_Click);

    WorkSheet = new RawTextBox(this, QStringLiteral("WorkSheet"));
    WorkSheet->setFont(vbFont(QStringLiteral("Arial"), 9.75));
    WorkSheet->setToolTip(QStringLiteral("EEPROM content editor window"));
    WorkSheet->hide();
    // Places the hidden editor at its remembered size; Form_Load later sets the size the editor
    // takes when it is shown.
    setEditorSize(m_editorWidth, m_editorHeight);

    // One timer drives every operation; restartTimer sets its interval for each operation before
    // starting it.
    EEprog_timer = new WindowTimer(this, QStringLiteral("EEprog_timer"), 0);
    connect(EEprog_timer, &WindowTimer::Timer, this, &eeprom::EEprog_timer_Timer);

    // Without a dialog factory, m_dialog stays null and the load and save buttons do nothing.
    if (ism().platform && ism().platform->makeDialog)
        m_dialog = ism().platform->makeDialog();
}

void eeprom::Form_Load() {
    // Each load starts the window narrow at the top left corner with the editor hidden. The
    // editor's size is only remembered until EditorWindow shows it.
    setTop(0);
    setLeft(0);
    setWidth(kNarrowWidth);
    setHeight(kMinHeight);
    WorkSheet->hide();
    setEditorSize(11750, 6400);
    // Set here and cleared in Form_Unload, so the workspace file records whether the programmer is
    // open.
    ism().EEPROMon = true;
    StatusMsg->setText(QStringLiteral("Unknown"));
    ProgressBar1->hide();
    for (Label *label : {Label2, Label3, Label5, Label7})
        label->hide();
    loadeefile->setEnabled(true);
    // Program, Verify and Save stay off until a load gives the buffer content; enableButtons later
    // turns all of them on.
    Prog->setEnabled(false);
    Read->setEnabled(true);
    SaveEEFile->setEnabled(false);
    Verify->setEnabled(false);
    StopButton->hide();
    Command1->setEnabled(true);
    // A save before any load writes the default header.
    Filepreamble = defaultHeader();
    if (m_dialog) {
        m_dialog->InitDir = programFolder() + QStringLiteral("\\..\\EEPROM_Images");
        m_dialog->DefaultExt = QStringLiteral("asc");
        m_dialog->Filter = QStringLiteral("ASCII files (*.asc)|*.asc|All files (*.*)|*.*");
        m_dialog->FilterIndex = 1;
    }
}

void eeprom::Form_Unload() {
    EEprog_timer->stop();
    IsmState &s = ism();
    // An operation cut short by closing: the chip select goes high as after
    // Stop, and the claim is freed (the host frees it after these steps).
    if (s.CommState.heldBy(this) && s.MSComm1 && s.MSComm1->PortOpen())
        SendEECommand(QStringLiteral("H2"));
    s.EEPROMon = false;
}

// ---- Commands

void eeprom::SendEECommand(const QString &text) {
    IsmState &s = ism();
    // A port closed or lost during an operation skips the command; the tail
    // emptied below then ends the operation by the acknowledgement rule.
    if (s.MSComm1 && s.MSComm1->PortOpen()) {
        try {
            s.MSComm1->Output(text + CR);
        } catch (const PlatformError &) {
        }
    }
    // Emptied after every command, so the next tick's acknowledgement check sees only characters
    // that arrive after the last command sent.
    s.Last7.clear();
}

void eeprom::SendPageAddress(int address) {
    // The wire carries two address bytes: an address past 0xFFFF goes on
    // from 0 again rather than failing in the middle of a page.
    const int wire = address & 0xFFFF;
    SendEECommand(QStringLiteral("S106"));
    SendEECommand(QStringLiteral("L2"));
    SendEECommand(QStringLiteral("WS02"));
    // The high byte goes first, then the low byte: address 32 goes out as byte 0, then byte 32,
    // each through hex2.
    SendEECommand(QStringLiteral("WS") + hex2(wire / 256));
    SendEECommand(QStringLiteral("WS") + hex2(wire % 256));
    IsmState &s = ism();
    // The step to return to after the page: ProgramPoll after a full page, ProgramEnd after the
    // rest page. pageBytes restores it.
    ReturnState = s.CommState;
    s.CommState.advance(this, PageBytes);
    // Here ByteIdx is the 1-based digit position in PageData; it moves on by two for each byte.
    ByteIdx = 1;
}

// ---- Starting and ending

void eeprom::warn(const QString &text) {
    ism().messages->MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

bool eeprom::startOperation(int firstStep) {
    IsmState &s = ism();
    // With no open port, or a claim held by another owner, the user is warned and CommState is
    // left as it is.
    if (!s.MSComm1 || !s.MSComm1->PortOpen()) {
        warn(linktext::loadboardNotConnected());
        return false;
    }
    if (!s.CommState.take(this, firstStep)) {
        warn(kBusy);
        return false;
    }
    return true;
}

// Stopping first means the first tick comes a whole interval after now, whatever remained of an
// earlier count.
void eeprom::restartTimer(int intervalMs) {
    EEprog_timer->stop();
    EEprog_timer->setInterval(intervalMs);
    EEprog_timer->start();
}

void eeprom::startProgress(int maximum) {
    // A count of 0 (an empty buffer) leaves no range from 1: the bar stays
    // empty then.
    if (maximum >= 1)
        ProgressBar1->setRange(1, maximum);
    else
        ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(ProgressBar1->minimum());
    ProgressBar1->show();
}

void eeprom::showRunning() {
    // While an operation runs, only Stop can be used.
    for (CommandButton *b : {loadeefile, Prog, Read, SaveEEFile, Verify, Command1})
        b->setEnabled(false);
    StopButton->show();
}

void eeprom::enableButtons() {
    // All six buttons come on, Program, Verify and Save included, whatever the buffer holds.
    for (CommandButton *b : {Prog, loadeefile, Read, SaveEEFile, Verify, Command1})
        b->setEnabled(true);
}

void eeprom::finish() {
    enableButtons();
    EEprog_timer->stop();
    // Step 0 is where every completed, failed or stopped operation leaves CommState.
    ism().CommState.advance(this, 0);
    ProgressBar1->hide();
    StopButton->hide();
}

void eeprom::failOperation() {
    finish();
    ism().messages->MsgBox(QStringLiteral("Operation not completed! Please try again!"),
                           MsgButtons::OK, MsgIcon::Information,
                           QStringLiteral("Communication Error"));
}

void eeprom::Command1_Click() {
    // After S106, Update takes three ticks: the status request, the status read, then UpdateEnd,
    // which stops the timer.
    if (!startOperation(UpdatePoll))
        return;
    SendEECommand(QStringLiteral("S106"));
    // The count starts after the command: the first tick comes a whole
    // interval after it.
    restartTimer(50);
    StatusMsg->setText(QStringLiteral("Reading"));
}

void eeprom::Prog_Click() {
    if (!startOperation(ProgramPoll))
        return;
    SendEECommand(QStringLiteral("H2"));
    StatusMsg->setText(QStringLiteral("Status read "));
    restartTimer(40);
    // ProgPos is the 1-based digit position of the next page in EEprogData.
    ProgPos = 1;
    PageNo = 1;
    EEprogData = eepromDataDigits(editorText());
    // 70 digits give BlockCount 2 full pages and RestLen 6. The rest goes out after the last full
    // page as a 3-byte page at address 32.
    BlockCount = int(EEprogData.size() / kPageDigits);
    RestLen = int(EEprogData.size() % kPageDigits);
    PageLen = kPageDigits;
    // The bar counts full pages, so a buffer shorter than one page leaves it empty.
    startProgress(BlockCount);
    showRunning();
}

void eeprom::startReadingFromAddressZero() {
    // H2 comes first, then the read command and the two address bytes 00 00, so reading starts at
    // address 0. Each later RS then yields one byte.
    SendEECommand(QStringLiteral("H2"));
    ReadData.clear();
    SendEECommand(QStringLiteral("L2"));
    SendEECommand(QStringLiteral("WS03"));
    SendEECommand(QStringLiteral("WS00"));
    SendEECommand(QStringLiteral("WS00"));
    // The count starts after the commands (see Update).
    restartTimer(35);
    // Here ByteIdx counts the bytes read, starting at 1; the ReadRequest step ends once ByteIdx
    // passes the count.
    ByteIdx = 1;
}

void eeprom::Verify_Click() {
    if (!startOperation(VerifyRequest))
        return;
    startReadingFromAddressZero();
    EEprogData = eepromDataDigits(editorText());
    // The bytes to read are half the digits, rounded half to even: 33 digits give 16 and 35 give
    // 18. An odd last digit therefore always shows as a difference in the report.
    BlockCount = int(roundHalfEven(EEprogData.size() / 2.0));
    startProgress(BlockCount);
    showRunning();
}

void eeprom::Read_Click() {
    if (!startOperation(ReadRequest))
        return;
    startReadingFromAddressZero();
    // A Read always fetches the whole 1024 bytes at two ticks each, about 72 seconds at 35 ms.
    startProgress(kEepromBytes);
    showRunning();
}

void eeprom::StopButton_Click() {
    IsmState &s = ism();
    // Only the running operation stops, and only once: a second press before
    // the next tick keeps the step that the first one interrupted.
    if (!s.CommState.heldBy(this) || s.CommState == Stopping || s.CommState == StopEnd)
        return;
    StatusMsg->setText(QStringLiteral("Stopped"));
    // Kept so the Stopping step can recognise a stopped Read and put its partial data in the
    // editor.
    ReturnState = s.CommState;
    s.CommState.advance(this, Stopping);
}

// ---- The steps

void eeprom::EEprog_timer_Timer() {
    IsmState &s = ism();
    // Another owner, or a claim that has ended: the timer stops without touching CommState.
    if (!s.CommState.heldBy(this)) {
        EEprog_timer->stop();
        return;
    }
    // Every step first needs the acknowledgement prompt as the last seven characters received
    // since the last command. The first miss only marks AckMissing and takes no step. The next
    // tick then fails the operation, whether the prompt has come or not.
    const LinkState &tails = s.tailsNow();
    if (tails.Last7 != tails.Last7OK) {
        if (s.CommState != AckMissing) {
            StatusMsg->setText(QStringLiteral("LB comm. error"));
            s.CommState.advance(this, AckMissing);
        } else {
            failOperation();
        }
        return;
    }

    switch (int(s.CommState)) {
    case ProgramPoll:
    case UpdatePoll:
        SendEECommand(QStringLiteral("L2"));
        SendEECommand(QStringLiteral("WS05"));
        SendEECommand(QStringLiteral("RS"));
        // The status request is L2, WS05, RS; the next tick reads the answer's byte from Last15.
        s.CommState.advance(this, s.CommState == ProgramPoll ? ProgramStatus : UpdateStatus);
        break;
    case ProgramStatus:
        programStatus(tails.Last15);
        break;
    case PageBytes:
        pageBytes();
        break;
    case UpdateStatus: {
        SendEECommand(QStringLiteral("H2"));
        // Status 0 shows Not present; otherwise bit 0 decides, so 0x03 shows busy and 0x02 shows
        // ready.
        const int status = eepromStatusByte(tails.Last15);
        const QString text = eepromStatusText(status);
        if (status == 0)
            StatusMsg->setText(QStringLiteral("Not present ") + text);
        else if (status & 1)
            StatusMsg->setText(QStringLiteral("busy ") + text);
        else
            StatusMsg->setText(QStringLiteral("ready ") + text);
        s.CommState.advance(this, UpdateEnd);
        break;
    }
    case VerifyRequest:
    case ReadRequest: {
        const bool verify = s.CommState == VerifyRequest;
        const int count = verify ? BlockCount : kEepromBytes;
        // Once ByteIdx is past the count, every byte is in and the end step and H2 follow.
        // Otherwise RS asks for the next byte, which the next tick collects.
        if (ByteIdx > count) {
            StatusMsg->setText(verify ? QStringLiteral("Verify end") : QStringLiteral("Read end"));
            s.CommState.advance(this, verify ? VerifyEnd : ReadEnd);
            SendEECommand(QStringLiteral("H2"));
        } else {
            SendEECommand(QStringLiteral("RS"));
            s.CommState.advance(this, verify ? VerifyCollect : ReadCollect);
            ProgressBar1->setValue(ByteIdx);
            StatusMsg->setText(verify ? QStringLiteral("Verifying") : QStringLiteral("Reading"));
        }
        break;
    }
    case VerifyCollect:
    case ReadCollect:
        // The same two tail positions that eepromStatusByte reads, taken as text with non-hex
        // characters included.
        ReadData += tails.Last15.mid(5, 2);
        ++ByteIdx;
        s.CommState.advance(this, s.CommState == VerifyCollect ? VerifyRequest : ReadRequest);
        break;
    // Reached after the last full page, or after the rest page when pageBytes returns to this
    // step.
    case ProgramEnd:
        finish();
        s.messages->MsgBox(
            QStringLiteral("Buffer content successfully programmed into the EEPROM."),
            MsgButtons::OK, MsgIcon::Information, QStringLiteral("End of Programming"));
        break;
    case VerifyEnd:
        finish();
        verifyEnd();
        break;
    case ReadEnd:
        finish();
        // The read data replaces the editor text, laid out by eepromBufferText.
        fillBuffer();
        s.messages->MsgBox(QStringLiteral("EEPROM content readed into buffer."), MsgButtons::OK,
                           MsgIcon::Information, QStringLiteral("Read end"));
        break;
    case AckMissing:
        // The prompt came one tick late: the step it belonged to was not
        // taken, so the operation cannot go on; it ends as after a second
        // missing prompt.
        failOperation();
        break;
    case Stopping:
        // The chip select goes high first. The warning comes on the StopEnd tick, once the check
        // has found H2 acknowledged.
        SendEECommand(QStringLiteral("H2"));
        s.CommState.advance(this, StopEnd);
        ProgressBar1->hide();
        StopButton->hide();
        enableButtons();
        // A stopped Read puts the bytes collected so far in the editor; a stopped Verify or
        // Program leaves the editor as it is.
        if (ReturnState == ReadRequest || ReturnState == ReadCollect)
            fillBuffer();
        break;
    case StopEnd:
        EEprog_timer->stop();
        s.CommState.advance(this, 0);
        warn(QStringLiteral("Warning!") + CRLF + QStringLiteral("Progress is not finished!") +
             CRLF + QStringLiteral("EEPROM and buffer data inconsistent!"));
        break;
    case UpdateEnd:
        EEprog_timer->stop();
        s.CommState.advance(this, 0);
        break;
    default:
        break;
    }
}

void eeprom::programStatus(const QString &last15) {
    IsmState &s = ism();
    SendEECommand(QStringLiteral("H2"));
    const int status = eepromStatusByte(last15);
    const QString text = eepromStatusText(status);
    // While the chip is busy, the poll goes round again until bit 0 clears; every page waits for
    // this.
    if (status & 1) {
        StatusMsg->setText(QStringLiteral("Busy ") + text);
        s.CommState.advance(this, ProgramPoll);
        return;
    }
    StatusMsg->setText(QStringLiteral("Programming "));
    s.CommState.advance(this, ProgramPoll);
    // Full pages go first. Each one sends its address, pageBytes then sends its 16 bytes one per
    // tick, and the status poll runs again before the next page.
    if (PageNo <= BlockCount) {
        // ProgPos is 1-based, hence the minus one for mid.
        PageData = EEprogData.mid(ProgPos - 1, kPageDigits);
        ProgPos += kPageDigits;
        ProgressBar1->setValue(PageNo);
        SendPageAddress((PageNo - 1) * kPageBytes);
        ++PageNo;
        return;
    }
    // With all full pages sent, ProgramEnd becomes the step to return to, so the rest page, if
    // any, goes out before the end.
    StatusMsg->setText(QStringLiteral("Program end") + text);
    s.CommState.advance(this, ProgramEnd);
    if (RestLen != 0) {
        PageData = EEprogData.mid(ProgPos - 1, RestLen);
        PageLen = RestLen;
        SendPageAddress((PageNo - 1) * kPageBytes);
    }
}

void eeprom::pageBytes() {
    // One byte per tick, as WS plus two digits. Past PageLen the chip select goes high and the
    // saved step resumes.
    if (ByteIdx > PageLen) {
        SendEECommand(QStringLiteral("H2"));
        ism().CommState.advance(this, ReturnState);
        return;
    }
    SendEECommand(QStringLiteral("WS") + PageData.mid(ByteIdx - 1, 2));
    ByteIdx += 2;
}

void eeprom::verifyEnd() {
    // Compares the editor as it stands at the end, not as it stood when Verify began.
    EEprogData = eepromDataDigits(editorText());
    const QString report = eepromVerifyReport(EEprogData, ReadData);
    if (report.isEmpty())
        ism().messages->MsgBox(QStringLiteral("Buffer and EEPROM contents are identical."),
                               MsgButtons::OK, MsgIcon::Information,
                               QStringLiteral("Verify Successful"));
    else
        ism().messages->MsgBox(report, MsgButtons::OK, MsgIcon::Information,
                               QStringLiteral("Verify failed"));
}

void eeprom::fillBuffer() {
    setEditorText(eepromBufferText(ReadData));
}

// ---- Editor and sizing

QString eeprom::editorText() const {
    return WorkSheet->Text();
}

void eeprom::setEditorText(const QString &text) {
    WorkSheet->replaceText(text);
}

void eeprom::setEditorSize(int width, int height) {
    // Remembered so that EditorWindow_Click can widen the window to fit the editor.
    m_editorWidth = width;
    m_editorHeight = height;
    // The editor's left edge and top stay fixed; only its size changes.
    placeTwips(WorkSheet, 3120, 360, width, height);
}

// The window's outer size in twips: the kept value while the frame still
// has it, else what the user dragged it to.
int eeprom::currentWidth() const {
    return twipsToPixels(Width()) == frame()->width() ? Width() : pixelsToTwips(frame()->width());
}

int eeprom::currentHeight() const {
    return twipsToPixels(Height()) == frame()->height() ? Height()
                                                        : pixelsToTwips(frame()->height());
}

void eeprom::EditorWindow_Click() {
    if (!WorkSheet->isHidden()) {
        WorkSheet->hide();
        // Hiding the editor narrows the window. Showing it widens the window to the remembered
        // editor width plus 3200, so 11750 gives 14950.
        setWidth(kNarrowWidth);
    } else {
        WorkSheet->show();
        setWidth(m_editorWidth + kEditorLeftSpace);
    }
}

void eeprom::Form_Resize() {
    // setHeight and setWidth below resize the window again; the flag stops that nested call from
    // doing the work twice.
    if (m_inResize)
        return;
    m_inResize = true;
    if (pixelsToTwips(height()) < kMinHeight)
        setHeight(kMinHeight);
    const int clientWidth = pixelsToTwips(width());
    // With the editor hidden the narrow width is the floor; with it shown the floor is 4000.
    if (WorkSheet->isHidden()) {
        if (clientWidth < kNarrowWidth)
            setWidth(kNarrowWidth);
    } else {
        if (clientWidth < kMinEditorClientWidth)
            setWidth(kMinEditorClientWidth);
        // The editor fills the space that is left: a window 15000 wide and 8000 high gives an
        // editor 11800 by 7150.
        setEditorSize(currentWidth() - kEditorLeftSpace, currentHeight() - kEditorBottomSpace);
    }
    m_inResize = false;
}

void eeprom::resizeEvent(QResizeEvent *event) {
    ChildWindow::resizeEvent(event);
    Form_Resize();
}

void eeprom::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        ChildWindow::keyPressEvent(event);
        return;
    }
    // Enter presses the button that has the focus, else the default button.
    auto *button = qobject_cast<CommandButton *>(focusWidget());
    if (!button)
        button = loadeefile;
    // A disabled or hidden button ignores Enter.
    if (button->isEnabled() && button->isVisible())
        button->click();
}

// ---- Image files

void eeprom::noteChosenFile() {
    // A cancelled dialog leaves the pattern as its file name, and the title then keeps the last
    // file's name.
    if (m_dialog->FileName != kPattern)
        m_fileTitle = QFileInfo(m_dialog->FileName).fileName();
}

void eeprom::showFileLabels(int digitCount) {
    Label3->setCaption(eepromDataSizeText(digitCount));
    Label7->setCaption(QStringLiteral(" ") + m_fileTitle);
    Label7->adjustSize();
    for (Label *label : {Label2, Label3, Label5, Label7})
        label->show();
}

void eeprom::loadeefile_Click() {
    if (!m_dialog)
        return;
    CommonDialog &dialog = *m_dialog;
    // The dialog and the message boxes run their own loops, so the window may be gone on return;
    // nothing of it is touched then.
    Guard guard(this);
    try {
        dialog.DialogTitle = QStringLiteral("Load EEPROM File");
        dialog.Flags = kLoadFlags;
        dialog.FileName = kPattern;
        dialog.ShowOpen();
        if (!guard.alive())
            return;
        noteChosenFile();
        // A name whose extension differs from asc fails with the file-type message.
        if (dialog.Flags & CommonDialog::cdlOFNExtensionDifferent)
            throw PlatformError(kBadExtension, QStringLiteral("Incorrect extension"));
        if (dialog.FileName == kPattern)
            return;

        RecordReader reader(dialog.FileName);
        LoadedFile.clear();
        // Each line read gets CRLF appended, so the parsing below counts on CRLF line ends.
        while (!reader.atEndOfData())
            LoadedFile += reader.readLine() + CRLF;

        // The buffer is emptied before the checks, so a failed load leaves none of the old
        // content.
        EEprogData.clear();
        setEditorText({});
        if (LoadedFile.isEmpty())
            throw PlatformError(kEmptyFile, QStringLiteral("This is an empty file!"));

        // The header runs to the first comma and the two characters after
        // it (the line end of a header written by this program).
        qsizetype position = 1;
        // position is 1-based: the default header's comma is its 13th character, so position
        // becomes 15 once the CRLF is added. A file with no comma becomes all header, and its
        // empty rest then fails in eepromImageText.
        while (position < LoadedFile.size() && LoadedFile[position - 1] != ',')
            ++position;
        if (position < LoadedFile.size())
            position += 2;
        Filepreamble = LoadedFile.left(position);
        const QString rest = LoadedFile.mid(position);
        // Shown raw first: when eepromImageText throws, the editor keeps this text and the buttons
        // stay as they were.
        setEditorText(rest);
        setEditorText(eepromImageText(rest));

        // Counting throws Overflow past 32767 digits; the editor then holds the image, but this
        // load does not enable Program, Verify or Save.
        const int count = eepromDigitCount(editorText());
        showFileLabels(count);
        Prog->setEnabled(true);
        Verify->setEnabled(true);
        SaveEEFile->setEnabled(true);
    } catch (const PlatformError &error) {
        if (!guard.alive())
            return;
        if (error.number == kBadExtension)
            ism().messages->MsgBox(kBadType, MsgButtons::OK, MsgIcon::None, kOpenError);
        else
            ism().messages->MsgBox(QStringLiteral("Error occured:") +
                                       QString::number(error.number) + ',' + error.description +
                                       CRLF + QStringLiteral("Please try again!"),
                                   MsgButtons::OK, MsgIcon::None, kOpenError);
    }
}

void eeprom::writeImage(const QString &path) {
    TextFileWriter file(path);
    // The header, the editor text and a CRLF, then ETX with no line end; eepromImageText strips
    // these again on load.
    file.Write(Filepreamble + editorText() + CRLF);
    file.Write(QString(ETX));
    file.Close();
}

void eeprom::SaveEEFile_Click() {
    if (!m_dialog)
        return;
    CommonDialog &dialog = *m_dialog;
    Guard guard(this);
    try {
        dialog.DialogTitle = QStringLiteral("Save EEPROM File");
        QString path;
        for (;;) {
            // FileName and Flags are set again each round, because the dialog's return leaves the
            // chosen name and its result flags in them.
            dialog.FileName = kPattern;
            dialog.Flags = kSaveFlags;
            dialog.ShowSave();
            if (!guard.alive())
                return;
            noteChosenFile();
            path = dialog.FileName;
            if (dialog.Flags & CommonDialog::cdlOFNExtensionDifferent)
                throw PlatformError(kBadExtension, QStringLiteral("Incorrect extension"));
            // A cancel leaves the pattern, which ends in .asc, so the loop ends and nothing is
            // written; the labels below are still refreshed.
            if (path.endsWith(kAscEnding))
                break;
            // The dialog took "ASC" in another case as the right extension;
            // the file still gets the lower-case ending, and the dialog did
            // not ask about that name.
            path += kAscEnding;
            if (!fileExists(path))
                break;
            const MsgResult answer =
                ism().messages->MsgBox(QStringLiteral("File already exist:") + path + CRLF +
                                           QStringLiteral("Do you want to replace it?"),
                                       MsgButtons::YesNo, MsgIcon::None, kSaveError);
            if (!guard.alive())
                return;
            // No shows the dialog again.
            if (answer == MsgResult::Yes)
                break;
        }
        if (path != kPattern)
            writeImage(path);
        const int count = eepromDigitCount(editorText());
        showFileLabels(count);
        Verify->setEnabled(true);
    } catch (const PlatformError &error) {
        if (!guard.alive())
            return;
        if (error.number == kBadExtension)
            ism().messages->MsgBox(kBadType, MsgButtons::OK, MsgIcon::None, kOpenError);
        else
            ism().messages->MsgBox(QStringLiteral("Error occured:") +
                                       QString::number(error.number) + ',' + error.description +
                                       CRLF + QStringLiteral("Please try again"),
                                   MsgButtons::OK, MsgIcon::None, kSaveError);
    }
}

} // namespace corvina
