/*
 * Builds the ZE63 register panel on top of RegisterPanel. panelParams turns the default table and
 * the send, read and port settings into the parameters that the base class receives before any
 * member exists. The constructor sizes the window, then runs buildLayout, then each field group's
 * builder. The builders look up the register frames with registerFrame, so the frame table has to
 * reach buildPage in buildLayout first. Form_Load then stores the defaults, refreshes the register
 * labels and selects the first band, in that order.
 */
#include "panels/ze63/ze63.h"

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

// Register values after the default table is stored; Load then selects the
// first band, which clears bits 4:3 of register 0x00 (0x28 -> 0x20).
constexpr std::array<int, 32> kDefaults{
    0x28, 0x88, 0x03, 0x07, 0x0C, 0x0F, 0x77, 0x64, 0x32, 0x74, 0x62, 0x32, 0x18, 0x00, 0x01, 0x00,
    0xA3, 0x38, 0x18, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x70, 0xBC, 0x00, 0x00, 0x48, 0x00};

// Register 0x1E goes out only through its own send button.
constexpr int kNotInSendAll = 0x1E;

// The row order is the tab index. The fifth column of kFrames (1 to 7) refers to these rows, and
// row 0 is the main menu page that tabPage(0) returns in buildLayout.
constexpr std::array<TabRow, 8> kTabs{{
    {"Main Menu", nullptr},
    {"MCFG Register", "Send all registers"},
    {"IRQCFG Register", "Send all registers"},
    {"RXCFG Register", "Send all registers"},
    {"SYNCFG Register", nullptr},
    {"TXCFG Register", nullptr},
    {"OSCCFG Register", nullptr},
    {"PKTCFG Register", nullptr},
}};

// One frame per row; 0x04, 0x05 and 0x15 follow the modulation and data
// mode, 0x13 stays disabled.
constexpr std::array<FrameRow, 28> kFrames{{
    {0x00, 1, "fraMCFG_Config0", "Config 0 (addr: 0x00)", 1, true},
    {0x01, 1, "fraMCFG_Config1", "Config 1 (addr:0x01)", 1, true},
    {0x02, 1, "fraMCFG_Config2", "Config 2 (addr:0x02)", 1, true},
    {0x03, 1, "fraMCFG_Config3", "Config 3 (addr:0x03)", 1, true},
    {0x04, 1, "fraMCFG_Config4", "Config 4 (addr:0x04)", 1, false},
    {0x05, 1, "fraMCFG_Config5", "Config 5 (addr:0x05)", 1, false},
    {0x06, 3, "fraMCFG_Config6", "Config 6-8 (addr:0x06 - 0x08)", 1, true},
    {0x09, 3, "fraMCFG_Config9", "Config 9-11 (addr:0x09 - 0x0B)", 1, true},
    {0x0C, 1, "fraMCFG_Config12", "Config 12 (addr:0x0C)", 1, true},
    {0x0D, 1, "fraIRQCFG_Config0", "IRQConfig 0 (addr:0x0D)", 2, true},
    {0x0E, 1, "fraIRQCFG_Config1", "IRQConfig 1 (addr:0x0E)", 2, true},
    {0x0F, 1, "fraIRQCFG_Config2", "IRQConfig 2 (addr:0x0F)", 2, true},
    {0x10, 1, "fraRXCFG_Config0", "RXConfig 0 (addr:0x10)", 3, true},
    {0x11, 1, "fraRXCFG_Config1", "RXConfig 1 (addr:0x11)", 3, true},
    {0x12, 1, "fraRXCFG_Config2", "RXConfig 2 (addr:0x12)", 3, true},
    {0x13, 1, "fraRXCFG_Config3", "RXConfig 3 (addr:0x13)", 3, false},
    {0x14, 1, "fraRXCFG_Config4", "RXConfig 4 (addr:0x14)", 3, true},
    {0x15, 1, "fraRXCFG_Config5", "RXConfig 5 (addr:0x15)", 3, false},
    {0x16, 1, "fraSYNCFG_Config0", "SYNConfig 0 (addr:0x16)", 4, true},
    {0x17, 1, "fraSYNCFG_Config1", "SYNConfig 1 (addr:0x17)", 4, true},
    {0x18, 1, "fraSYNCFG_Config2", "SYNConfig 2 (addr:0x18)", 4, true},
    {0x19, 1, "fraSYNCFG_Config3", "SYNConfig 3 (addr:0x19)", 4, true},
    {0x1A, 1, "fraTXCFG_Config", "TXConfig (addr:0x1A)", 5, true},
    {0x1B, 1, "fraOSCCFG_Config", "OSCConfig (addr:0x1B)", 6, true},
    {0x1C, 1, "fraPKTCFG_Config0", "PKTConfig 0 (addr:0x1C)", 7, true},
    {0x1D, 1, "fraPKTCFG_Config1", "PKTConfig 1 (addr:0x1D)", 7, true},
    {0x1E, 1, "fraPKTCFG_Config2", "PKTConfig 2 (addr:0x1E)", 7, true},
    {0x1F, 1, "fraPKTCFG_Config3", "PKTConfig 3 (addr:0x1F)", 7, true},
}};

