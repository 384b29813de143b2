/*
 * Builds and runs the ZE64 register panel on top of RegisterPanel. panelParams configures the
 * base's send-all order, read command and port messages, and obtainObject keeps one shared object
 * per IsmState; the factory that creates that object also sends the M2 mode command. The
 * constructor sizes the window, and buildLayout then creates the banner, tab pages, main menu,
 * register frames and fields in that order, because fields and extras look frames up by name in
 * m_frames and place rows from kFrames. Register writes go out on the serial port as W, the
 * register's hex word and a carriage return. Both CONFIG lamps are green while sending and red at
 * rest. The send-all hooks set the lamps and fill the terminal list, and the hidden raw buttons
 * send single letters.
 */
#include "panels/ze64/ze64.h"

#include "link/link_texts.h"
#include "link/serial_link.h"
#include "panels/ze64/lamp.h"
#include "panels/ze64/ze64_tables.h"
#include "platform/clock.h"
#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "platform/platform_error.h"
#include "platform/serial_port.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <QPointer>
#include <QTabWidget>

namespace corvina {

using namespace ze64;

namespace {

// Given to the base as the send-all's closed-port text, shown with no icon.
const QString kSendAllClosedPort = QStringLiteral(
    "COM port not available, please open COM port. Control commands were not updated.");
// Shown when ReopenPort returns more than 1 after a port failure, and given to the base for read
// failures.
const QString kPortGone = QStringLiteral("Com port error!");

// CONFIG lamps: red at rest, green while registers go out.
constexpr std::uint32_t kLampIdle = 0x000000FF;
constexpr std::uint32_t kLampSending = 0x0000FF00;

// The wait before a single register and before the send-all's registers.
constexpr double kSendWait = 0.05;

// Registers the send-all lists (0x00 to 0x18); the four after them go out
// without a list line.
constexpr int kLastListedRegister = 0x18;

// The banner strip above the tabs, in twips.
constexpr int kBannerHeight = 480;
constexpr int kBannerBoxWidth = 2560;

// Buttons and lamps beside the register frames, in twips.
constexpr int kUpdateLeft = 13200;
constexpr int kUpdateTop = 6480;
constexpr int kLampLeft = 13762;
constexpr int kLampTop = 5760;

} // namespace

ZE64Object::ZE64Object() : RegisterPanelObject(kRegisters) {}

RegisterPanelParams ZE64::panelParams() {
    RegisterPanelParams p;
    p.registers = kRegisters;
    for (const DefaultRow &row : kDefaults)
        p.defaults.append({row.reg, row.value});
    // A second pass over the same table, so registers are sent in kDefaults order.
    for (const DefaultRow &row : kDefaults)
        p.sendAllOrder << row.reg;
    p.sendAllWait = kSendWait;
    p.sendAllPause = false;
    p.sendAllStatus = QStringLiteral("sent...");
    p.writeClosedText = linktext::controlCommandsNotUpdated();
    p.sendAllClosedText = kSendAllClosedPort;
    // No icon here, while WriteRegister's closed-port warning carries an exclamation icon.
    p.sendAllClosedIcon = MsgIcon::None;
    p.readCommand = QStringLiteral("R");
    p.readLength = 144;
    p.readLimit = 3.0;
    p.readPortErrorText = kPortGone;
    p.baudText = QStringLiteral("57600");
    return p;
}

ZE64Object &ZE64::obtainObject(IsmState &ism) {
    // The factory's M2 send goes ahead whether or not the port is open; its result is ignored and
    // the object is made either way.
    return ism.objects.obtain<ZE64Object>(QStringLiteral("ZE64"), [&ism] {
        auto object = std::make_unique<ZE64Object>();
        // The chip starts in STANDBY; this goes out once per run, before the
        // window first loads (and so before it sets its baud rate).
        SendModeCommand(ism, QStringLiteral("M2"));
        return object;
    });
}

ZE64::ZE64(IsmState &ism, QWidget *parent)
    : RegisterPanel(ism, QStringLiteral("ZE64"), panelParams(), obtainObject(ism), parent) {
    setWidth(16245);
    setHeight(9750);
    // Runs after the size is set, because placeTabs sizes the tab control from width() and
    // height().
    buildLayout();
}

ZE64::~ZE64() = default;

QWidget *ZE64::tabPage(int tab) const {
    return SSTab_ZE64->widget(tab);
}

// ---- Layout ------------------------------------------------------------------

void ZE64::buildLayout() {
    buildBanner();
    SSTab_ZE64 = new TabWidget(this);
    SSTab_ZE64->setObjectName(QStringLiteral("SSTab_ZE64"));
    for (int tab = 0; tab < int(kTabs.size()); ++tab) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab_ZE64_Tab%1").arg(tab));
        SSTab_ZE64->addTab(page, QString::fromLatin1(kTabs[std::size_t(tab)].caption));
    }
    placeTabs();
    buildMainMenu(tabPage(0));
    // Frames come first: buildFields finds each field's frame in m_frames, and
    // buildRegisterTabExtras uses fraConfig4 and the pages of tabs 1 and 2.
    buildFrames();
    buildFields();
    buildRegisterTabExtras();
    buildModeButtons();
    // The window opens on the second tab, index 1.
    SSTab_ZE64->setCurrentIndex(1);
}

