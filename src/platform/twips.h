#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

namespace corvina {

// 15 twips are one pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;
// Any int is a valid position (a workspace file may hold one): the rounding
// is done in 64 bits, and a pixel count beyond the twips range gives its end.
constexpr int twipsToPixels(int twips) {
    return int((std::int64_t(twips) + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel);
}
constexpr int pixelsToTwips(int pixels) {
    const std::int64_t twips = std::int64_t(pixels) * kTwipsPerPixel;
    return twips > INT32_MAX ? INT32_MAX : twips < INT32_MIN ? INT32_MIN : int(twips);
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// A colour written &H00BBGGRR& (blue-green-red), or a system colour
// (&H80000000 + index) mapped to the palette.
QColor vbColor(std::uint32_t value);

namespace vb {
constexpr std::uint32_t PanelBack = 0x00FF8080; // RGB(128,128,255)
constexpr std::uint32_t Yellow = 0x0000FFFF;
constexpr std::uint32_t LightYellow = 0x00C0FFFF;
constexpr std::uint32_t LightGreen = 0x00C0FFC0;
constexpr std::uint32_t White = 0x00FFFFFF;
constexpr std::uint32_t ButtonFace = 0x8000000F;
constexpr std::uint32_t ButtonShadow = 0x80000010;
constexpr std::uint32_t Highlight = 0x8000000D;
constexpr std::uint32_t WindowBackground = 0x80000005;
} // namespace vb

// A classic font by name and point size; "MS Sans Serif" maps to the
// program's font (platform/program_font.h), other names to the face that
// fontconfig gives for them.
QFont vbFont(const QString &family, double points, bool bold = false);

} // namespace corvina
