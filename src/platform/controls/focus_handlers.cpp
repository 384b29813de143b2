#include "platform/controls/focus_handlers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWindow>

namespace corvina {

namespace {

// The form a control lies on: its child window's frame in the workspace, or
// its own top-level window.
const QWidget *formOf(const QWidget *control) {
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow *>(w) || w->isWindow())
            return w;
    }
    return nullptr;
}

// What a move of the focus from a control to `next` is, by the user's press
// (`next` is the control the press gives the focus to), by a key or by code.
enum class FocusMove {
    // The program's activation moved or a popup opened or closed: the focus
    // comes back to the control as it went.
    None,
    // To no control: the control's own frame in the workspace, or the menu
    // bar that Alt alone marks for the keyboard. The focus comes back from
    // there, or goes on, and where it arrives decides.
    Lent,
    // Away from the control's form: another child window, a control of the
    // main window, or nowhere (the form hides or closes).
    ToAnotherForm,
    // To another control of the same form that the user sees.
    WithinItsForm,
};

FocusMove focusMove(const QWidget *control, const QWidget *next, Qt::FocusReason reason) {
    // A list box's own list takes the focus once it is open.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        (next && next->window()->windowType() == Qt::Popup))
        return FocusMove::None;
    // The menu bar takes the focus with this reason for Alt alone, and gives
    // it back with it.
    if (reason == Qt::MenuBarFocusReason)
        return FocusMove::Lent;
    const QWidget *form = formOf(control);
    if (next == form && qobject_cast<const QMdiSubWindow *>(form))
        return FocusMove::Lent;
    // A form that hides passes the focus on among its own controls, which
    // are hidden by then: no move the user made inside it.
    if (next && next != control && next->isVisible() && formOf(next) == form)
        return FocusMove::WithinItsForm;
    return FocusMove::ToAnotherForm;
}

QWidget *focusProxyEnd(QWidget *widget) {
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The control that a press at this point of a window gives the focus to, as
// Qt gives it: the first of the widget under the pointer (or the one that
// holds the mouse) and its parents that takes the focus by a click, up to
// the window. None when the press moves no focus: none of them takes it, or
// the press is inside the control that has it.
QWidget *controlTakingFocus(const QWindow *window, QPoint at) {
    QWidget *top = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == window) {
            top = w;
            break;
        }
    }
    if (!top)
        return nullptr;
    QWidget *under = QWidget::mouseGrabber();
    if (!under || under->window() != top) {
        under = top->childAt(at);
        if (!under)
            under = top;
    }
    for (QWidget *w = under; w; w = w->parentWidget()) {
        QWidget *takes = focusProxyEnd(w);
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) &&
            (takes->focusPolicy() & Qt::ClickFocus))
            return takes;
        if (w->isWindow() || takes->hasFocus())
            return nullptr;
    }
    return nullptr;
}

} // namespace

// One application event filter for all controls that watch, installed once:
// controls start and stop watching during the very events it passes on,
// which an application filter of each would reorder.
class FocusWatch : public QObject {
public:
    static void watch(FocusHandlers *handlers, bool on) {
        static QPointer<FocusWatch> instance;
        if (!instance) {
            instance = new FocusWatch(qApp);
            qApp->installEventFilter(instance);
        }
        instance->m_watching.removeAll(handlers);
        if (on)
            instance->m_watching.append(handlers);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::FocusIn:
            break;
        default:
            return false;
        }
        // A control can stop watching, or go, while another one reads the
        // event.
        const QList<FocusHandlers *> watching = m_watching;
        for (FocusHandlers *handlers : watching) {
            if (m_watching.contains(handlers) && handlers->watchedEvent(watched, event))
                return true;
        }
        return false;
    }

private:
    using QObject::QObject;

    QList<FocusHandlers *> m_watching;
};

FocusHandlers::FocusHandlers(QWidget *control, Handlers handlers)
    : m_control(control), m_handlers(std::move(handlers)) {}

FocusHandlers::~FocusHandlers() {
    if (m_stand != Stand::Away)
        FocusWatch::watch(this, false);
}

void FocusHandlers::setStand(Stand stand) {
    m_stand = stand;
    // Presses are read while the focus is in the control or its move is not
    // decided yet (a move on inside the window may run the check then), and
    // focus arriving elsewhere while the move is not decided.
    FocusWatch::watch(this, stand != Stand::Away);
}

void FocusHandlers::leave(bool checkWaits) {
    setStand(checkWaits ? Stand::CheckWaits : Stand::Away);
    m_handlers.lostFocus();
}

void FocusHandlers::hold() {
    const Stand was = m_stand;
    setStand(Stand::Holds);
    if (was == Stand::Away || was == Stand::CheckWaits)
        m_handlers.gotFocus();
}

