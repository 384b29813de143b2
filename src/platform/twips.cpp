/*
 * Converts the program's stored colour numbers and font names into Qt colours and fonts; system
 * colours are looked up in the application palette on every call.
 */
#include "platform/twips.h"

#include "platform/program_font.h"

#include <QApplication>
#include <QPalette>

namespace corvina {

QColor vbColor(std::uint32_t value) {
    // With the top bit set, the low byte picks a palette role; an index not listed, 0x0F among
    // them, gives the button colour.
    if (value & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (value & 0xFF) {
        case 0x05:
            return palette.color(QPalette::Base);
        case 0x08:
            return palette.color(QPalette::Text);
        case 0x0D:
            return palette.color(QPalette::Highlight);
        case 0x0E:
            return palette.color(QPalette::HighlightedText);
        case 0x10:
            return palette.color(QPalette::Dark);
        case 0x12:
            return palette.color(QPalette::ButtonText);
        case 0x0F:
        default:
            return palette.color(QPalette::Button);
        }
    }
    // Red sits in the low byte: 0x0000FFFF yields red 255, green 255, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QFont vbFont(const QString &family, double points, bool bold) {
    QFont font;
    if (family.compare("MS Sans Serif", Qt::CaseInsensitive) == 0) {
        font.setFamily(dialogFontFamily());
        font.setStyleHint(QFont::SansSerif);
    } else {
        font.setFamily(family);
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace corvina
