/*
 * Implements the ZA61 test-mode window. Each settings change sums a base, the delta-sigma offset,
 * the fixed 32, the mode offset and the hand-set state into TestwData, shows it in Test0w and
 * raises the "modified" marker; Send Command writes Test0w's text as an SW command and clears the
 * marker. Read State drives an eight-step timer that alternates ri requests with SW words whose
 * low bits count 0 to 3, and builds the state from one receive-tail digit per bit. Link problems
 * are written to the ZA61 panel's status line.
 */
#include "panels/transmitter/nell_v2_test.h"

#include "link/link_texts.h"
#include "panels/control_word/control_word_panel.h"
#include "platform/controls/controls.h"
#include "platform/message_boxes.h"
#include "platform/numbers.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <algorithm>
#include <iterator>

namespace corvina {

namespace {

constexpr std::int32_t kTestWordBase = 0xD000;
// The state read's step interval.
constexpr int kReadStepMs = 200;
// The tail position of the state bit, counted from the end of the tail.
constexpr int kReadFromEnd = 9;

// What each step of the state read shows, reads and writes. A step that
// reads adds the digit at the read position times its weight to the state;
// a step that sends writes the next word (the state bits counting up).
struct ReadStepRow {
    // A non-null text is written into GearboxValue after the step's read; the empty text marks the
    // step that shows the result.
    const char *shows; // nullptr: GearboxValue unchanged; "" the result
    // The value this step's digit is multiplied by; 1 restarts the sum.
    int weight;        // 0: nothing read
    // Asks the chip with "ri" so that the next step can read the answer.
    bool sendsRi;
    // Sends TestwData + 1, which moves the state-bit number up by one.
    bool sendsNextWord;
};
// Odd steps ask, and each even step reads the answer to the ask before it and then sends the next
// word. Trace with the digits 1, 0, 1, 1 at steps 2, 4, 6 and 8: 1 + 0 + 4 + 8 = 13 is shown at
// step 8, eight 200 ms ticks after the click.
constexpr ReadStepRow kReadSteps[] = {
    {nullptr, 0, true, false}, // 1
    {"...", 1, false, true},   // 2
    {nullptr, 0, true, false}, // 3
    {"..", 2, false, true},    // 4
    {nullptr, 0, true, false}, // 5
    {".", 4, false, true},     // 6
    {nullptr, 0, true, false}, // 7
    {"", 8, false, false},     // 8: the result, and the read ends
};
// ReadStep runs from 1 to this count while a read is active, and 0 means idle, so SRtimeout_Timer
// ignores ticks outside 1 to 8.
constexpr int kLastReadStep = int(std::size(kReadSteps));

} // namespace

NellV2test::NellV2test(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("NellV2test"), parent) {
    setCaption(QStringLiteral("ZA61 Transmitter Test Mode"));
    setBorder(Border::FixedSingle, false, false);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    setLeft(45);
    setTop(330);
    setWidth(4335);
    setHeight(4350);
    buildLayout();
    connectHandlers();
}

NellV2test::~NellV2test() = default;

void NellV2test::buildLayout() {
    Frame1 = new Frame(QStringLiteral("Antenna Tuning"), this, QStringLiteral("Frame1"));
    placeTwips(Frame1, 120, 120, 3975, 1695);
    Auto = new OptionButton(QStringLiteral("Auto"), Frame1, QStringLiteral("Auto"));
    placeTwips(Auto, 240, 300, 900, 255);
    Auto->setValue(true);
    ReadGearbox =
        new CommandButton(QStringLiteral("Read State"), Frame1, QStringLiteral("ReadGearbox"));
    placeTwips(ReadGearbox, 1200, 270, 1335, 315);
    GearboxValue = new TextBox(Frame1, QStringLiteral("GearboxValue"));
    placeTwips(GearboxValue, 2640, 270, 1095, 315);
    GearboxValue->setText(QStringLiteral("---"));
    Manual = new OptionButton(QStringLiteral("Manual"), Frame1, QStringLiteral("Manual"));
    placeTwips(Manual, 240, 780, 900, 255);
    Label3 = new Label(QStringLiteral("Set State:"), Frame1, QStringLiteral("Label3"));
    placeTwips(Label3, 1200, 810, 900, 255);
    GearBoxData = new TextBox(Frame1, QStringLiteral("GearBoxData"));
    placeTwips(GearBoxData, 2160, 780, 495, 315);
    GearBoxData->setText(QStringLiteral("7"));
    GearBoxData->setEnabled(false);
    GearBoxScroll = new ScrollBar(Qt::Horizontal, Frame1, QStringLiteral("GearBoxScroll"));
    placeTwips(GearBoxScroll, 240, 1260, 3495, 255);
    // A range of 0 to 15 keeps a scrolled state within the four bits that the read-back assembles.
    GearBoxScroll->setRange(0, 15);
    GearBoxScroll->setPageStep(1);
    GearBoxScroll->setValue(7);

    Frame2 = new Frame(QStringLiteral("FSK Modulator"), this, QStringLiteral("Frame2"));
    placeTwips(Frame2, 120, 1920, 3975, 615);
    DSen = new CheckBox(QStringLiteral("Enable Delta Sigma modulation"), Frame2,
                        QStringLiteral("DSen"));
    placeTwips(DSen, 240, 270, 3495, 255);
    DSen->setValue(1);

    Label4 = new Label(QStringLiteral("Test Command:"), this, QStringLiteral("Label4"));
    placeTwips(Label4, 120, 2700, 1215, 255);
    Test0w = new TextBox(this, QStringLiteral("Test0w"));
    placeTwips(Test0w, 1380, 2670, 855, 315);
    Update = new CommandButton(QStringLiteral("Send Command"), this, QStringLiteral("Update"));
    placeTwips(Update, 2400, 2640, 1695, 375);
    LabelUpdate =
        new Label(QStringLiteral("Test Commad modified!"), this, QStringLiteral("LabelUpdate"));
    LabelUpdate->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    placeTwips(LabelUpdate, 120, 3120, 3975, 255);

    SRtimeout = new WindowTimer(this, QStringLiteral("SRtimeout"), 0);
}

void NellV2test::connectHandlers() {
    connect(Auto, &OptionButton::Click, this, &NellV2test::ModeClick);
    connect(Manual, &OptionButton::Click, this, &NellV2test::ModeClick);
    connect(DSen, &CheckBox::Click, this, &NellV2test::DSen_Click);
    connect(GearBoxData, &TextBox::KeyPress, this, &NellV2test::GearBoxData_KeyPress);
    connect(GearBoxData, &TextBox::LostFocus, this, &NellV2test::GearBoxData_LostFocus);
    connect(GearBoxScroll, &ScrollBar::Change, this, &NellV2test::GearBoxScroll_Change);
    connect(Update, &CommandButton::Click, this, &NellV2test::Update_Click);
    connect(ReadGearbox, &CommandButton::Click, this, &NellV2test::ReadGearbox_Click);
    connect(SRtimeout, &WindowTimer::Timer, this, &NellV2test::SRtimeout_Timer);
}

// GBdata is taken from the box's text rather than reset. With the start text 7 in Auto mode, the
// word ModeClick computes is 0xD000 + 0 + 32 + 0 + 7 = 0xD027.
void NellV2test::Form_Load() {
    ism().NellV2testOn = true;
    dsoff = 0;
    DSen->setValue(1);
    d4 = 0;
    Auto->setValue(true);
    Manual->setValue(false);
    d5 = 32;
    GBdata = toInt32(Val(GearBoxData->Text()));
    ModeClick();
}

void NellV2test::Form_Unload() {
    ism().NellV2testOn = false;
    // A read in progress ends with the window.
    SRtimeout->stop();
    ReadStep = 0;
}

void NellV2test::recomputeTestWord() {
    // Example: Manual mode with delta-sigma off and state 5 gives 0xD000 + 128 + 32 + 16 + 5 =
    // 0xD0B5.
    TestwData = kTestWordBase + dsoff + d5 + d4 + GBdata;
    Test0w->setText(hexText(TestwData));
    LabelUpdate->show();
}

void NellV2test::ModeClick() {
    const bool automatic = Auto->Value();
    // Auto (d4 0) enables only the read-back controls, and Manual (d4 16) enables only the
    // hand-set state.
    d4 = automatic ? 0 : 16;
    ReadGearbox->setEnabled(automatic);
    GearboxValue->setEnabled(automatic);
    GearBoxScroll->setEnabled(!automatic);
    GearBoxData->setEnabled(!automatic);
    Label3->setEnabled(!automatic);
    recomputeTestWord();
}

void NellV2test::DSen_Click() {
    // Only the value 1 counts as ticked; any other value adds 128.
    dsoff = DSen->Value() == 1 ? 0 : 128;
    recomputeTestWord();
}

void NellV2test::GearBoxData_KeyPress(int &keyAscii) {
    // 13 is the Enter key's character code.
    if (keyAscii == 13)
        enterState();
}

void NellV2test::GearBoxData_LostFocus() {
    enterState();
}

void NellV2test::enterState() {
    // The guard records whether this window still exists after writeZa61Status, because every
    // later step touches this window's controls.
    Guard guard(this);
    GBdata = toInt32(Val(GearBoxData->Text()));
    // Loading the ZA61 panel may run other handlers.
    writeZa61Status(QStringLiteral(" "));
    if (!guard.alive())
        return;
    // Entries outside 0 to 15 are pulled to the nearer end and written back, so 20 becomes 15 and
    // -3 becomes 0.
    GBdata = std::clamp(GBdata, 0, 15);
    GearBoxData->setText(QString::number(GBdata));
    GearBoxScroll->setValue(GBdata);
    recomputeTestWord();
}

void NellV2test::GearBoxScroll_Change() {
    // The scroll range is already 0 to 15, so no clamp is needed on this path.
    GearBoxData->setText(QString::number(GearBoxScroll->Value()));
    GBdata = GearBoxScroll->Value();
    recomputeTestWord();
}

void NellV2test::writeZa61Status(const QString &text) {
    if (!ism().ops)
        return;
    // The main window's load of a window that is not loaded creates it
    // without showing it: no toolbar button, no window flag.
    auto *panel = qobject_cast<ControlWordPanel *>(ism().ops->loadWindow(QStringLiteral("NellV2")));
    // With no panel or no status line, the note is dropped.
    if (panel && panel->Statusline)
        panel->Statusline->setText(text);
}

void NellV2test::reportClosedPort() {
    // The same survival check as in enterState: the warning is shown only while this window still
    // exists after the ZA61 panel load.
    Guard guard(this);
    writeZa61Status(linktext::communicationFault());
    if (!guard.alive() || !ism().messages)
        return;
    ism().messages->MsgBox(linktext::controlWordsNotUpdated(), MsgButtons::OK,
                           MsgIcon::Exclamation);
}

bool NellV2test::sendCommand(const QString &text) {
    try {
        // Output failures arrive as PlatformError and become false, and each caller decides
        // whether to report them.
        ism().MSComm1->Output(text);
        return true;
    } catch (const PlatformError &) {
        return false;
    }
}

bool NellV2test::SendControlWord(const QString &wordText) {
    return sendCommand(QStringLiteral("SW") + wordText + QStringLiteral("\r\n"));
}

void NellV2test::Update_Click() {
    if (!ism().MSComm1->PortOpen()) {
        reportClosedPort();
        return;
    }
    // The box's text goes out as it stands, also a text typed into it. A
    // port that fails on the way reports like a closed one and the marker
    // stays.
    if (!SendControlWord(Test0w->Text())) {
        reportClosedPort();
        return;
    }
    LabelUpdate->hide();
}

void NellV2test::ReadGearbox_Click() {
    if (!ism().MSComm1->PortOpen()) {
        reportClosedPort();
        return;
    }
    GearboxValue->setText(QStringLiteral("...."));
    SRtimeout->stop();
    SRtimeout->setInterval(kReadStepMs);
    ReadStep = 1;
    // The first tick comes kReadStepMs after start(), so the first ri follows these two writes by
    // 200 ms.
    sendCommand(QStringLiteral("SWD200\r\n"));
    // The state bits start at 0; each bit is read with the low bits equal
    // to its number.
    TestwData = kTestWordBase + dsoff + d5 + d4;
    SendControlWord(hexText(TestwData));
    SRtimeout->start();
    LabelUpdate->hide();
}

int NellV2test::tailDigit(const QString &tail) {
    if (tail.isEmpty())
        return 0;
    // Example: a 15-character tail gives index 6 and a 5-character tail gives index 0. Only an
    // ASCII digit counts; any other character reads as 0.
    const QChar c = tail.size() >= kReadFromEnd ? tail.at(tail.size() - kReadFromEnd) : tail.at(0);
    return c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : 0;
}

void NellV2test::SRtimeout_Timer() {
    // Also covers the window's unload, which sets ReadStep to 0 while a tick may still be queued.
    if (ReadStep < 1 || ReadStep > kLastReadStep)
        return;
    const QString &tail = ism().tailsNow().Last15;
    const ReadStepRow &step = kReadSteps[ReadStep - 1];
    // Weight 1 assigns rather than adds, so the first read step clears what a previous read left
    // in GearState.
    if (step.weight == 1)
        GearState = tailDigit(tail);
    else if (step.weight > 1)
        GearState += step.weight * tailDigit(tail);
    // The last step reads, shows the sum and stops; it neither asks again nor sends a word.
    if (ReadStep == kLastReadStep) {
        GearboxValue->setText(QString::number(GearState));
        SRtimeout->stop();
        ReadStep = 0;
        return;
    }
    if (step.shows)
        GearboxValue->setText(QString::fromLatin1(step.shows));
    if (step.sendsRi)
        sendCommand(QStringLiteral("ri\r\n"));
    if (step.sendsNextWord) {
        // Steps the low state bits from 0 to 1 after step 2, from 1 to 2 after step 4 and from 2
        // to 3 after step 6.
        TestwData += 1;
        SendControlWord(hexText(TestwData));
    }
    ++ReadStep;
}

} // namespace corvina