void FocusHandlers::focusIn() {
    hold();
}

void FocusHandlers::focusOut(QFocusEvent *event) {
    if (m_stand != Stand::Holds) {
        m_handlers.baseFocusOut(event);
        // The handlers pass the focus on: LostFocus runs as Qt takes it.
        // Otherwise the control never held the focus: it took it for a
        // moment while a refused check took it back.
        if (m_stand == Stand::PassingOn)
            leave(false);
        return;
    }
    const FocusMove move = focusMove(m_control, QApplication::focusWidget(), event->reason());
    if (move != FocusMove::Lent)
        m_handlers.baseFocusOut(event);
    switch (move) {
    case FocusMove::None:
        return;
    case FocusMove::Lent:
        setStand(Stand::Lent);
        return;
    case FocusMove::ToAnotherForm:
        // The control keeps what was typed; its check waits for the user's
        // next move inside its window.
        leave(m_handlers.hasCheck());
        return;
    case FocusMove::WithinItsForm:
        // The control still holds the focus when the check refuses, so
        // nothing runs as it comes back.
        if (moveGoesOn())
            leave(false);
        return;
    }
}

bool FocusHandlers::moveGoesOn() {
    if (!m_handlers.hasCheck())
        return true;
    const QPointer<QWidget> self(m_control);
    const bool refused = m_handlers.refusesToLeave();
    if (!self)
        return false;
    if (refused) {
        hold();
        m_control->setFocus(Qt::OtherFocusReason);
    }
    return !refused;
}

void FocusHandlers::passFocusOn(QWidget *taking) {
    const QPointer<QWidget> self(m_control);
    setStand(Stand::PassingOn);
    taking->setFocus(Qt::MouseFocusReason);
    // Qt's focus-out ran LostFocus (or the control went meanwhile).
    if (!self || m_stand != Stand::PassingOn)
        return;
    // Qt sent no focus events: while the window waits for its activation, it
    // only notes the new focus, and gives it once the window is active.
    if (m_control->window()->focusWidget() == m_control)
        setStand(Stand::Holds);
    else
        leave(false);
}

void FocusHandlers::movedOn() {
    if (m_stand == Stand::Lent)
        leave(false);
    else
        setStand(Stand::Away);
}

bool FocusHandlers::watchedEvent(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::FocusIn)
        return watched->isWindowType() &&
               readPress(static_cast<QWindow *>(watched), static_cast<QMouseEvent *>(event));
    // Another control is about to take the focus (it is the application's
    // focus widget already).
    return (m_stand == Stand::Lent || m_stand == Stand::CheckWaits) && watched != m_control &&
           watched == QApplication::focusWidget() &&
           focusArrives(static_cast<QWidget *>(watched),
                        static_cast<QFocusEvent *>(event)->reason());
}

bool FocusHandlers::readPress(QWindow *window, const QMouseEvent *event) {
    const bool firstPress =
        event->type() == QEvent::MouseButtonPress && event->buttons() == event->button();
    if (m_eatingPress && firstPress) {
        m_eatingPress = nullptr;
    } else if (m_eatingPress == window) {
        // Until the last button is up; a release that a message box kept from
        // the window ends it at the next press.
        if (event->buttons() == Qt::NoButton)
            m_eatingPress = nullptr;
        return true;
    }
    // A press while a popup is open is the popup's.
    if (!firstPress || !m_handlers.hasCheck() || QApplication::activePopupWidget())
        return false;
    QWidget *next = controlTakingFocus(window, event->position().toPoint());
    if (!next || next == m_control ||
        focusMove(m_control, next, Qt::MouseFocusReason) != FocusMove::WithinItsForm)
        return false;

    // The user moves on inside the control's window: the check runs before
    // the control under the pointer takes the focus.
    const QPointer<QWidget> self(m_control);
    const QPointer<QWidget> taking(next);
    if (!moveGoesOn()) {
        if (self)
            m_eatingPress = window;
        return true;
    }
    if (!taking)
        return false;
    if (m_stand != Stand::Holds) {
        movedOn();
        return false;
    }
    // The focus moves on now, as the press moves it.
    passFocusOn(taking);
    return false;
}

bool FocusHandlers::focusArrives(QWidget *next, Qt::FocusReason reason) {
    switch (focusMove(m_control, next, reason)) {
    case FocusMove::None:
    case FocusMove::Lent:
        return false;
    case FocusMove::ToAnotherForm:
        if (m_stand == Stand::Lent)
            leave(m_handlers.hasCheck());
        return false;
    case FocusMove::WithinItsForm:
        break;
    }
    // Refused: the other control never has the focus.
    if (!moveGoesOn())
        return true;
    movedOn();
    return false;
}

} // namespace corvina
