#pragma once

#include <QPointer>
#include <QtGlobal>

#include <functional>

class QEvent;
class QFocusEvent;
class QMouseEvent;
class QObject;
class QWidget;
class QWindow;

namespace corvina {

class FocusWatch;

// The focus handlers of one control (GotFocus, LostFocus and, for a text box,
// its leave check Validate), run from what the user did to the focus: a
// press is read at its window, before Qt finds the control under the pointer
// or moves the focus; a key (Tab) and code move the focus through the focus
// events. The one rule for every control that has focus handlers.
//
// - A move on to another control of the control's own window (its frame in
//   the workspace, or its own top-level window) runs the check first; refused,
//   the focus stays in the control, and a press that made the move is eaten
//   whole (it never reaches the control under the pointer, however long its
//   message is read). Then LostFocus runs.
// - A move to another window runs LostFocus, and the check waits until the
//   user next moves on inside the control's window (by a press or any other
//   way), which it then refuses or lets go; coming back into the control ends
//   the wait.
// - The control's own frame in the workspace is no control: the frame takes
//   the focus for a press that lands on nothing that takes it (a label, empty
//   space, the title bar, border or close box) and for its own move or size
//   chosen from its menu. Nor is the menu bar, which takes it when Alt alone
//   marks it for the keyboard. Nothing runs: the frame or the menu bar gives
//   the focus back (Escape), or passes it on (a command chosen there that
//   shows another window), and where it goes then decides.
// - Nothing runs when the program's activation moves (a message box, another
//   program, the main window minimised) or a popup opens: the focus comes
//   back to the control as it went.
// GotFocus runs when the focus comes from another control or window, never
// when it comes back from a move that ran nothing.
class FocusHandlers {
public:
    struct Handlers {
        // Whether the control has a leave check now (something receives it).
        std::function<bool()> hasCheck;
        // Runs the check: true when it refuses the move.
        std::function<bool()> refusesToLeave;
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
        // The control's own focus-out handling (its base class's); skipped
        // while the focus is lent to the frame, so a selection stays.
        std::function<void(QFocusEvent *)> baseFocusOut;
    };

    FocusHandlers(QWidget *control, Handlers handlers);
    ~FocusHandlers();
    Q_DISABLE_COPY_MOVE(FocusHandlers)

    // From the control's focus events, after its base class's focus-in.
    void focusIn();
    void focusOut(QFocusEvent *event);

private:
    friend class FocusWatch;
    // Where the focus stands for the control, as its handlers see it.
    enum class Stand {
        // Elsewhere, and nothing of the control's waits.
        Away,
        // In the control (also while the program's activation is elsewhere
        // or a popup is open: it comes back as it went).
        Holds,
        // With the control's own frame or the menu bar; nothing ran.
        Lent,
        // Another window took over after the user typed: LostFocus ran, the
        // check has not.
        CheckWaits,
        // The handlers pass the focus on themselves, for a press the check
        // let go; LostFocus has not run yet.
        PassingOn,
    };

    // The handlers set the stand themselves when they move the focus, at once:
    // Qt sends no focus events for a move while the window waits for its
    // activation.
    void setStand(Stand stand);
    // The control holds the focus: GotFocus runs when it comes from another
    // control or window.
    void hold();
    // An event of the application's while the control watches; true when
    // it is eaten.
    bool watchedEvent(QObject *watched, QEvent *event);
    // The control lost the focus: LostFocus runs, and a check it has waits
    // when the focus went to another window.
    void leave(bool checkWaits);
    // A move on inside the control's window: the check runs, if the control
    // has one. Refused, the focus stays in the control or comes back to it,
    // before the control that would take it has it. True when the move goes
    // on (false also when the control went during its check).
    bool moveGoesOn();
    // The check let a press go while the control held the focus: the
    // handlers pass the focus on to the control the press gives it to, and
    // LostFocus runs once.
    void passFocusOn(QWidget *taking);
    // A move on inside the window that the check let go while the control no
    // longer held the focus: LostFocus runs if it did not when the focus went.
    void movedOn();
    // A press read at its window; true when it is eaten.
    bool readPress(QWindow *window, const QMouseEvent *event);
    // The focus arrives at another control while the control lent it to its
    // frame or its check waits; true when the check refused and the other
    // control must not see it.
    bool focusArrives(QWidget *next, Qt::FocusReason reason);

    QWidget *m_control;
    Handlers m_handlers;
    Stand m_stand = Stand::Away;
    // The window whose press the check refused: the rest of that press (its
    // moves, double click and release) is eaten too.
    QPointer<QWindow> m_eatingPress;
};

} // namespace corvina
