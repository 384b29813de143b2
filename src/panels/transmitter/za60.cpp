#include "panels/transmitter/za60.h"

#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/twips.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <future>
#include <utility>

namespace corvina {

namespace {

constexpr int kWindowWidth = 17190;
// The client area's right edge: the window's width less its fixed border.
constexpr int kClientRight = kWindowWidth - 120;

// The pictures are our own: a framed panel with a title and a simple sine
// trace. The traces cost as much as the rest of the window, so each is drawn
// on a thread of its own while the controls are made; the titles go on here,
// where the fonts are loaded (a thread would load its own).
void preparePainter(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkBlue, 2));
}

QImage pictureTrace(QSize size, QColor fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    preparePainter(painter);
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    const int w = image.width();
    const int h = image.height();
    QPainterPath trace;
    for (int x = 8; x < w - 8; ++x) {
        const double y = h * 0.6 + h * 0.15 * std::sin((x - 8) * 0.12);
        if (x == 8)
            trace.moveTo(x, y);
        else
            trace.lineTo(x, y);
    }
    painter.drawPath(trace);
    return image;
}

struct Picture {
    Picture(const QString &title, const QColor &fill, int widthTwips, int heightTwips)
        : title(title), trace(std::async(std::launch::async, pictureTrace,
                                         QSize(std::max(1, twipsToPixels(widthTwips)),
                                               std::max(1, twipsToPixels(heightTwips))),
                                         fill)) {}

    QPixmap finish() {
        QImage image = trace.get();
        QPainter painter(&image);
        preparePainter(painter);
        painter.setFont(vbFont(QStringLiteral("Arial"), 12, true));
        painter.drawText(QRect(0, 8, image.width(), image.height() / 3),
                         Qt::AlignHCenter | Qt::AlignTop, title);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    QString title;
    std::future<QImage> trace;
};

// A picture control at its place; one that would reach past the client
// area's right edge is cut there, which leaves what can be seen unchanged.
Label *pictureBox(QWidget *parent, const QString &name, int left, int top, int width, int height,
                  Picture &picture, bool stretch) {
    auto *box = new Label(QString(), parent, name);
    width = std::min(width, kClientRight - left);
    placeTwips(box, left, top, width, height);
    box->setPixmap(picture.finish());
    box->setScaledContents(stretch);
    return box;
}

} // namespace

std::int16_t za60FrequencyMHz(double typedMHz) {
    if (std::isnan(typedMHz))
        return 0;
    const double whole = std::clamp(roundHalfEven(typedMHz), -32768.0, 32767.0);
    return std::int16_t(whole);
}

za60::za60(IsmState &ism, QWidget *parent) : ChildWindow(ism, QStringLiteral("za60"), parent) {
    setCaption(QStringLiteral("ZA60"));
    setBorder(Border::FixedSingle, false, false);
    setBackColor(this, vb::PanelBack);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    setWidth(kWindowWidth);

    const auto label = [this](const QString &caption, int left, int top, int width, int height) {
        auto *l = new Label(caption, this);
        placeTwips(l, left, top, width, height);
        return l;
    };

    Picture corvina(QStringLiteral("Corvina"), QColor(230, 230, 255), 2925, 1245);
    Picture transmitter(QStringLiteral("ZA60 transmitter"), QColor(240, 240, 240), 10500, 6210);
    Picture chipPicture(QStringLiteral("ZA60"), QColor(255, 255, 230), 5550, 5040);
    Picture band300(QStringLiteral("300 MHz band"), QColor(230, 255, 230), 4350, 5325);
    Picture band400(QStringLiteral("400 MHz band"), QColor(255, 230, 230), 4350, 5320);

    pictureBox(this, QStringLiteral("Image2"), 0, 0, 2925, 1245, corvina, false);
    pictureBox(this, QStringLiteral("Image5"), 120, 1320, 10500, 6210, transmitter, false);

    label(QStringLiteral("Center Frequency"), 5040, 240, 1455, 255);
    Text1 = new TextBox(this, QStringLiteral("Text1"));
    placeTwips(Text1, 6600, 240, 1335, 405);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(vbFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    // The units start clear of the frequency box's right edge.
    label(QStringLiteral("Mhz"), 7980, 240, 495, 255);

    label(QStringLiteral("Crystal Frequency"), 5040, 720, 1455, 255);
    Text2 = new TextBox(this, QStringLiteral("Text2"));
    placeTwips(Text2, 6600, 600, 1335, 495);
    Text2->setFrame(false);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFont(vbFont(QStringLiteral("MS Sans Serif"), 12, true));
    Text2->setText(QStringLiteral(" "));
    label(QStringLiteral("Mhz"), 7980, 720, 495, 255);
    // The crystal frequency's display starts above the frequency box's
    // lower edge; the box stays in front, so its frame shows whole.
    Text1->raise();

    Label3 = label(QStringLiteral("Band"), 11880, 960, 3255, 375);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFont(vbFont(QStringLiteral("MS Sans Serif"), 18, true));

    Image4 =
        pictureBox(this, QStringLiteral("Image4"), 11520, 1440, 11040, 5040, chipPicture, false);
    Image3 = pictureBox(this, QStringLiteral("Image3"), 12720, 1440, 11040, 5325, band300, true);
    Image3->hide();
    Image1 = pictureBox(this, QStringLiteral("Image1"), 12720, 1440, 11040, 5320, band400, true);
    Image1->hide();

    auto *chip = label(QStringLiteral("ZA60"), 6360, 7680, 1500, 435);
    chip->setFont(vbFont(QStringLiteral("MS Sans Serif"), 18, true));

    connect(Text1, &TextBox::KeyPress, this, &za60::Text1_KeyPress);
}

za60::~za60() = default;

void za60::Form_Load() {
    setTop(0);
    setLeft(0);
    setHeight(9100);
    placeTwips(Image4, 11520, 1440, std::min(11040, kClientRight - 11520), 5040);
    FreqMHz = 433;
    Label3->setCaption(QStringLiteral("Band"));
}

void za60::Text1_KeyPress(int &KeyAscii) {
    if (KeyAscii == 13)
        FreqCenter_LostFocus();
}

void za60::FreqCenter_LostFocus() {
    FreqMHz = za60FrequencyMHz(Val(Text1->Text()));
    Text2->setText(numText(FreqMHz / 32.0));
    // Both tests, in this order: 350 itself ends in the 400 MHz state.
    if (FreqMHz <= 350) {
        Image3->show();
        Image1->hide();
        Label3->setCaption(QStringLiteral("300 Mhz Band"));
    }
    if (FreqMHz >= 350) {
        Image3->hide();
        Image1->show();
        Label3->setCaption(QStringLiteral("400 Mhz Band"));
    }
}

} // namespace corvina