// Three pictures and three white boxes: the panel's own artwork.
void ZE64::buildBanner() {
    static const std::array<const char *, 3> artwork{"ZE64", "2.4 GHz", "GFSK transceiver"};
    for (int i = 0; i < 3; ++i) {
        auto *picture = new Label(QString::fromLatin1(artwork[std::size_t(i)]), this,
                                  QStringLiteral("Picture%1").arg(i + 1));
        picture->setFont(vbFont(QStringLiteral("Arial"), 11, true));
        picture->setAlignment(Qt::AlignCenter);
        setBackColor(picture, vb::LightGreen);
        // Pictures and boxes alternate in six slots, each 2560 twips wide plus a 60-twip gap. Slot
        // k starts at 60 + k*2620, so the first picture is at 60, its box at 2680 and the last box
        // at 13160. The height of 420 leaves 60 twips above the tabs.
        placeTwips(picture, 60 + 2 * i * (kBannerBoxWidth + 60), 0, kBannerBoxWidth,
                   kBannerHeight - 60);
        auto *box = new Label(QString(), this, QStringLiteral("Text%1").arg(i + 1));
        setBackColor(box, vb::White);
        placeTwips(box, 60 + (2 * i + 1) * (kBannerBoxWidth + 60), 0, kBannerBoxWidth,
                   kBannerHeight - 60);
    }
    // Raw command buttons that nothing shows.
    auto *cs = new CommandButton(QStringLiteral("CS"), this, QStringLiteral("cmdCS"));
    placeTwips(cs, 60, 60, 600, 300);
    cs->setVisible(false);
    connect(cs, &CommandButton::Click, this, &ZE64::cmdCS_Click);
    auto *mode = new CommandButton(QStringLiteral("MODE"), this, QStringLiteral("cmdMODEBTN"));
    placeTwips(mode, 720, 60, 600, 300);
    mode->setVisible(false);
    connect(mode, &CommandButton::Click, this, &ZE64::cmdMODEBTN_Click);
}

// The tab control fills the window below the banner.
void ZE64::placeTabs() {
    const int top = twipsToPixels(kBannerHeight);
    // std::max keeps the height at zero when the window is shorter than the 480-twip banner.
    SSTab_ZE64->setGeometry(0, top, width(), std::max(0, height() - top));
}

void ZE64::resizeEvent(QResizeEvent *event) {
    RegisterPanel::resizeEvent(event);
    // setWidth and setHeight run before buildLayout creates the tab control, so this check covers
    // resizes that arrive before the tab control exists.
    if (SSTab_ZE64)
        placeTabs();
}

