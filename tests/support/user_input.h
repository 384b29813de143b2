#pragma once

#include <QPoint>
#include <Qt>

class QWidget;
class QWindow;

namespace corvina::test {

// The user's mouse and keyboard as the window system delivers them, for tests
// that run offscreen and on a desktop of their own (support/on_desktop.sh):
// to the widget's top-level window, which finds the widget under the pointer
// and moves the focus by a press. (Qt Test's events on a widget skip the
// window: the focus moves before any application filter sees the press.)
//
// On a desktop the pointer is the window system's own: the program reads it,
// moves it (a frame's keyboard move does), and hears of every move a moment
// later, as an event of its own that can cross from one widget into another.
// The user's hand puts the pointer where it clicks before it clicks, and
// waits for the program to see what the desktop did before the next step.

// Runs on a desktop with its window manager.
bool onDesktop();

// Returns once the program has received everything the desktop has sent it
// so far (the pointer's moves, the focus and the activation the window
// manager gave); false when that never came. Offscreen it processes the
// events that wait.
bool desktopCaughtUp();

// The first point of the widget that the user sees: its centre, else the
// first one not covered by another child window.
QPoint visiblePoint(const QWidget *widget);

// The user's hand moves the pointer onto the widget, at `at` in the widget's
// coordinates (when null, the first point the user sees). On a desktop the
// real pointer moves there and the program has heard of it before this
// returns.
void moveHand(QWidget *widget, QPoint at = {});

// The user presses, lets go or clicks a mouse button on the widget, the hand
// moved there first.
void userPress(QWidget *widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);
void userRelease(QWidget *widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);
void userClick(QWidget *widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);

// The user turns the wheel over the widget by whole notches (positive away
// from the user), the hand moved there first.
void userWheel(QWidget *widget, QPoint at, int notches);

// The user presses and lets go of a key in the window that has the keyboard,
// and takes the next step only once the program has received what the
// desktop sent meanwhile (the pointer the key moved, say), as a hand does.
void userKey(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace corvina::test
