#include "panels/ze63/ze63.h"

#include "link/link_texts.h"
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

struct TabRow {
    const char *caption;
    const char *updateTooltip;
};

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

// One frame per row: its first register and how many it shows (one send
// button for all of them), its name, caption and tab, and whether it starts
// enabled (0x04, 0x05 and 0x15 follow the modulation and data mode; 0x13
// stays disabled).
struct FrameRow {
    int reg;
    int count;
    const char *name;
    const char *caption;
    int tab;
    bool enabled;
};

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
    if (reg == 0x06)
        return QStringLiteral("Send Reg 0x06 - 0x08 only");
    if (reg == 0x09)
        return QStringLiteral("Send Reg 0x009 - 0x0B only");
    if (reg <= 0x15)
        return QStringLiteral("Send Reg 0x%1 only").arg(hex2(reg));
    return {};
}

// The tabs fill the client area below the artwork strip.
constexpr int kTabTop = 1200;

// Layout of the register tabs, in twips: frames four to a row, as high as the
// tab's rows allow; the tab's buttons at the bottom right. A tab page of the
// fixed window is about 14700 x 7400 twips (less under a taller title bar),
// so everything stays within 14280 x 7020.
constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 3450;
constexpr int kFrameGap = 120;
constexpr int kPageHeight = 7020;
constexpr int kButtonTop = 6480;
constexpr int kUpdateLeft = 10500;
constexpr int kReadRadioLeft = 12120;

} // namespace

RegisterPanelParams ZE63::panelParams() {
    RegisterPanelParams p;
    p.registers = 32;
    for (int reg = 0; reg < int(kDefaults.size()); ++reg)
        p.defaults.append({reg, kDefaults[std::size_t(reg)]});
    p.groupSends = {0x06, 0x09};
    p.groupWait = 0.1;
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

ZE63::ZE63(IsmState &ism, QWidget *parent)
    : RegisterPanel(ism, QStringLiteral("ZE63"), panelParams(), parent) {
    setCaption(QStringLiteral("ZE63"));
    setBorder(Border::FixedSingle, false, false);
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("Arial"), 8.25));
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

QWidget *ZE63::tabPage(int tab) const {
    return SSTab_ZE63->widget(tab);
}

void ZE63::buildLayout() {
    // The artwork strip above the tabs.
    for (int i = 0; i < 3; ++i) {
        auto *picture = new Label(i == 0 ? QStringLiteral("ZE63") : QString(), this,
                                  QStringLiteral("Picture%1").arg(i + 1));
        picture->setFont(vbFont(QStringLiteral("Arial"), 24, true));
        picture->setAlignment(Qt::AlignCenter);
        setBackColor(picture, vb::White);
        placeTwips(picture, 60 + i * 4840, 60, 4780, 1080);
    }

    SSTab_ZE63 = new QTabWidget(this);
    SSTab_ZE63->setObjectName(QStringLiteral("SSTab_ZE63"));
    placeTabs();
    for (int tab = 0; tab < int(kTabs.size()); ++tab) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab_ZE63_Tab%1").arg(tab));
        SSTab_ZE63->addTab(page, QString::fromLatin1(kTabs[std::size_t(tab)].caption));
        if (tab > 0) {
            CommandButton *update = addUpdateButton(tab, page);
            placeTwips(update, kUpdateLeft, kButtonTop, 1500, 495);
            if (const char *tip = kTabs[std::size_t(tab)].updateTooltip)
                update->setToolTip(QString::fromLatin1(tip));
        }
    }
    buildMainMenu(tabPage(0));

    auto *readRadio = new CommandButton(QStringLiteral("Read Radio Configuration"), tabPage(1),
                                        QStringLiteral("Command2"));
    readRadio->setToolTip(QStringLiteral("Read all radio registers"));
    placeTwips(readRadio, kReadRadioLeft, kButtonTop, 2160, 495);
    connect(readRadio, &CommandButton::Click, this, &ZE63::cmdReadConfig_Click);

    // The register frames, from the table.
    std::array<int, 8> framesOnTab{};
    for (const FrameRow &row : kFrames)
        ++framesOnTab[std::size_t(row.tab)];
    std::array<int, 8> placed{};
    for (const FrameRow &row : kFrames) {
        QWidget *page = tabPage(row.tab);
        const int rows = (framesOnTab[std::size_t(row.tab)] + 3) / 4;
        const int height = std::min(3600, (kPageHeight - kFrameLeft) / rows - kFrameGap);
        const int n = placed[std::size_t(row.tab)]++;
        auto *frame =
            new Frame(QString::fromLatin1(row.caption), page, QString::fromLatin1(row.name));
        placeTwips(frame, kFrameLeft + (n % 4) * (kFrameWidth + kFrameGap),
                   kFrameLeft + (n / 4) * (height + kFrameGap), kFrameWidth, height);
        frame->setEnabled(row.enabled);

        auto *heading = new Label(QStringLiteral("Register Bits"), frame);
        placeTwips(heading, 120, height - 440, 1050, 255);
        for (int k = 0; k < row.count; ++k) {
            Label *bits = addRegisterLabel(row.reg + k, frame);
            placeTwips(bits, 1200 + k * 760, height - 470, 700, 285);
            m_frames.insert(row.reg + k, frame);
        }
        CommandButton *send = addSendButton(row.reg, frame);
        placeTwips(send, kFrameWidth - 820, height - 900, 700, 330);
        const QString tip = sendTooltip(row.reg);
        if (!tip.isEmpty())
            send->setToolTip(tip);
    }

    // Read-back displays of registers 0x0D and 0x14.
    Frame *irq0 = registerFrame(0x0D);
    placeTwips(new Label(QStringLiteral("FIFO FULL"), irq0), 120, 1500, 1050, 255);
    lblIRQCFG_FIFOFULL =
        new Label(QStringLiteral(" Not full"), irq0, QStringLiteral("lblIRQCFG_FIFOFULL"));
    placeTwips(lblIRQCFG_FIFOFULL, 1200, 1500, 1100, 255);
    placeTwips(new Label(QStringLiteral("FIFO Empty"), irq0), 120, 1800, 1050, 255);
    lblIRQCFG_EMPY = new Label(QStringLiteral(" Empty"), irq0, QStringLiteral("lblIRQCFG_EMPY"));
    placeTwips(lblIRQCFG_EMPY, 1200, 1800, 1100, 255);

    Frame *rssi = registerFrame(0x14);
    placeTwips(new Label(QStringLiteral("RSSI level (Read Only)"), rssi), 120, 360, 2000, 255);
    lblRXCFG_RSSI = new Label(QString(), rssi, QStringLiteral("lblRXCFG_RSSI"));
    lblRXCFG_RSSI->setBordered(true);
    lblRXCFG_RSSI->setAlignment(Qt::AlignCenter);
    placeTwips(lblRXCFG_RSSI, 2160, 330, 700, 285);

    SSTab_ZE63->setCurrentIndex(1);
}

