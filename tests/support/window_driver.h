#pragma once

#include "platform/controls/controls.h"
#include "shell/state/child_window.h"
#include "shell/state/ism_state.h"
#include "support/fake_host.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <utility>

namespace corvina::test {

// Drives a window by its controls' names: finds a control by name and index
// (objectName "Name" or "Name(Index)") and clicks buttons. The window comes
// from a getter, so a driver follows the host when it replaces the window
// (a reset loads a fresh one).
template <typename Window> class WindowDriver {
public:
    using Getter = std::function<Window *()>;

    explicit WindowDriver(Getter window) : m_window(std::move(window)) {}
    // A driver for one fixed window.
    explicit WindowDriver(Window *window) : m_window([window] { return window; }) {}

    Window *window() const { return m_window(); }

    // The control, or nullptr when the window has none of that name.
    template <typename T> T *control(const QString &name, int index = -1) const {
        return window()->template findChild<T *>(controlName(name, index));
    }
    // The control; a missing one stops the test run with its name.
    template <typename T> T *require(const QString &name, int index = -1) const {
        T *found = control<T>(name, index);
        if (!found)
            qFatal("no control %s", qPrintable(controlName(name, index)));
        return found;
    }
    void click(const QString &name, int index = -1) const {
        require<CommandButton>(name, index)->click();
    }
    // The entries of a list box (or a combo box's list).
    template <typename List = ListBox>
    QStringList items(const QString &name, int index = -1) const {
        auto *list = require<List>(name, index);
        QStringList entries;
        for (int i = 0; i < list->ListCount(); ++i)
            entries << list->List(i);
        return entries;
    }

private:
    Getter m_window;
};

// Registers the window's factory with the host under `name` and returns a
// driver for it there (its window is nullptr while it is not loaded).
template <typename Window> WindowDriver<Window> hostedWindow(FakeHost &host, const QString &name) {
    host.registerWindow(name, [](IsmState &state) -> ChildWindow * { return new Window(state); });
    return WindowDriver<Window>(
        [&host, name] { return qobject_cast<Window *>(host.findWindow(name)); });
}

// Registers a plain window of that name with the host: a window of an upper
// layer that a panel only shows, hides or unloads by name (the main window's
// data-filter help window).
inline WindowDriver<ChildWindow> hostedStandIn(FakeHost &host, const QString &name) {
    host.registerWindow(
        name, [name](IsmState &state) -> ChildWindow * { return new ChildWindow(state, name); });
    return WindowDriver<ChildWindow>([&host, name] { return host.findWindow(name); });
}

// Types the characters as keys into the box: CR is Enter, 8 Backspace,
// 27 Escape.
inline void typeKeys(QWidget *box, const QString &keys) {
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case 13:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 8:
            QTest::keyClick(box, Qt::Key_Backspace);
            break;
        case 27:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            QTest::keyClick(box, c.toLatin1());
            break;
        }
    }
}

// Drags a window's frame with the left button as a user would: hovers at
// `from` (the frame picks its edge or corner there), presses, moves to `to`
// and releases. Both points are in the frame's coordinates.
inline void dragFrame(QWidget *frame, QPoint from, QPoint to) {
    const auto send = [frame](QEvent::Type type, QPoint at, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(frame->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    };
    const QSize before = frame->size();
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    // A sub-window finds its new edges a moment (200 ms) after a resize.
    if (frame->size() != before)
        QTest::qWait(250);
}

// A control that reaches past its window's client area: its object name (or
// its class and caption when it has none) and its place in the window.
struct ControlPlace {
    QString name;
    QRect rect;
};

// Walks the controls of a window that a user sees: every control that is not
// hidden, on every page of a tab (a tab hides its pages, not the design).
// `visit` gets each control and whether it is a tab's page, and answers
// whether to walk into the control's own children.
inline void walkShownControls(QWidget *window,
                              const std::function<bool(QWidget *control, bool page)> &visit) {
    std::function<void(QWidget *)> walk = [&](QWidget *container) {
        const bool pages = qobject_cast<QStackedWidget *>(container) != nullptr;
        // A copy, and guarded: a visit may add controls (a list's drop-down,
        // once opened) or let the window drop some.
        QList<QPointer<QWidget>> controls;
        for (QObject *object : container->children())
            if (auto *control = qobject_cast<QWidget *>(object))
                controls.append(control);
        for (const QPointer<QWidget> &control : controls) {
            if (!control || control->isWindow() || (control->isHidden() && !pages))
                continue;
            if (visit(control, pages) && control)
                walk(control);
        }
    };
    walk(window);
}

// The visible controls of a window that reach past its client area.
// Controls on every page of a tab count, not only on the page shown; hidden
// controls do not.
inline QList<ControlPlace> controlsPastClientArea(QWidget *window) {
    QList<ControlPlace> past;
    const QRect client = window->rect();
    walkShownControls(window, [&](QWidget *control, bool page) {
        const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!page && !client.contains(inWindow)) {
            QString name = control->objectName();
            if (name.isEmpty()) {
                name = QString::fromLatin1(control->metaObject()->className());
                if (auto *box = qobject_cast<QGroupBox *>(control))
                    name += " \"" + box->title() + "\"";
                else if (auto *label = qobject_cast<QLabel *>(control))
                    name += " \"" + label->text() + "\"";
            }
            past.append({name, inWindow});
        }
        // Containers hold controls of their own; a control's inner parts
        // (a box's scroll bars, a list's viewport) are its own business.
        return page || qobject_cast<QGroupBox *>(control) || qobject_cast<QTabWidget *>(control) ||
               qobject_cast<QStackedWidget *>(control);
    });
    return past;
}

} // namespace corvina::test
