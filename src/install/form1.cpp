/*
 * Shows the installer's start window: a fixed-size form whose four buttons come from one table of
 * names, captions, fonts, twip geometry and files, plus a version label and two pictures drawn in
 * code. The constructor finds each button again by object name and connects it to its click slot.
 * An install button joins the launcher's current folder with the file fileOf finds for its name
 * and asks the launcher to start it. EXIT and closing the window both end the program through the
 * launcher.
 */
#include "install/form1.h"

#include "install/launcher.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <array>

namespace install {

namespace {

// The client area of the window.
constexpr int kClientWidth = 11700;
// Sizes and positions in this file are in twips, which twipsToPixels turns into pixels.
constexpr int kClientHeight = 5580;

// One button: its object name, caption, tooltip, file to start, bold font size in points, and twip
// geometry.
struct ButtonRow {
    const char *name;
    const char *caption;
    const char *tooltip;
    const char *file; // nullptr: EXIT
    double points;
    int left, top, width, height;
};

// The name column is the key: the constructor finds each button again by it, and fileOf maps it
// back to the row's file.
constexpr std::array<ButtonRow, 4> kButtons{{
    {"Command1", "Install Corvina", "Click to Install", "setup.exe", 12, 360, 1560, 3735, 1380},
    {"Command2", "Install USB Drivers for XP", "Click to Install", "CP210x_VCP_Win2K_XP_S2K3.exe",
     12, 7560, 1560, 3735, 1380},
    {"Command4", "Install USB Drivers for Win 7", "Click to Install", "CP210x_VCP_Win7.exe", 12,
     7560, 3120, 3735, 1380},
    {"Command3", "EXIT", "Click to Exit", nullptr, 9.75, 5400, 4920, 1095, 480},
}};

QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QFont boldSans(double points) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The two pictures: the program's name, and a small evaluation board.
QPixmap namePicture() {
    // Drawn at 374 by 148 pixels; Image1 scales it to its own twip size.
    QPixmap picture(374, 148);
    picture.fill(QColor(0, 51, 102));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(boldSans(30));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Corvina"));
    return picture;
}

// Drawn on a transparent background, so only the board shows; it serves as both the window icon
// and Image2's picture.
QPixmap boardPicture() {
    QPixmap picture(314, 206);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 80, 0), 4));
    painter.setBrush(QColor(0, 130, 60));
    painter.drawRoundedRect(QRectF(8, 30, 298, 168), 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawRect(QRectF(120, 80, 74, 74));
    painter.setBrush(QColor(200, 170, 60));
    // Six pins above and below the 74-pixel square, 11 pixels apart: their left edges run from 126
    // to 181.
    for (int i = 0; i < 6; ++i) {
        painter.drawRect(QRectF(126 + i * 11, 70, 5, 10));
        painter.drawRect(QRectF(126 + i * 11, 154, 5, 10));
    }
    painter.setBrush(QColor(190, 190, 190));
    painter.drawRect(QRectF(20, 90, 50, 50));
    painter.setPen(QPen(QColor(190, 190, 190), 5));
    painter.drawLine(QPointF(260, 40), QPointF(260, 0));
    return picture;
}

} // namespace

Form1::Form1(Launcher &launcher, QWidget *parent) : QWidget(parent), m_launcher(launcher) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Corvina"));
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The window background takes the palette's Base colour instead of its Window colour.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    setPalette(palette);
    const QPixmap board = boardPicture();
    setWindowIcon(board);

    for (const ButtonRow &row : kButtons) {
        auto *button = new QPushButton(QString::fromLatin1(row.caption), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setToolTip(QString::fromLatin1(row.tooltip));
        button->setFont(boldSans(row.points));
        button->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
    }
    // Each name looked up here must match a row of kButtons, since the buttons are only found by
    // object name.
    const auto button = [this](const char *name) {
        return findChild<QPushButton *>(QString::fromLatin1(name));
    };
    Command1 = button("Command1");
    Command2 = button("Command2");
    Command3 = button("Command3");
    Command4 = button("Command4");
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);

    Label1 = new QLabel(QStringLiteral("Corvina 5.1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(boldSans(13.5));
    Label1->setAutoFillBackground(true);
    Label1->setGeometry(twipsRect(3990, 3240, 3765, 375));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(namePicture());
    Image1->setGeometry(twipsRect(4560, 105, 2805, 1110));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setPixmap(board);
    Image2->setGeometry(twipsRect(4635, 1455, 2355, 1545));

    // Labels and pictures lie beneath the buttons (Label1 reaches under
    // Command4).
    for (QLabel *graphic : {Label1, Image1, Image2})
        graphic->lower();
}

// Returns the file of the row with that button name, or an empty string for an unknown name and
// for Command3, whose file is nullptr. For example, "Command4" gives "CP210x_VCP_Win7.exe".
QString Form1::fileOf(const QString &buttonName) {
    for (const ButtonRow &row : kButtons)
        if (buttonName == QLatin1String(row.name) && row.file)
            return QString::fromLatin1(row.file);
    return {};
}

// Centres the frame on the primary screen before showing; with no primary screen the window is
// shown where it already is.
void Form1::showCentred() {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect place = frameGeometry();
        place.moveCenter(screen->geometry().center());
        move(place.topLeft());
    }
    show();
}

// For Command1 the path is the current folder, a separator, then "setup.exe".
void Form1::startInstaller(QPushButton *button) {
    // The installers are looked for in the current folder, not beside this
    // program; a root folder already ends with its separator, and the path
    // is passed on as built.
    const QString path =
        m_launcher.currentFolder() + QDir::separator() + fileOf(button->objectName());
    if (!m_launcher.start(path)) {
        // The button stays usable, so the file can be put there and tried again.
        m_launcher.report(QStringLiteral("The program could not be started:\n") + path);
        return;
    }
    // Once its installer has started, the button cannot be clicked again.
    button->setEnabled(false);
}

void Form1::Command1_Click() {
    startInstaller(Command1);
}

void Form1::Command2_Click() {
    startInstaller(Command2);
}

void Form1::Command4_Click() {
    startInstaller(Command4);
}

// EXIT has no file, so it ends the program instead of starting one.
void Form1::Command3_Click() {
    m_launcher.endProgram();
}

// Closing the window ends the program just as EXIT does.
void Form1::closeEvent(QCloseEvent *event) {
    event->accept();
    m_launcher.endProgram();
}

} // namespace install
