/*
 * Shows a fixed help window about the data filter: text labels placed in twips around a block
 * diagram that DataFilterDiagram paints itself. The diagram is drawn in fixed pixel coordinates
 * with small helpers for arrows, labelled boxes and subscripted symbols. The window gives it
 * exactly its pixel size, so nothing is scaled, and Close only unloads the window.
 */
#include "shell/help_r1.h"

#include "platform/controls/controls.h"
#include "platform/twips.h"

#include <QPainter>
#include <QPainterPath>

namespace corvina {

namespace {

// The diagram's own size in pixels; it is drawn at this scale.
constexpr int kDiagramWidth = 537;
// 200 pixels are placed as 200 × 15 = 3000 twips, and the width 537 matches the 8055 twips the
// window gives the diagram, so it shows at its drawn size.
constexpr int kDiagramHeight = 200;

// Builds a filled triangle at the tip: two 7 pixel sides leave the tip along the line back toward
// from, turned 25 degrees either way, and their ends close the head.
void arrowHead(QPainter &p, QPointF tip, QPointF from) {
    const QLineF back(tip, from);
    QLineF side1 = back;
    side1.setLength(7);
    side1.setAngle(back.angle() + 25);
    QLineF side2 = back;
    side2.setLength(7);
    side2.setAngle(back.angle() - 25);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(side1.p2());
    head.lineTo(side2.p2());
    head.closeSubpath();
    // Save and restore keep the fill brush from reaching the boxes and lines drawn later.
    p.save();
    p.setBrush(p.pen().color());
    p.drawPath(head);
    p.restore();
}

// The line is drawn first and the head after it, so the head covers the line's end at the tip.
void arrow(QPainter &p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    arrowHead(p, to, from);
}

// The text is centred and wrapped inside the rectangle; an explicit newline, as in the
// multiplexer's label, breaks it too.
void block(QPainter &p, const QRectF &box, const QString &text) {
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// A letter with a smaller index after it, as in the symbols of a schematic.
void symbol(QPainter &p, QPointF at, const QString &letter, const QString &index) {
    // The index is drawn at three quarters of the current size (8.25 points gives about 6.2), one
    // pixel right of the letter's advance and 4 pixels lower; the painter's font is put back
    // afterwards.
    p.drawText(at, letter);
    const QFont base = p.font();
    QFont small = base;
    small.setPointSizeF(base.pointSizeF() * 0.75);
    const qreal letterWidth = QFontMetricsF(base).horizontalAdvance(letter);
    p.setFont(small);
    p.drawText(at + QPointF(letterWidth + 1, 4), index);
    p.setFont(base);
}

QLabel *textLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                  int width, int height) {
    auto *label = new Label(text, parent, name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(label, left, top, width, height);
    return label;
}

// Section titles use bold 8.25 point Arial in the system highlight colour.
void heading(QLabel *label) {
    label->setFont(vbFont(QStringLiteral("Arial"), 8.25, true));
    setForeColor(label, vb::Highlight);
}

} // namespace

DataFilterDiagram::DataFilterDiagram(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picDiagram"));
}

// Reports the fixed drawing size; paintEvent does not scale to the widget, so a larger widget only
// adds blank space.
QSize DataFilterDiagram::sizeHint() const {
    return {kDiagramWidth, kDiagramHeight};
}

void DataFilterDiagram::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    // Arrowheads and the ground dot fill with the pen colour, so the whole drawing follows the
    // palette's WindowText.
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));

    // Rows: the OOK filter, the digital filter, the analog filter.
    constexpr qreal rowOok = 40;
    constexpr qreal rowDigital = 100;
    constexpr qreal rowAnalog = 145;
    // The demodulator sits midway between the two filters it feeds: (100 + 145) / 2 = 122.5.
    constexpr qreal demodCentre = (rowDigital + rowAnalog) / 2;
    // Each block is 90 by 30 pixels centred on its row; the RSSI box, for example, spans y 25 to
    // 55 around row 40.
    const QRectF rssi(120, rowOok - 15, 90, 30);
    const QRectF demodulator(120, demodCentre - 15, 90, 30);
    const QRectF ookFilter(250, rowOok - 15, 90, 30);
    const QRectF digitalFilter(250, rowDigital - 15, 90, 30);
    const QRectF analogFilter(250, rowAnalog - 15, 90, 30);
    // The multiplexer runs from y 20 to 165, so all three filter rows (40, 100, 145) reach its
    // left side.
    const QRectF mux(400, 20, 80, 145);

    // Input, split to the RSSI and the demodulator.
    const qreal inputRow = (rowOok + demodCentre) / 2;
    p.drawText(QPointF(4, inputRow - 6), QStringLiteral("Baseband signal"));
    p.drawLine(QPointF(4, inputRow), QPointF(100, inputRow));
    p.drawLine(QPointF(100, rowOok), QPointF(100, demodCentre));
    arrow(p, QPointF(100, rowOok), QPointF(rssi.left(), rowOok));
    arrow(p, QPointF(100, demodCentre), QPointF(demodulator.left(), demodCentre));
    block(p, rssi, QStringLiteral("RSSI"));
    block(p, demodulator, QStringLiteral("Demodulator"));

    // The OOK path exists on one chip only: a dashed frame around it.
    arrow(p, QPointF(rssi.right(), rowOok), QPointF(ookFilter.left(), rowOok));
    block(p, ookFilter, QStringLiteral("Digital LPF"));
    p.drawText(QPointF(ookFilter.left(), ookFilter.top() - 5), QStringLiteral("OOK"));
    p.drawText(QPointF(ookFilter.left(), ookFilter.bottom() + 14),
               QStringLiteral("only in ZB61 *"));
    p.save();
    p.setPen(QPen(p.pen().color(), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The dashed frame spans x 238 to 354 and y 2 to 76, enclosing the OOK filter box (250 to 340,
    // 25 to 55) together with its labels above and below.
    p.drawRect(QRectF(238, 2, 116, 74));
    p.restore();

    // The demodulator feeds the digital and the analog filter.
    p.drawLine(QPointF(demodulator.right(), demodCentre), QPointF(225, demodCentre));
    p.drawLine(QPointF(225, rowDigital), QPointF(225, rowAnalog));
    arrow(p, QPointF(225, rowDigital), QPointF(digitalFilter.left(), rowDigital));
    arrow(p, QPointF(225, rowAnalog), QPointF(analogFilter.left(), rowAnalog));
    block(p, digitalFilter, QStringLiteral("Digital LPF"));
    block(p, analogFilter, QStringLiteral("Analog LPF"));
    symbol(p, QPointF(analogFilter.left(), analogFilter.bottom() + 16), QStringLiteral("R"),
           QStringLiteral("int"));
    // Starts 8 pixels in, and its leading spaces leave room for the subscript, so the text reads
    // as R int = 10k.
    p.drawText(QPointF(analogFilter.left() + 8, analogFilter.bottom() + 16),
               QStringLiteral("    = 10k"));

    // The analog filter's node takes an external capacitor to ground.
    constexpr qreal node = 365;
    p.setBrush(p.pen().color());
    p.drawEllipse(QPointF(node, rowAnalog), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    // A capacitor symbol: a lead down 12, plates at +12 and +17, a lead to +27, then three ground
    // bars 16, 10 and 4 pixels wide, each 3 pixels lower.
    p.drawLine(QPointF(node, rowAnalog), QPointF(node, rowAnalog + 12));
    p.drawLine(QPointF(node - 10, rowAnalog + 12), QPointF(node + 10, rowAnalog + 12));
    p.drawLine(QPointF(node - 10, rowAnalog + 17), QPointF(node + 10, rowAnalog + 17));
    p.drawLine(QPointF(node, rowAnalog + 17), QPointF(node, rowAnalog + 27));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(node - 8 + 3 * i, rowAnalog + 27 + 3 * i),
                   QPointF(node + 8 - 3 * i, rowAnalog + 27 + 3 * i));
    symbol(p, QPointF(node + 14, rowAnalog + 20), QStringLiteral("C"), QStringLiteral("ext"));

    // The three filters into the multiplexer.
    for (const QRectF &filter : {ookFilter, digitalFilter, analogFilter})
        arrow(p, QPointF(filter.right(), filter.center().y()),
              QPointF(mux.left(), filter.center().y()));
    block(p, mux, QStringLiteral("Digital\nMUX"));

    // Its select input from below, and its output.
    arrow(p, QPointF(mux.center().x(), mux.bottom() + 18), QPointF(mux.center().x(), mux.bottom()));
    p.drawText(QPointF(mux.center().x() + 6, mux.bottom() + 14), QStringLiteral("SEL"));
    p.drawText(QPointF(mux.center().x() - 26, mux.bottom() + 31), QStringLiteral("Filter type"));
    arrow(p, QPointF(mux.right(), mux.center().y()), QPointF(mux.right() + 45, mux.center().y()));
    p.drawText(QPointF(mux.right() + 14, mux.center().y() - 6), QStringLiteral("Data"));
}

Help_R1::Help_R1(IsmState &ism, QWidget *parent)
    : ChildWindow(ism, QStringLiteral("Help_R1"), parent),
      m_close(new CommandButton(QStringLiteral("Close"), this, QStringLiteral("Close"))) {
    setCaption(QStringLiteral("Data Filter Block Diagram"));
    setBorder(Border::FixedSingle, false, false);
    setLeft(45);
    setTop(330);
    setWidth(8415);
    setHeight(7470);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));

    constexpr int left = 120;
    constexpr int width = 8055;
    textLabel(this, QStringLiteral("Label1"),
              QStringLiteral("The goal of the data filter block is to eliminate the noise from "
                             "the demodulated data."),
              left, 60, width, 255);

    auto *diagram = new DataFilterDiagram(this);
    // The diagram occupies twips 360 to 3360, and the footnote row starts just below it at 3390.
    placeTwips(diagram, left, 360, width, kDiagramHeight * kTwipsPerPixel);

    auto *star =
        textLabel(this, QStringLiteral("Label2"), QStringLiteral("*"), left, 3390, 120, 255);
    star->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    // The star and its note share a row: the note starts 120 twips further right, where the star's
    // 120-twip label ends.
    textLabel(this, QStringLiteral("Label3"),
              QStringLiteral(": The OOK mode is available only in the ZB61 "), left + 120, 3390,
              width - 120, 255);

    heading(textLabel(this, QStringLiteral("Label4"), QStringLiteral("Digital Low Pass Filter"),
                      left, 3690, width, 255));
    textLabel(this, QStringLiteral("Label5"),
              QStringLiteral("this is a digital realization of an analog RC filter followed by a "
                             "comparator with hysteresis. The time constant is automatically "
                             "adjusted to the bit rate defined by the Data Rate Command."),
              left, 3915, width, 480);

    heading(textLabel(this, QStringLiteral("Label6"), QStringLiteral("Analog Low Pass Filter"),
                      left, 4440, width, 255));
    textLabel(this, QStringLiteral("Label7"),
              QStringLiteral("The analog filter is basicly a RC low pass filter. If this filter "
                             "is seleced, an external capacitor should be connected to pin 7 of "
                             "the chip. The time constant must be set by the capacitor to cca. "
                             "1/3 of the databit time. The value of the internal resistor is "
                             "10kohm +/-15%."),
              left, 4665, width, 660);

    heading(textLabel(this, QStringLiteral("Label8"),
                      QStringLiteral("Digital Low Pass Filter in OOK mode (available only in the "
                                     "ZB61)"),
                      left, 5370, width, 255));
    textLabel(this, QStringLiteral("Label9"),
              QStringLiteral("For receiving On/Off keying (OOK) signals, only the digital LP "
                             "filter mode is available. In this case the RSSI (Received Signal "
                             "Strength Indicator) information of the baseband signal is "
                             "connected to the input of the digital LP filter. This mode is "
                             "available in rev. F or higher."),
              left, 5595, width, 660);

    auto *tip = textLabel(this, QStringLiteral("Label10"), QStringLiteral("Tip For Beginners:"),
                          left, 6300, 1560, 255);
    tip->setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    setForeColor(tip, 0x00800080); // purple
    textLabel(this, QStringLiteral("Label11"),
              QStringLiteral("Use the default settings. Filter type: Digital LPF, DQD  "
                             "parameter: 4"),
              left + 1560, 6300, width - 1560, 255);

    // Centred by (8415 - 1215) / 2 = 3600, less 60, which gives a left edge of 3540 twips.
    placeTwips(m_close, (8415 - 1215) / 2 - 60, 6600, 1215, 375);
    connect(m_close, &CommandButton::Click, this, &Help_R1::Close_Click);
}

void Help_R1::Close_Click() {
    Unload();
}

} // namespace corvina
