#pragma once

#include "shell/state/child_window.h"

namespace corvina {

class CommandButton;
class Label;

// The old ZE62 form: an earlier layout of the transceiver panel that nothing
// shows. The main window creates it unseen when it hides it and removes it at
// its own unload. Its one behaviour is its "Write File" button, which writes
// the ZE62 sample-code file with every byte value empty, whatever chip the
// main window names.
class ZE62 : public ChildWindow {
    Q_OBJECT
public:
    explicit ZE62(IsmState &ism, QWidget *parent = nullptr);
    ~ZE62() override;

    QSize sizeHint() const override;

    // The Click of `Command1` ("Write File"); no control the user sees
    // reaches it.
    Q_INVOKABLE void Command1_Click();

private:
    CommandButton *Command1 = nullptr;
    Label *Label81 = nullptr;
};

} // namespace corvina