// Send buttons of registers 0x00 to 0x15 name what they send.
QString sendTooltip(int reg) {
    // 0x06 and 0x09 are the two group sends set in panelParams, and each covers the three
    // registers that its kFrames row counts.
    if (reg == 0x06)
        return QStringLiteral("Send Reg 0x06 - 0x08 only");
    if (reg == 0x09)
        return QStringLiteral("Send Reg 0x009 - 0x0B only");
    // Any other register up to 0x15 names itself alone. 0x16 and above get an empty string, so
    // their send buttons carry no tooltip text.
    if (reg <= 0x15)
        return QStringLiteral("Send Reg 0x%1 only").arg(hex2(reg));
    return {};
}

} // namespace

// Static because the constructor calls it in its initializer list, before the panel exists, so it
// can use no members.
RegisterPanelParams ZE63::panelParams() {
    RegisterPanelParams p;
    p.registers = 32;
    // One (register, value) pair per index, 32 in all, taken from kDefaults in order.
    for (int reg = 0; reg < int(kDefaults.size()); ++reg)
        p.defaults.append({reg, kDefaults[std::size_t(reg)]});
    // 0x06 and 0x09 each start a three-register group, matching the group frames in kFrames.
    p.groupSends = {0x06, 0x09};
    p.groupWait = 0.1;
    // Ascending order with 0x1E skipped, so 31 registers go out: ..., 0x1C, 0x1D, 0x1F.
    for (int reg = 0; reg < 32; ++reg)
        if (reg != kNotInSendAll)
            p.sendAllOrder << reg;
    p.sendAllWait = 0.1;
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

// buildLayout comes first because the field builders place their controls into the frames and
// pages it creates.
ZE63::ZE63(IsmState &ism, QWidget *parent)
    : RegisterPanel(ism, QStringLiteral("ZE63"), panelParams(), parent) {
    setWidth(14910);
    setHeight(9450);
    buildLayout();
    buildSynthesizerFields();
    buildIrqFields();
    buildPacketFields();
    buildModemFields();
    buildReceiverFields();
    buildTransmitterFields();
}

ZE63::~ZE63() = default;

void ZE63::buildLayout() {
    // The artwork strip above the tabs.
    for (int i = 0; i < 3; ++i) {
        // Three equal labels across the top, and only the first has text. Each is 4780 wide at a
        // 4840 step, so the left edges are 60, 4900 and 9740, with 60-twip gaps.
        auto *picture = new Label(i == 0 ? QStringLiteral("ZE63") : QString(), this,
                                  QStringLiteral("Picture%1").arg(i + 1));
        picture->setFont(vbFont(QStringLiteral("Arial"), 24, true));
        picture->setAlignment(Qt::AlignCenter);
        setBackColor(picture, vb::White);
        placeTwips(picture, 60 + i * 4840, 60, 4780, 1080);
    }

    PageLayout layout;
    layout.tabsName = QStringLiteral("SSTab_ZE63");
    layout.tabs = kTabs;
    layout.frames = kFrames;
    layout.readListName = QStringLiteral("lstZE63Terminal");
    layout.readRadioName = QStringLiteral("Command2");
    layout.readRadioTooltip = QStringLiteral("Read all radio registers");
    layout.sendTooltip = sendTooltip;
    // Frames whose captions or lists need two columns.
    layout.wideFrames = {0x00, 0x01, 0x15, 0x1A};
    buildPage(layout);
    txtfreq_xtal = crystalBox();

    // The main menu's own buttons.
    QWidget *menu = tabPage(0);
    // The two main-menu buttons share a column, 600 twips apart.
    auto *scan = new CommandButton(QStringLiteral("Scan Band"), menu, QStringLiteral("Command1"));
    placeTwips(scan, 3400, 2800, 2000, 495);
    connect(scan, &CommandButton::Click, this, &ZE63::ScanBand);
    auto *save =
        new CommandButton(QStringLiteral("Save to File"), menu, QStringLiteral("Command4"));
    placeTwips(save, 3400, 3400, 2000, 495);
    connect(save, &CommandButton::Click, this, &ZE63::ExportRegisterValues);

    // Read-back displays of registers 0x0D and 0x14.
    addReadBackDisplays(registerFrame(0x0D), 1500, registerFrame(0x14));
}

// The defaults are stored before the band is selected. The band handler then edits the default
// image instead of having its bits overwritten by it.
void ZE63::Form_Load() {
    setTop(20);
    setLeft(10);
    LoadDefaultRegisters();
    RefreshRegisterLabels();
    // The first band; its handler stores band 0 into register 0x00.
    cmbMCFG_Band->setListIndex(0);
}

} // namespace corvina