void ZE64::buildMainMenu(QWidget *page) {
    lstZE64Terminal = new ListBox(page, QStringLiteral("lstZE64Terminal"));
    lstZE64Terminal->setFont(vbFont(QStringLiteral("Arial"), 12));
    placeTwips(lstZE64Terminal, 240, 240, 2820, 6000);
    setReadList(lstZE64Terminal);

    auto *readConfig = new CommandButton(QStringLiteral("Read Configuration"), page,
                                         QStringLiteral("cmdReadConfig"));
    placeTwips(readConfig, 3400, 1000, 2000, 495);
    connect(readConfig, &CommandButton::Click, this, &RegisterPanel::cmdReadConfig_Click);

    auto *reset = new CommandButton(QStringLiteral("Reset"), page, QStringLiteral("cmdReset"));
    placeTwips(reset, 3400, 1600, 2000, 495);
    connect(reset, &CommandButton::Click, this, &RegisterPanel::Reset);

    cmdUpdate[0] = addUpdateButton(0, page);
    placeTwips(cmdUpdate[0], 3400, 2200, 2000, 495);
}

void ZE64::buildFrames() {
    for (const FramePlace &row : kFrames) {
        auto *frame = new Frame(QString::fromLatin1(row.caption), tabPage(row.tab),
                                QString::fromLatin1(row.name));
        const int height = frameHeight(row);
        placeTwips(frame, row.left, row.top, row.width, height);
        // Kept by name, because the fields reach their frame through m_frames.
        m_frames.insert(QString::fromLatin1(row.name), frame);
        // Frames with a negative register get no register row.
        if (row.reg < 0)
            continue;
        // The frame's register row at its bottom.
        const int top = height - kRegisterRowHeight;
        auto *heading = new Label(QStringLiteral("Register Bits"), frame,
                                  QStringLiteral("lblConfig_Bit"), row.reg);
        placeTwips(heading, 120, top + 30, 1050, 255);
        placeTwips(addRegisterLabel(row.reg, frame), 1200, top, 700, 285);
        // Right-aligned: a 700-wide button at width - 820 leaves 120 twips on the right.
        placeTwips(addSendButton(row.reg, frame), row.width - 820, top - 30, 700, 345);
    }
}

namespace {

const FramePlace &framePlace(const char *name) {
    for (const FramePlace &row : kFrames)
        if (qstrcmp(row.name, name) == 0)
            return row;
    // An unknown frame name in the tables stops the program while the panel is being built.
    qFatal("no frame %s", name);
}

int rowTop(int row) {
    // Row n lies n steps below kRowTop; row 0 is at kRowTop itself.
    return kRowTop + row * kRowStep;
}

} // namespace

