#pragma once

class QMdiArea;

namespace corvina {

// Window arrangements that QMdiArea lacks. Both tilings use the visible,
// not minimised sub-windows in their stacking order and leave a strip at the
// bottom for minimised ones when there are any.

// One above the other, each as wide as the area.
void tileHorizontally(QMdiArea *area);
// Side by side, each as high as the area.
void tileVertically(QMdiArea *area);
// Lines the minimised sub-windows up along the bottom edge, left to right,
// wrapping upwards when a row is full.
void arrangeIcons(QMdiArea *area);

} // namespace corvina
