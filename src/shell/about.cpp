/*
 * Builds the About box from twips-placed controls and starts the system information tool on
 * request. StartSysInfo asks GetKeyValue for the tool's full path and, only when that value is
 * absent, for its folder, to which it appends the program name; startTool then launches it through
 * the platform's ProgramStarter. Lookup misses, failed starts and thrown errors all fall through
 * to one unavailable message. The two separator lines follow the window's width on resize.
 */
#include "shell/about.h"

#include "platform/controls/controls.h"
#include "platform/message_boxes.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/platform_error.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>

#include <exception>

namespace corvina {

namespace {

// Where the system keeps the path of its information tool, and where the
// folder of its shared tools is.
const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kSysInfoValue = QStringLiteral("PATH");
const QString kSysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kSysInfoLocationValue = QStringLiteral("MSINFO");
const QString kSysInfoProgram = QStringLiteral("\\MSINFO32.EXE");

// The registry query's buffer: a value that does not fit with its
// terminating zero is not read.
constexpr int kValueBuffer = 1024;

// The product's logo: a board with a chip, and waves leaving its antenna.
QPixmap logoPicture() {
    // The 36 pixel square matches the 540 twips of the label that shows it, so the pixmap is not
    // scaled.
    constexpr int size = 36;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 110, 70));
    p.drawRoundedRect(QRectF(1, 14, 26, 20), 2, 2);
    p.setBrush(QColor(40, 40, 48));
    p.drawRect(QRectF(8, 19, 11, 11));
    p.setPen(QPen(QColor(200, 170, 60), 2));
    p.drawLine(QPointF(23, 14), QPointF(23, 6));
    p.setPen(QPen(QColor(40, 90, 170), 2, Qt::SolidLine, Qt::RoundCap));
    // Two arcs of radius 5 and 11 are centred on the antenna tip at (23, 6); Qt takes angles in
    // sixteenths of a degree, so each runs from -20 to 90 degrees.
    for (int r = 5; r <= 11; r += 6)
        p.drawArc(QRectF(23 - r, 6 - r, 2 * r, 2 * r), -20 * 16, 110 * 16);
    return pixmap;
}

// A flat frame whose Window colour is the line colour; auto-fill paints it, so the frame itself is
// the line. The height is fixed here, and the caller sets the width.
QFrame *horizontalLine(QWidget *parent, const QString &name, const QColor &colour, int height) {
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setFixedHeight(height);
    return line;
}

} // namespace

frmAbout::frmAbout(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("frmAbout"), parent),
      lblVersion(new Label(QStringLiteral("Version 4.0.0"), this, QStringLiteral("lblVersion"))),
      cmdOK(new CommandButton(QStringLiteral("OK"), this, QStringLiteral("cmdOK"))),
      cmdSysInfo(new CommandButton(QStringLiteral("&System Info..."), this,
                                   QStringLiteral("cmdSysInfo"))) {
    setCaption(QStringLiteral("About"));
    setBorder(Border::FixedSingle, false, false);
    setBackColor(this, vb::White);
    // Geometry is in twips: 5730 by 3270 is 382 by 218 pixels at 15 twips per pixel.
    setLeft(2340);
    setTop(1935);
    setWidth(5730);
    setHeight(3270);

    auto *logo = new Label(QString(), this, QStringLiteral("picIcon"));
    logo->setPixmap(logoPicture());
    logo->setAlignment(Qt::AlignCenter);
    placeTwips(logo, 240, 240, 540, 540);

    auto *title = new Label(QStringLiteral("Corvina"), this, QStringLiteral("lblTitle"));
    title->setFont(vbFont(QStringLiteral("Arial"), 18, true));
    placeTwips(title, 1050, 240, 3885, 480);

    placeTwips(lblVersion, 1050, 780, 3885, 225);

    auto *support = new Label(
        QStringLiteral("Technical support: see the documentation folder beside the program."), this,
        QStringLiteral("lblSupport"));
    support->setWordWrap(true);
    placeTwips(support, 1050, 1125, 4335, 480);

    const int lineTop = 1800;
    m_greyLine = horizontalLine(this, QStringLiteral("Line1"), QColor(128, 128, 128), 1);
    m_whiteLine = horizontalLine(this, QStringLiteral("Line2"), Qt::white, 2);
    // Both lines start at twips row 1800, which is 120 pixels: grey at 120, white at 121 and 122,
    // so the white one lies just below the grey.
    m_greyLine->setGeometry(0, twipsToPixels(lineTop), width(), 1);
    m_whiteLine->setGeometry(0, twipsToPixels(lineTop) + 1, width(), 2);

    placeTwips(cmdSysInfo, 240, 2025, 1455, 345);
    placeTwips(cmdOK, 3930, 2025, 1455, 345);
    cmdOK->setDefault(true);
    setTabOrder(cmdOK, cmdSysInfo);

    connect(cmdOK, &CommandButton::Click, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &CommandButton::Click, this, &frmAbout::cmdSysInfo_Click);
}