void ZE64::buildFields() {
    for (const ListRow &row : kLists) {
        const FramePlace &place = framePlace(row.frame);
        Frame *frame = m_frames.value(QString::fromLatin1(row.frame));
        const QString name = QString::fromLatin1(row.name);
        auto *caption =
            new Label(QString::fromLatin1(row.caption), frame, QString::fromLatin1(row.label));
        auto *box = new ComboBox(frame, name);
        // Null entries in a row's entry array are skipped.
        for (const char *entry : row.entries)
            if (entry)
                box->AddItem(QString::fromLatin1(entry));
        // The design text, with no entry selected.
        box->lineEdit()->setText(QString::fromLatin1(row.startText));
        caption->setEnabled(row.enabled);
        box->setEnabled(row.enabled);
        m_lists.insert(name, box);
        // Extra rows carry their own register row beside the list; the other rows place only the
        // caption and the list.
        if (row.rule == ListRule::Extra) {
            // caption, box, "Register Bits", register text, send button
            const int top = rowTop(row.row);
            placeTwips(caption, 120, top + 30, place.captionWidth, 255);
            placeTwips(box, 1480, top, 800, kControlHeight);
            auto *heading = new Label(QStringLiteral("Register Bits"), frame,
                                      QStringLiteral("lblConfig_Bit"), row.reg);
            placeTwips(heading, 2420, top + 30, 1100, 255);
            placeTwips(addRegisterLabel(row.reg, frame), 3560, top, 700, 285);
            placeTwips(addSendButton(row.reg, frame), 4340, top - 15, 650, 330);
        } else {
            const int left = 120 + place.captionWidth + 60;
            placeTwips(caption, 120, rowTop(row.row) + 30, place.captionWidth, 255);
            // The list runs from 60 twips past the caption to 120 twips short of the frame's right
            // edge. With a 2000-twip caption in a 5000-twip frame, it starts at 2180 and is 2700
            // wide.
            placeTwips(box, left, rowTop(row.row), place.width - left - 120, kControlHeight);
        }
        // The lambda keeps the list's name, and listClick works from that name.
        connectList(box, row.handlers, this, [this, name] { listClick(name); });
    }

    for (const CheckRow &row : kChecks) {
        const FramePlace &place = framePlace(row.frame);
        const QString name = QString::fromLatin1(row.name);
        auto *box = new CheckBox(QString::fromLatin1(row.caption),
                                 m_frames.value(QString::fromLatin1(row.frame)), name);
        // Every check starts checked, whatever its row says, and this happens before its Click is
        // connected.
        box->setValue(1);
        box->setEnabled(row.enabled);
        placeTwips(box, 120, rowTop(row.row), place.width - 240, 285);
        m_checks.insert(name, box);
        connect(box, &CheckBox::Click, this, [this, name] { checkClick(name); });
    }

    for (const DecimalRow &row : kDecimals) {
        const FramePlace &place = framePlace(row.frame);
        Frame *frame = m_frames.value(QString::fromLatin1(row.frame));
        const QString name = QString::fromLatin1(row.name);
        const int top = rowTop(row.row);
        const int left = 120 + place.captionWidth + 60;
        placeTwips(
            new Label(QString::fromLatin1(row.caption), frame, QString::fromLatin1(row.label)), 120,
            top + 30, place.captionWidth, 255);
        auto *box = new TextBox(frame, name);
        box->setText(QString::fromLatin1(row.startText));
        placeTwips(box, left, top, 700, kControlHeight);
        m_decimals.insert(name, box);
        connect(box, &TextBox::Change, this, [this, name] { decimalChange(name); });
        // Up (index 1) on the left, down (index 0) on the right.
        const QString spin = QString::fromLatin1(row.spin);
        // Up is placed first. The index picks the glyph and, through (1 - index) * 330, the
        // offset: up goes at left + 720 and down at left + 1050.
        for (int index : {1, 0}) {
            auto *button =
                new CommandButton(index == 1 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"),
                                  frame, spin, index);
            // No focus, so clicking a spin button leaves the focus where it was.
            button->setFocusPolicy(Qt::NoFocus);
            placeTwips(button, left + 720 + (1 - index) * 330, top, 315, kControlHeight);
            connect(button, &CommandButton::Click, this,
                    [this, spin, index] { spinClick(spin, index); });
        }
        if (!row.derived)
            continue;
        // The derived value takes the row just below its decimal box.
        const int derivedTop = rowTop(row.row + 1);
        placeTwips(new Label(QString::fromLatin1(row.derivedCaption), frame,
                             QString::fromLatin1(row.derivedLabel)),
                   120, derivedTop + 30, place.captionWidth, 255);
        auto *derived = new Label(QString::fromLatin1(row.derivedStart), frame,
                                  QString::fromLatin1(row.derived));
        derived->setBordered(true);
        derived->setAlignment(Qt::AlignCenter);
        placeTwips(derived, left, derivedTop, 700, 285);
        m_derived.insert(QString::fromLatin1(row.derived), derived);
    }

    for (int array = 0; array < int(kAddresses.size()); ++array) {
        const AddressRow &row = kAddresses[std::size_t(array)];
        const FramePlace &place = framePlace(row.frame);
        Frame *frame = m_frames.value(QString::fromLatin1(row.frame));
        for (int n = 1; n <= 5; ++n) {
            const int top = rowTop(n - 1);
            // Five boxes per address array, one for each of the five registers after firstReg; a
            // firstReg of 0x0A would give 0x0B to 0x0F.
            const int reg = row.firstReg + n;
            placeTwips(new Label(QStringLiteral("%1 %2").arg(QLatin1String(row.caption)).arg(n),
                                 frame, QString::fromLatin1(row.label), n),
                       120, top + 30, place.captionWidth, 255);
            auto *box = new TextBox(frame, QString::fromLatin1(row.name), n);
            box->setText(QStringLiteral("00h"));
            placeTwips(box, 120 + place.captionWidth + 60, top, 800, kControlHeight);
            // Stored at n, 1 to 5, the same number that the box's name index and its handler
            // carry.
            m_addresses[std::size_t(array)][std::size_t(n)] = box;
            connect(box, &TextBox::Change, this, [this, array, n] { addressChange(array, n); });
            placeTwips(new Label(QStringLiteral("Register Bits"), frame,
                                 QStringLiteral("lblConfig_Bit"), reg),
                       2960, top + 30, 1050, 255);
            placeTwips(addRegisterLabel(reg, frame), 4040, top, 700, 285);
            placeTwips(addSendButton(reg, frame), 4780, top - 15, 440, 330);
        }
        // The hex note sits on row 5, below the five rows 0 to 4.
        placeTwips(new Label(QStringLiteral("* enter Hex format"), frame), 120, rowTop(5) + 30,
                   2400, 255);
    }
}

