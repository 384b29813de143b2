/*
 * Builds the welcome window and its artwork at run time. A frame holds four text labels and six
 * pictures, each painted into a 64-pixel pixmap by one of three small painters. A click on the
 * window's margin, on the frame (through an event filter), on any text label or on either of the
 * two upper pictures unloads the window. The four lower pictures accept their clicks and close
 * nothing. Form_Unload clears IsmState::SplashOn, so the state knows the splash is gone however it
 * was closed.
 */
#include "shell/splash.h"

#include "platform/controls/controls.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace corvina {

namespace {

constexpr int kPictureSize = 64;

// Neutral artwork drawn at run time: radio waves, a chip, a board.
QPixmap wavesPicture(const QColor &colour) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(colour);
    // A filled dot in the lower left is the common centre of the arcs.
    p.drawEllipse(QPointF(12, 52), 5, 5);
    p.setBrush(Qt::NoBrush);
    // Three quarter arcs of radius 16, 32 and 48 around (12, 52). Qt counts arc angles in
    // sixteenths of a degree, so 90 * 16 sweeps from the right-hand side up to the top; for r = 16
    // the rect is (-4, 36, 32, 32).
    for (int r = 16; r <= 48; r += 16)
        p.drawArc(QRectF(12 - r, 52 - r, 2 * r, 2 * r), 0, 90 * 16);
    return pixmap;
}

QPixmap chipPicture(const QColor &body, int pins) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 3));
    // Integer division: 4 pins give a step of 10 and leads at 19, 29, 39, 49; 3 pins give 13 and
    // leads at 20, 33, 46.
    const int step = 40 / pins;
    for (int i = 0; i < pins; ++i) {
        const int at = 14 + step / 2 + i * step;
        // Each position gets a lead on all four sides, from the pixmap's edge zone to the body's
        // edge at 14 or 50.
        p.drawLine(at, 6, at, 14);
        p.drawLine(at, 50, at, 58);
        p.drawLine(6, at, 14, at);
        p.drawLine(50, at, 58, at);
    }
    // The body is painted after the leads, so it covers their inner ends.
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(14, 14, 36, 36), 4, 4);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(20, 20), 2.5, 2.5);
    return pixmap;
}

QPixmap boardPicture(const QColor &board) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(board);
    // The board fills most of the width; the dark square, the gold pad and the line are drawn on
    // top in that order.
    p.drawRoundedRect(QRectF(4, 14, 56, 36), 3, 3);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(24, 24, 16, 16));
    p.setBrush(QColor(200, 170, 60));
    p.drawRect(QRectF(50, 20, 8, 10));
    p.setPen(QPen(QColor(200, 170, 60), 2));
    p.drawLine(8, 18, 8, 4);
    return pixmap;
}

void centre(Label *label) {
    // Alignment is the only setting shared by all four texts.
    label->setAlignment(Qt::AlignCenter);
}

} // namespace

SplashPicture::SplashPicture(const QPixmap &pixmap, QWidget *parent, const QString &name)
    : QLabel(parent) {
    setObjectName(name);
    setPixmap(pixmap);
    setAlignment(Qt::AlignCenter);
}

void SplashPicture::mousePressEvent(QMouseEvent *event) {
    // Accepting the press keeps it from reaching the frame behind, so a lower picture, whose Click
    // nobody connects, closes nothing.
    event->accept();
    emit Click();
}

frmSplash::frmSplash(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("frmSplash"), parent),
      m_frame(new Frame(QString(), this, QStringLiteral("Frame1"))),
      m_version(new Label(QString(), m_frame, QStringLiteral("Label3"))) {
    setBorder(Border::None);
    setWidth(6525);
    setHeight(4725);
    // Holds the window at least at its twips size; with no border there is no frame edge to drag.
    setMinimumSize(twipsToPixels(6525), twipsToPixels(4725));
    // 75 twips in from the left and top; 75 + 6375 + 75 gives the window's 6525 twips width.
    placeTwips(m_frame, 75, 75, 6375, 4500);

    auto *welcome = new Label(QStringLiteral("Welcome to the"), m_frame, QStringLiteral("Label1"));
    welcome->setFont(vbFont(QStringLiteral("Arial"), 12));
    centre(welcome);
    placeTwips(welcome, 1410, 1620, 3555, 330);

    auto *product = new Label(QStringLiteral("Corvina"), m_frame, QStringLiteral("Label2"));
    product->setFont(vbFont(QStringLiteral("Arial"), 20.25, true));
    setForeColor(product, vb::Highlight);
    centre(product);
    placeTwips(product, 90, 1980, 6195, 495);

    m_version->setFont(vbFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    centre(m_version);
    placeTwips(m_version, 960, 2520, 4455, 300);

    auto *maker = new Label(QStringLiteral("Orlo"), m_frame, QStringLiteral("Label5"));
    centre(maker);
    placeTwips(maker, 2160, 3000, 2055, 255);

    // The first picture takes the highlight colour, the same role the product name uses.
    const QColor accent = vbColor(vb::Highlight);
    const QList<QPixmap> pictures = {
        wavesPicture(accent),
        chipPicture(QColor(60, 60, 70), 4),
        chipPicture(QColor(30, 80, 140), 3),
        boardPicture(QColor(30, 120, 60)),
        boardPicture(QColor(40, 70, 130)),
        wavesPicture(QColor(120, 120, 120)),
    };
    // Two logos at the top, four pictures along the bottom.
    const int lefts[] = {360, 5055, 360, 1950, 3525, 5055};
    const int tops[] = {240, 240, 3480, 3480, 3480, 3480};
    for (int i = 0; i < 6; ++i) {
        auto *picture =
            new SplashPicture(pictures[i], m_frame, QStringLiteral("Image%1").arg(i + 1));
        placeTwips(picture, lefts[i], tops[i], 960, 960);
        // Only Image1 and Image2 close the window; see SplashPicture for the rest.
        if (i < 2)
            connect(picture, &SplashPicture::Click, this, &ChildWindow::Unload);
    }
    for (Label *label : {welcome, product, m_version, maker})
        connect(label, &Label::Click, this, &ChildWindow::Unload);
    // Presses on the frame's own area reach eventFilter below, not frmSplash::mousePressEvent.
    m_frame->installEventFilter(this);
}

void frmSplash::Form_Load() {
    // The version text is set on load; the constructor leaves the label empty.
    m_version->setCaption(QStringLiteral("Version 5.1.0"));
}

void frmSplash::Form_Unload() {
    ism().SplashOn = false;
}

void frmSplash::mousePressEvent(QMouseEvent *event) {
    event->accept();
    // A press on the window's margin outside the frame.
    Unload();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_frame && event->type() == QEvent::MouseButtonPress) {
        Unload();
        // Consumed, so the frame does not handle the press after the unload was asked for.
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

} // namespace corvina
