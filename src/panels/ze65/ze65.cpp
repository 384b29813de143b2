/*
 * Builds the ZE65 register panel and adapts the shared register panel to its two register pages.
 * panelParams gives the base class the defaults, the send-all order and the read settings before
 * the window exists, and the constructor then builds the header, tabs, frames and field groups.
 * While page 1 is shown, pageOneShown is true: the label refresh and the voltage frame's send
 * button treat columns 5 and 6 as the page-1 registers and show them in columns 32 and 33.
 * ReadRssiRegister polls the RSSI value on its own and files it where a full read would put
 * register 0x14.
 */
#include "panels/ze65/ze65.h"

#include "link/link_texts.h"
#include "panels/register/synthesizer_fields.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <QTabWidget>

#include <algorithm>
#include <array>

namespace corvina {

namespace {

// Page-0 registers 0x00 to 0x1F, then the page-1 registers 0x05 and 0x06
// (columns 32 and 33).
constexpr int kColumns = 34;
// Indexed by column: panelParams pairs column i with entry i, so register 0x13 (column 19) starts
// at 0x0C. The array size makes a 35th value a compile error, while a missing value would be
// zero-filled.
constexpr std::array<int, kColumns> kDefaults{0x2F, 0x24, 0x03, 0x07, 0x1F, 0xC6, 0x6B, 0x22, 0x1E,
                                              0x77, 0x2F, 0x19, 0x0F, 0x00, 0x01, 0x00, 0xA3, 0x38,
                                              0x18, 0x0C, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x72,
                                              0x3C, 0x00, 0x00, 0x40, 0x00, 0xB1, 0x16};

// Register 0x13 goes out only through its own send button.
constexpr int kNotInSendAll = 0x13;

// Pause after each register of a group send.
constexpr double kGroupWait = 0.05;

// The frame rows below name tabs 1 to 7; tab 0 gets its controls from buildMainMenu instead.
constexpr std::array<TabRow, 8> kTabs{{{"Main Menu"},
                                       {"Main CFG Register"},
                                       {"IRQ CFG Register"},
                                       {"RX CFG Register"},
                                       {"SYN CFG Register"},
                                       {"TX CFG Register"},
                                       {"OSC CFG Register"},
                                       {"PKT CFG Register"}}};

// One frame per row. The last row is the voltage frame of the page-1
// registers (columns 32 and 33), shown one above the other.
constexpr std::array<FrameRow, 29> kFrames{{
    {0x00, 1, "fraMCFG_Config0", "Config 0 (addr: 0x00)", 1},
    {0x01, 1, "fraMCFG_Config1", "Config 1 (addr:0x01)", 1},
    {0x02, 1, "fraMCFG_Config2", "Config 2 (addr:0x02)", 1},
    {0x03, 1, "fraMCFG_Config3", "Config 3 (addr:0x03)", 1},
    {0x05, 1, "fraMCFG_Config12", "Config 5 (addr:0x05)", 1},
    {0x06, 3, "fraMCFG_Config6To8", "Config 6-8 (addr:0x06 - 0x08)", 1},
    {0x09, 3, "fraMCFG_Config9To11", "Config 9-11 (addr:0x09 - 0x0B)", 1},
    {0x0C, 1, "fraMCFG_Config5", "Config 12 (addr:0x12)", 1},
    {0x13, 1, "fraMCFG_Config4", "RXConfig 19 (addr:0x13)", 1},
    {0x0D, 1, "fraIRQCFG_Config0", "IRQConfig 0 (addr:0x0D)", 2},
    {0x0E, 1, "fraIRQCFG_Config1", "IRQConfig 1 (addr:0x0E)", 2},
    {0x0F, 1, "fraIRQCFG_Config2", "IRQConfig 2 (addr:0x0F)", 2},
    {0x04, 1, "fraRXCFG_Config3", "RXConfig 4 (addr:0x04)", 3},
    {0x10, 1, "fraRXCFG_Config0", "RXConfig 0 (addr:0x10)", 3},
    {0x11, 1, "fraRXCFG_Config1", "RXConfig 1 (addr:0x11)", 3},
    {0x12, 1, "fraRXCFG_Config2", "RXConfig 2 (addr:0x12)", 3},
    {0x14, 1, "fraRXCFG_Config4", "RXConfig 4 (addr:0x14)", 3},
    {0x15, 1, "fraRXCFG_Config5", "RXConfig 5 (addr:0x15)", 3},
    {0x16, 1, "fraSYNCFG_Config0", "SYNConfig 0 (addr:0x16)", 4},
    {0x17, 1, "fraSYNCFG_Config1", "SYNConfig 1 (addr:0x17)", 4},
    {0x18, 1, "fraSYNCFG_Config2", "SYNConfig 2 (addr:0x18)", 4},
    {0x19, 1, "fraSYNCFG_Config3", "SYNConfig 3 (addr:0x19)", 4},
    {0x1A, 1, "fraTXCFG_Config", "TXConfig (addr:0x1A)", 5},
    {0x1B, 1, "fraOSCCFG_Config", "OSCConfig (addr:0x1B)", 6},
    {0x1C, 1, "fraPKTCFG_Config0", "PKTConfig 0 (addr:0x1C)", 7},
    {0x1D, 1, "fraPKTCFG_Config1", "PKTConfig 1 (addr:0x1D)", 7},
    {0x1E, 1, "fraPKTCFG_Config2", "PKTConfig 2 (addr:0x1E)", 7},
    {0x1F, 1, "fraPKTCFG_Config3", "PKTConfig 3 (addr:0x1F)", 7},
    {32, 2, "EOL_Config", "Voltage Config (addr:0x05) Page 1", 7, true,
     "Register Bits 0x0%1 Page 1", 5},
}};

// The header strip with the artwork; the tabs take the client area below.
constexpr int kTabTop = 1200;

} // namespace

// Page0Backup gets as many columns as the image, although only columns 5 and 6 are used.
ZE65Object::ZE65Object() : RegisterPanelObject(kColumns), Page0Backup(kColumns) {}

// Static because the constructor hands its result to the base class before the panel exists. Every
// column except 0x13 goes into the send-all order, 33 in all, including page-1 columns 32 and 33.
RegisterPanelParams ZE65::panelParams() {
    RegisterPanelParams p;
    p.registers = kColumns;
    for (int column = 0; column < kColumns; ++column)
        p.defaults.append({column, kDefaults[std::size_t(column)]});
    p.groupSends = {0x06, 0x09};
    p.groupWait = kGroupWait;
    for (int column = 0; column < kColumns; ++column)
        if (column != kNotInSendAll)
            p.sendAllOrder << column;
    p.sendAllWait = 0.06;
    p.sendAllPause = true;
    p.sendAllTrailer = QStringLiteral("\r");
    p.writeClosedText = linktext::controlCommandsNotUpdated();
    p.sendAllClosedText = linktext::controlCommandsNotUpdated();
    p.sendAllClosedIcon = MsgIcon::Exclamation;
    p.readCommand = QStringLiteral("R");
    p.readLength = 192;
    p.readLimit = 2.0;
    p.readPortErrorText = QStringLiteral("Com port error!.");
    p.baudText = QStringLiteral("115200");
    return p;
}

// Looked up by the name "ZE65", so a rebuilt window finds the same object and keeps its register
// image.
ZE65Object &ZE65::obtainObject(IsmState &ism) {
    return ism.objects.obtain<ZE65Object>(QStringLiteral("ZE65"));
}

// buildLayout runs first because it makes the tabs and frames; the field builders come after it,
// once those frames exist.
ZE65::ZE65(IsmState &ism, QWidget *parent)
    : RegisterPanel(ism, QStringLiteral("ZE65"), panelParams(), obtainObject(ism), parent) {
    setWidth(14910);
    setHeight(9450);
    buildLayout();
    buildSynthesizerFields();
    buildModemFields();
    buildIrqFields();
    buildPageFields();
}

ZE65::~ZE65() = default;

void ZE65::buildLayout() {
    buildHeader();
    PageLayout layout;
    layout.tabsName = QStringLiteral("SSTab_ZE63a");
    layout.tabs = kTabs;
    layout.frames = kFrames;
    layout.readListName = QStringLiteral("lstZE63Terminal");
    layout.readRadioName = QStringLiteral("Command5");
    // Frames whose captions, lists or check box need two columns.
    layout.wideFrames = {0x00, 0x01, 0x05, 0x0D, 0x0E, 0x15, 0x1A, 0x1B, 0x1E, 0x1F};
    buildPage(layout);
    // Only valid after buildPage, which creates the crystal box.
    txtfreq_xtal = crystalBox();
    buildMainMenu(tabPage(0));
    // Read-back displays of registers 0x0D and 0x14.
    addReadBackDisplays(registerFrame(0x0D), 2200, registerFrame(0x14));

    // The RSSI bar of the scans, over the right part of the tab area.
    ProgressBar1 = new ProgressBar(Qt::Vertical, this, QStringLiteral("ProgressBar1"));
    // Placed below the header strip and hidden; its range runs from 0 to 165.
    placeTwips(ProgressBar1, 14280, kTabTop + 600, 360, 6000);
    ProgressBar1->setRange(0, 165);
    ProgressBar1->setVisible(false);
}

// Three pictures and three white boxes, and the page-1 notice.
void ZE65::buildHeader() {
    // Each pass places a picture and a white box side by side, 4840 twips per pair: for i = 1 the
    // picture starts at 4900 and the box at 7260. Only the first picture has text.
    for (int i = 0; i < 3; ++i) {
        auto *picture = new Label(i == 0 ? QStringLiteral("ZE65") : QString(), this,
                                  QStringLiteral("Picture%1").arg(i + 1));
        picture->setFont(vbFont(QStringLiteral("Arial"), 24, true));
        picture->setAlignment(Qt::AlignCenter);
        setBackColor(picture, vb::White);
        placeTwips(picture, 60 + i * 4840, 60, 2300, 1080);
        auto *box = new Label(QString(), this, QStringLiteral("Text%1").arg(i + 3));
        setBackColor(box, vb::White);
        placeTwips(box, 2420 + i * 4840, 60, 2420, 1080);
    }
    Picture4 = new Label(QStringLiteral("Page 1 Enabled"), this, QStringLiteral("Picture4"));
    QFont notice = vbFont(QStringLiteral("Arial"), 14, true);
    notice.setItalic(true);
    Picture4->setFont(notice);
    Picture4->setStyleSheet(QStringLiteral("color: red;"));
    Picture4->setAlignment(Qt::AlignCenter);
    // Sits over the first white box (2420 to 4840 twips), hidden until page 1 is chosen.
    placeTwips(Picture4, 2480, 300, 2300, 600);
    Picture4->setVisible(false);
}

// The main menu's own buttons: the scans, the export and the RSSI reading.
void ZE65::buildMainMenu(QWidget *page) {
    // The scans and the register-values export connect these.
    struct ButtonRow {
        const char *name;
        const char *caption;
    };
    static constexpr std::array<ButtonRow, 5> kButtons{{
        {"Command1", "Start RSSI Scan"},
        {"Command2", "Stop RSSI Scan"},
        {"Command4", "Band Scan"},
        {"Command3", "MICS Band Scan"},
        {"Command7", "Save Reg's to File"},
    }};
    // Buttons stack down the page in 600-twip steps from 1000, so the fifth is at 3400. Only the
    // stop button is kept as a member; the others are reached only through their connections.
    std::array<CommandButton *, kButtons.size()> buttons{};
    for (int i = 0; i < int(kButtons.size()); ++i) {
        const ButtonRow &row = kButtons[std::size_t(i)];
        buttons[std::size_t(i)] = new CommandButton(QString::fromLatin1(row.caption), page,
                                                    QString::fromLatin1(row.name));
        placeTwips(buttons[std::size_t(i)], 6400, 1000 + i * 600, 2000, 495);
    }
    connect(buttons[0], &CommandButton::Click, this, &ZE65::RssiScan);
    Command2 = buttons[1];
    connect(Command2, &CommandButton::Click, this, &ZE65::StopRssiScan);
    connect(buttons[2], &CommandButton::Click, this, &ZE65::BandScan);
    connect(buttons[3], &CommandButton::Click, this, &ZE65::MicsBandScan);
    connect(buttons[4], &CommandButton::Click, this, &ZE65::ExportRegisterValues);
    // Shown greyed at start.
    Label12 = new Label(QStringLiteral("RSSI"), page, QStringLiteral("Label12"));
    Label12->setEnabled(false);
    placeTwips(Label12, 8600, 1060, 600, 255);
    Text2 = new TextBox(page, QStringLiteral("Text2"));
    placeTwips(Text2, 9240, 1000, 1000, 315);
}

// Defaults load before the labels refresh, and the band choice comes last so that its handler
// writes register 0x00 into the loaded image.
void ZE65::Form_Load() {
    setTop(20);
    setLeft(10);
    LoadDefaultRegisters();
    RefreshRegisterLabels();
    BitRateDivisor = 64;
    // "400 - 440 MHz"; its handler stores the band into register 0x00.
    cmbMCFG_Band->setListIndex(3);
}

// False until buildPageFields has made the list, so refreshes during construction go to the base
// class. isEnabledTo ignores a disabled window or tab above the list.
bool ZE65::pageOneShown() const {
    // The list's own state: the window or its tab may be disabled around it.
    return EOL_enable && EOL_enable->isEnabledTo(EOL_enable->parentWidget());
}

// With page 1 hidden, the base class refreshes every label as usual.
void ZE65::RefreshRegisterLabels() {
    if (!pageOneShown()) {
        RegisterPanel::RefreshRegisterLabels();
        return;
    }
    // Columns 5 and 6 hold the page-1 registers: they show in the voltage
    // frame, and the page-0 labels of 0x05 and 0x06 stay empty.
    const RegisterImage &image = registerImage();
    registerLabel(32)->setCaption(BitsToHexWord(5, image));
    registerLabel(33)->setCaption(BitsToHexWord(6, image));
    registerLabel(5)->setCaption(QString());
    registerLabel(6)->setCaption(QString());
}

// With page 1 shown, the voltage frame's button first writes registers 5 and 6, which hold the
// page-1 values, pausing kGroupWait after each. Register 6 goes out only if 5 was sent. If the
// window is destroyed during a write or a wait, the method stops; otherwise the base class then
// handles index 32 as it would any other.
void ZE65::cmdRegisterSend_Click(int index) {
    if (index == 32 && pageOneShown()) {
        Guard guard(this);
        const bool sent = WriteRegister(5);
        if (!guard.alive() || !waitAlive(kGroupWait))
            return;
        if (sent) {
            WriteRegister(6);
            if (!guard.alive() || !waitAlive(kGroupWait))
                return;
        }
    }
    RegisterPanel::cmdRegisterSend_Click(index);
}

bool ZE65::ReadRssiRegister(QStringList &records) {
    QString answer;
    // Sends "B" and expects 6 characters within the panel's read limit of 2 seconds; a failed poll
    // leaves records untouched.
    if (!polledRead(QStringLiteral("B"), 6, params().readLimit, answer))
        return false;
    // Pads the list to 32 entries so that element 0x14 exists: an empty list gets 32 empty
    // strings, and element 20 then takes the answer's first 4 characters.
    while (records.size() < 32)
        records << QString();
    records[0x14] = answer.left(4);
    return true;
}

// Passes straight through to the base class's file open, with nothing specific to ZE65.
void ZE65::OpenSettingFile63() {
    openImageFile();
}

void ZE65::SaveSettingFile63() {
    saveImageFile();
}

} // namespace corvina
