#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace corvina::test {

// The user's mouse on a widget, as the window system delivers it: to the
// widget's top-level window, which finds the widget under the pointer and
// moves the focus by the press. (QTest's events on a widget skip the window:
// the focus moves before any application filter sees the press.) `at` is in
// the widget's coordinates; when null, the first point of the widget that
// the user sees (its centre, else the first one not covered by another
// child window), as the user clicks where the widget shows.

inline QPoint visiblePoint(const QWidget *widget) {
    const QWidget *top = widget->window();
    auto shows = [&](QPoint at) {
        const QWidget *under = top->childAt(widget->mapTo(top, at));
        return under && (under == widget || widget->isAncestorOf(under));
    };
    const QPoint centre = widget->rect().center();
    if (shows(centre))
        return centre;
    for (int y = 2; y < widget->height(); y += 4) {
        for (int x = 2; x < widget->width(); x += 4) {
            if (shows({x, y}))
                return {x, y};
        }
    }
    return centre;
}

inline QPoint inItsWindow(const QWidget *widget, QPoint at) {
    return widget->mapTo(widget->window(), at.isNull() ? visiblePoint(widget) : at);
}

inline void userPress(QWidget *widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(widget->window()->windowHandle(), button, {}, inItsWindow(widget, at));
}

inline void userRelease(QWidget *widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(widget->window()->windowHandle(), button, {}, inItsWindow(widget, at));
}

inline void userClick(QWidget *widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(widget->window()->windowHandle(), button, {}, inItsWindow(widget, at));
}

} // namespace corvina::test
