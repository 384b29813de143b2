#pragma once

#include "support/user_input.h"

#include <QString>

#include <functional>

class QMdiSubWindow;
class QWidget;

namespace corvina {
class ISMmain;
}

namespace corvina::test {

// What a desktop does with the program's windows, for tests that run both
// offscreen and on a desktop of their own (support/on_desktop.sh). On a
// desktop (an X server with its window manager) windows lose and regain the
// activation by themselves, in the desktop's own order; the test platform
// gives them none, so there these helpers tell the program by hand what a
// desktop would.

// The main window back from being minimised, or from another program's
// having the focus, as a click on its task button brings it back.
bool comeBack(ISMmain &w);

// The user minimises the main window and restores it.
bool minimiseAndRestore(ISMmain &w);

// Another program takes the focus (on a desktop, a window of a program of its
// own); `whileAway` runs while it has it; then the user comes back.
bool leaveAndComeBack(ISMmain &w, const std::function<void()> &whileAway);

// When the window has the activation back after a modal box closed: at once
// (the box's caller waits for it), or only after the caller has gone on, as a
// desktop may give it a moment later.
enum class ActivationBack { Awaited, Later };

// A real modal box over the window: `whileOpen` runs once the box is the
// active window (or its wait ran out), then the box closes. The box's loop
// always ends, whatever `whileOpen` finds; the result tells whether the box
// was active, for the caller to check after the loop. The desktop gives the
// window the activation back afterwards, awaited or later.
bool showModalBox(QWidget *window, const QString &text, const std::function<void()> &whileOpen,
                  ActivationBack back = ActivationBack::Awaited);

// The user presses on a frame of the workspace, on its title bar away from
// its buttons, and lets go without moving.
void pressOnTitleBar(QMdiSubWindow *frame);

// The user clicks a frame's close box.
void clickCloseBox(QMdiSubWindow *frame);

// The user opens a frame's own menu by a click on the icon at the left of its
// title bar; true once the menu shows.
bool openFrameMenu(QMdiSubWindow *frame);

} // namespace corvina::test
