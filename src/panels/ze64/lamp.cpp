/*
 * A circle widget that ignores the mouse. setFillColor stores a colour value and repaints only
 * when the value changes. paintEvent draws a black-outlined circle through vbColor, centred in the
 * widget and one pixel smaller than its shorter side.
 */
#include "panels/ze64/lamp.h"

#include "platform/controls/controls.h"
#include "platform/twips.h"

#include <QPainter>

namespace corvina {

Lamp::Lamp(QWidget *parent, const QString &name, int index) : QWidget(parent) {
    nameControl(this, name, index);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Lamp::setFillColor(std::uint32_t vbColour) {
    if (m_fill == vbColour)
        return;
    m_fill = vbColour;
    update();
}

void Lamp::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(vbColor(m_fill));
    const int side = std::min(width(), height()) - 1;
    painter.drawEllipse(QRect((width() - side) / 2, (height() - side) / 2, side, side));
}

} // namespace corvina