void ZE64::buildRegisterTabExtras() {
    // The RSSI read-back beside its caption in the frame of register 0x04.
    Frame *config4 = frame(QStringLiteral("fraConfig4"));
    const FramePlace &place = framePlace("fraConfig4");
    placeTwips(new Label(QStringLiteral("Digital Value of RSSI Level"), config4,
                         QStringLiteral("lbl1RSSI_val")),
               120, rowTop(2) + 30, place.captionWidth, 255);
    lblRSSI_val = new Label(QString(), config4, QStringLiteral("lblRSSI_val"));
    lblRSSI_val->setBordered(true);
    lblRSSI_val->setAlignment(Qt::AlignCenter);
    placeTwips(lblRSSI_val, 120 + place.captionWidth + 60, rowTop(2), 700, 285);

    // Tabs 1 and 2 each get a lamp, its CONFIG caption and an update button. Lamps are numbered
    // from 0 by tab - 1, while cmdUpdate is indexed by the tab, with slot 0 holding the main
    // menu's button.
    for (int tab = 1; tab <= 2; ++tab) {
        QWidget *page = tabPage(tab);
        const int index = tab - 1;
        auto *lamp = new Lamp(page, QStringLiteral("Shape1"), index);
        lamp->setFillColor(kLampIdle);
        placeTwips(lamp, kLampLeft, kLampTop, 375, 375);
        Shape1[std::size_t(index)] = lamp;
        auto *caption = new Label(QStringLiteral("CONFIG"), page, QStringLiteral("Label1"), index);
        QFont bold = font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->setAlignment(Qt::AlignCenter);
        caption->setAttribute(Qt::WA_TranslucentBackground);
        // The caption is 1175 twips wide from kLampLeft - 400, so its centre falls at 13949.5, the
        // same as the centre of the 375-twip lamp. It lies over the lamp, and its translucent
        // background lets the lamp show through.
        placeTwips(caption, kLampLeft - 400, kLampTop + 60, 1175, 255);
        cmdUpdate[std::size_t(tab)] = addUpdateButton(tab, page);
        placeTwips(cmdUpdate[std::size_t(tab)], kUpdateLeft, kUpdateTop, 1500, 495);
    }

    auto *pmode =
        new CommandButton(QStringLiteral("PMODE"), tabPage(1), QStringLiteral("cmdPMODE"));
    placeTwips(pmode, kUpdateLeft, 240, 1500, 375);
    pmode->setVisible(false);
    connect(pmode, &CommandButton::Click, this, &ZE64::cmdPMODE_Click);
}

void ZE64::setLamps(std::uint32_t vbColour) {
    for (Lamp *lamp : Shape1)
        lamp->setFillColor(vbColour);
}

// ---- Lifecycle -------------------------------------------------------------------

