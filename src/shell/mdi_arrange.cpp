/*
 * Lays out the workspace's sub-windows where QMdiArea has no layout of its own. windows() picks
 * the shown sub-windows by minimised state in stacking order, tile() splits the viewport above the
 * icon strip into equal cells, and arrangeIcons() packs the minimised ones along the bottom edge.
 */
#include "shell/mdi_arrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace corvina {

namespace {

// Hidden sub-windows are left out whichever way the flag is set.
QList<QMdiSubWindow *> windows(QMdiArea *area, bool minimised) {
    QList<QMdiSubWindow *> result;
    const QList<QMdiSubWindow *> all = area->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *sub : all) {
        if (sub->isHidden() || sub->isMinimized() != minimised)
            continue;
        result << sub;
    }
    return result;
}

// The height of one row of icons, or 0 when no window is minimised.
int iconStrip(QMdiArea *area) {
    const QList<QMdiSubWindow *> icons = windows(area, true);
    int height = 0;
    for (QMdiSubWindow *sub : icons)
        height = qMax(height, sub->height());
    return height;
}

void tile(QMdiArea *area, Qt::Orientation stacking) {
    const QList<QMdiSubWindow *> subs = windows(area, false);
    if (subs.isEmpty())
        return;
    // Takes the icon strip off the bottom, so tiled windows leave the minimised ones uncovered.
    const QRect space = area->viewport()->rect().adjusted(0, 0, 0, -iconStrip(area));
    const int count = int(subs.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *sub = subs[i];
        if (sub->isMaximized())
            sub->showNormal();
        QRect cell;
        if (stacking == Qt::Vertical) {
            // Integer division spreads the remainder over the cells so that they fill the space
            // exactly: a height of 100 across 3 windows gives edges at 0, 33, 66 and 100, which
            // makes cells of 33, 33 and 34.
            const int top = space.top() + space.height() * i / count;
            const int bottom = space.top() + space.height() * (i + 1) / count;
            cell = QRect(space.left(), top, space.width(), bottom - top);
        } else {
            const int left = space.left() + space.width() * i / count;
            const int right = space.left() + space.width() * (i + 1) / count;
            cell = QRect(left, space.top(), right - left, space.height());
        }
        sub->setGeometry(cell);
    }
}

} // namespace

void tileHorizontally(QMdiArea *area) {
    // Qt::Vertical stacks the cells one above the other, so each cell spans the full width.
    tile(area, Qt::Vertical);
}

void tileVertically(QMdiArea *area) {
    tile(area, Qt::Horizontal);
}

void arrangeIcons(QMdiArea *area) {
    const QList<QMdiSubWindow *> icons = windows(area, true);
    const QRect space = area->viewport()->rect();
    int x = space.left();
    // QRect::bottom() is inclusive, so adding 1 gives the edge just past the last pixel.
    int bottom = space.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow *sub : icons) {
        const QSize size = sub->size();
        // A row wraps only when it already holds an icon, so an icon wider than the area still
        // sits alone at the left. With a width of 300 and icons 160 wide, the second icon would
        // end at 320, so it starts a new row that sits higher by the tallest icon of the row
        // before.
        if (x > space.left() && x + size.width() > space.right() + 1) {
            x = space.left();
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - size.height());
        x += size.width();
        rowHeight = qMax(rowHeight, size.height());
    }
}

} // namespace corvina
