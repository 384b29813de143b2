#pragma once

// Which handlers a list box of a register panel has, as its field says:
// exactly those are wired. Text typed into a list's edit field runs a
// handler only where the list has a Change handler.

#include "platform/controls/controls.h"

#include <QObject>

#include <functional>

namespace corvina {

enum class ListHandlers {
    Click,            // a pick (or code choosing an entry) runs Click; typing runs nothing
    ChangeAndClick,   // Click on a pick; the typed text runs its own Change handler
    ChangeCallsClick, // Click on a pick; the typed text runs the Click handler too
};

// Connects the list's events to `click` (and `change`) as `handlers` says,
// in the context of `owner`.
inline void connectList(ComboBox *list, ListHandlers handlers, QObject *owner,
                        const std::function<void()> &click,
                        const std::function<void()> &change = {}) {
    QObject::connect(list, &ComboBox::Click, owner, click);
    if (handlers == ListHandlers::ChangeAndClick && change)
        QObject::connect(list, &ComboBox::Change, owner, change);
    else if (handlers == ListHandlers::ChangeCallsClick)
        QObject::connect(list, &ComboBox::Change, owner, click);
}

} // namespace corvina