void ZE64::Form_Load() {
    setTop(20);
    setLeft(10);
    // Defaults load first, so the refreshed labels show them.
    LoadDefaultRegisters();
    RefreshRegisterLabels();
}

// ---- Register traffic ------------------------------------------------------------

bool ZE64::SendModeCommand(IsmState &state, const QString &text) {
    SerialPort &port = *state.MSComm1;
    if (!port.PortOpen()) {
        state.messages->MsgBox(linktext::controlCommandsNotUpdated(), MsgButtons::OK,
                               MsgIcon::Exclamation);
        return false;
    }
    try {
        port.Output(text + QLatin1Char('\r'));
    } catch (const PlatformError &) {
        // The device went away although the port still looked open.
        if (ReopenPort(port, *state.clock, *state.messages) > 1)
            state.messages->MsgBox(kPortGone);
        return false;
    }
    state.CommStatus->setText(QStringLiteral("Sent..."));
    return true;
}

bool ZE64::WriteRegister(int reg) {
    // Holds the window while a warning is shown.
    Guard guard(this);
    IsmState &state = ism();
    SerialPort &port = *state.MSComm1;
    if (!port.PortOpen()) {
        state.messages->MsgBox(linktext::controlCommandsNotUpdated(), MsgButtons::OK,
                               MsgIcon::Exclamation);
        return false;
    }
    bool sent = false;
    try {
        // The lamps turn green before the wait, so they show green during it.
        setLamps(kLampSending);
        // The wait runs other handlers; a panel reset or closed meanwhile
        // sends nothing more.
        if (!waitAlive(kSendWait))
            return false;
        // W, then the register's hex word from the image, then a carriage return.
        port.Output(QLatin1Char('W') + BitsToHexWord(reg, registerImage()) + QLatin1Char('\r'));
        state.CommStatus->setText(QStringLiteral("Sent..."));
        sent = true;
        // Back to red only once the write and the status text are done.
        setLamps(kLampIdle);
    } catch (const PlatformError &) {
        // The lamps keep their colour; ReopenPort may run other handlers, so
        // nothing of the panel is used after it.
        if (ReopenPort(port, *state.clock, *state.messages) > 1)
            state.messages->MsgBox(kPortGone);
    }
    return sent;
}

void ZE64::sendAllBegin() {
    setLamps(kLampSending);
}

void ZE64::sendAllReopening() {
    // Empties the terminal list, so earlier lines are dropped.
    lstZE64Terminal->Clear();
}

void ZE64::sendAllSent(int reg) {
    // Only registers up to 0x18 are listed: register 5 adds "5", three spaces and its hex word,
    // while 0x19 adds nothing.
    if (reg <= kLastListedRegister)
        lstZE64Terminal->AddItem(QString::number(reg) + QStringLiteral("   ") +
                                 BitsToHexWord(reg, registerImage()));
}

void ZE64::sendAllEnd() {
    setLamps(kLampIdle);
}

void ZE64::showReadBack(const QStringList &records) {
    // The low hex digit of register 0x04's value as read.
    lblRSSI_val->setCaption(records.value(4).right(1));
}

void ZE64::writeRawCommand(const QString &text) {
    SerialPort &port = *ism().MSComm1;
    // A closed port makes these commands do nothing, with no message.
    if (!port.PortOpen())
        return;
    try {
        // Sent as given, with no carriage return, unlike mode and register commands.
        port.Output(text);
    } catch (const PlatformError &) {
        // These buttons report nothing.
    }
}

void ZE64::cmdCS_Click() {
    writeRawCommand(QStringLiteral("C"));
}

void ZE64::cmdMODEBTN_Click() {
    writeRawCommand(QStringLiteral("M"));
}

void ZE64::cmdPMODE_Click() {
    writeRawCommand(QStringLiteral("P"));
}

// ---- Setting files -----------------------------------------------------------------

void ZE64::OpenSettingFile64() {
    // Both setting-file commands hand over to the base panel's image file handling.
    openImageFile();
}

void ZE64::SaveSettingFile64() {
    saveImageFile();
}

} // namespace corvina
