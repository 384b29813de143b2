#pragma once

// The stand-in for the one window the program shows without a real class of
// its own: the ZA62 form that only announces the panel.
// Each has its window name, caption and border and does the part of its load
// and unload that the main window relies on. A real window replaces its
// stand-in in src/app/window_factory.cpp.

#include "shell/state/child_window.h"

namespace corvina {

class CommandButton;

class PlaceholderWindow : public ChildWindow {
    Q_OBJECT
public:
    // The border is the real window's: fixed unless its description makes
    // it sizable.
    PlaceholderWindow(IsmState &ism, const QString &windowName, const QString &caption,
                      bool withUpdateButton, Border border = Border::FixedSingle);
    CommandButton *updateButton() const { return m_update; }
    void Form_Activate() override { ++activations; }
    int activations = 0;

private:
    CommandButton *m_update = nullptr;
};

// The ZA62 form that only announces the panel.
class Za62Placeholder : public PlaceholderWindow {
    Q_OBJECT
public:
    explicit Za62Placeholder(IsmState &ism);
};

// The stand-in of a window that the program has no real class for ("za62"),
// or nullptr.
ChildWindow *createPlaceholder(const QString &name, IsmState &ism);

} // namespace corvina