// Overwrites the caption and version that the constructor set, so once the form is loaded these
// are the texts on screen.
void frmAbout::Form_Load() {
    setCaption(QStringLiteral("About Corvina"));
    lblVersion->setCaption(QStringLiteral("Version 5.1.0"));
}

void frmAbout::cmdOK_Click() {
    Unload();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        cmdOK->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses System Info only when that button has the focus; from any other widget it
        // presses OK.
        if (focusWidget() == cmdSysInfo)
            cmdSysInfo->click();
        else
            cmdOK->click();
        return;
    default:
        ChildWindow::keyPressEvent(event);
    }
}

void frmAbout::StartSysInfo() {
    try {
        QString path;
        // When the tool's own path value exists, only that path is tried; the folder value is read
        // only when the first value is missing, not when starting from the first path fails.
        if (GetKeyValue(kHKeyLocalMachine, kSysInfoKey, kSysInfoValue, path)) {
            if (startTool(path))
                return;
        } else if (GetKeyValue(kHKeyLocalMachine, kSysInfoLocationKey, kSysInfoLocationValue,
                               path)) {
            const QString program = path + kSysInfoProgram;
            // The folder value plus the program name is checked on disk before it is started.
            if (fileExists(localPath(program)) && startTool(program))
                return;
        }
    } catch (const PlatformError &) {
    } catch (const std::exception &) {
    }
    // Without message boxes in the state, nothing is shown.
    if (ism().messages)
        ism().messages->MsgBox(QStringLiteral("System Information Is Unavailable At This Time"),
                               MsgButtons::OK);
}

bool frmAbout::startTool(const QString &path) {
    ProgramStarter *programs = ism().platform ? ism().platform->programs.get() : nullptr;
    // No platform, no program starter or an empty path all count as not started.
    if (!programs || path.isEmpty())
        return false;
    // By path, never through a command interpreter: the registry's text only
    // names the program.
    return programs->start(localPath(path), {}, ProgramStarter::WindowStyle::Normal);
}

bool frmAbout::GetKeyValue(std::int32_t KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                           QString &KeyVal) {
    // Cleared first, so every false return leaves KeyVal empty.
    KeyVal.clear();
    Registry *registry = ism().platform ? ism().platform->registry.get() : nullptr;
    // The platform reads under HKEY_LOCAL_MACHINE only, and with read access
    // only: reading a value needs no right to change the key.
    if (KeyRoot != kHKeyLocalMachine || !registry)
        return false;
    const std::optional<QString> value = registry->readString(KeyName, SubKeyRef);
    if (!value)
        return false;
    QString text = *value;
    // Only one trailing zero character is removed.
    if (text.endsWith(QChar(0)))
        text.chop(1);
    // A value of 1024 characters is refused: with its zero it would need 1025 places in the 1024
    // buffer.
    if (text.size() >= kValueBuffer)
        return false;
    KeyVal = text;
    return true;
}

void frmAbout::resizeEvent(QResizeEvent *event) {
    ChildWindow::resizeEvent(event);
    // Keeps each line's height and stretches it to the new client width.
    m_greyLine->resize(width(), m_greyLine->height());
    m_whiteLine->resize(width(), m_whiteLine->height());
}

} // namespace corvina