void ZE63::placeTabs() {
    const int top = twipsToPixels(kTabTop);
    SSTab_ZE63->setGeometry(0, top, width(), std::max(0, height() - top));
}

void ZE63::resizeEvent(QResizeEvent *event) {
    RegisterPanel::resizeEvent(event);
    placeTabs();
}

void ZE63::buildMainMenu(QWidget *page) {
    lstZE63Terminal = new ListBox(page, QStringLiteral("lstZE63Terminal"));
    lstZE63Terminal->setFont(vbFont(QStringLiteral("Arial"), 12));
    placeTwips(lstZE63Terminal, 240, 240, 2800, 6000);
    setReadList(lstZE63Terminal);

    placeTwips(new Label(QStringLiteral("Crystal Freq (MHz)"), page), 3400, 300, 1600, 255);
    txtfreq_xtal = new TextBox(page, QStringLiteral("txtfreq_xtal"));
    txtfreq_xtal->setText(QStringLiteral("12.8"));
    placeTwips(txtfreq_xtal, 5100, 240, 1000, 315);

    auto *readConfig = new CommandButton(QStringLiteral("Read Configuration"), page,
                                         QStringLiteral("cmdReadConfig"));
    placeTwips(readConfig, 3400, 1000, 2000, 495);
    connect(readConfig, &CommandButton::Click, this, &ZE63::cmdReadConfig_Click);

    auto *reset = new CommandButton(QStringLiteral("Reset"), page, QStringLiteral("cmdReset"));
    placeTwips(reset, 3400, 1600, 2000, 495);
    connect(reset, &CommandButton::Click, this, &RegisterPanel::Reset);

    CommandButton *update = addUpdateButton(0, page);
    placeTwips(update, 3400, 2200, 2000, 495);

    auto *scan = new CommandButton(QStringLiteral("Scan Band"), page, QStringLiteral("Command1"));
    placeTwips(scan, 3400, 2800, 2000, 495);
    connect(scan, &CommandButton::Click, this, &ZE63::ScanBand);
    auto *save =
        new CommandButton(QStringLiteral("Save to File"), page, QStringLiteral("Command4"));
    placeTwips(save, 3400, 3400, 2000, 495);
    connect(save, &CommandButton::Click, this, &ZE63::ExportRegisterValues);
}

void ZE63::Form_Load() {
    setTop(20);
    setLeft(10);
    LoadDefaultRegisters();
    RefreshRegisterLabels();
    // The first band; its handler stores band 0 into register 0x00.
    cmbMCFG_Band->setListIndex(0);
}

void ZE63::Form_Unload() {
    // A scan checks this flag at every point; it must not outlive the panel.
    band_scan = 0;
}

void ZE63::cmdReadConfig_Click() {
    Guard guard(this);
    QStringList records;
    const bool read = ReadAllRegisters(records);
    if (!guard.alive() || !read)
        return;
    listReadRecords(records);
    showReadBack(records);
}

} // namespace corvina
