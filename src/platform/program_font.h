#pragma once

#include <QString>

namespace corvina {

// The program's font. Every window's twips layout was drawn for a narrow
// 8-point dialog font ("MS Sans Serif" 8.25 points); at a wider face its
// captions no longer fit their controls. The program's font is a face with
// those metrics from a Debian font package that scripts/bootstrap installs;
// the program loads it at start and makes it the application's font. Where
// the package is missing, the desktop's sans-serif face stands in: the
// program works, only some texts may be cut.

// The dialog font's size in points.
constexpr double kDialogFontPoints = 8.25;

// Loads the program's font and makes it the application's font. Returns the
// family in use. Call once the application object exists; calling it again
// does nothing more.
QString useProgramFont();

// The family that stands for "MS Sans Serif": the program's font when it was
// loaded, else the application's font.
QString dialogFontFamily();

} // namespace corvina
