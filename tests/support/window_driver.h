#pragma once

#include "platform/controls/controls.h"
#include "shell/state/child_window.h"
#include "shell/state/ism_state.h"
#include "support/fake_host.h"

#include <QStringList>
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

} // namespace corvina::test
