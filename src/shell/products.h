#pragma once

#include "shell/state/child_window.h"

namespace corvina {

class Label;

// The list of chips the program supports, opened from the Help menu. It has
// no buttons; its close box closes it.
class Products : public ChildWindow {
    Q_OBJECT
public:
    explicit Products(IsmState &ism, QWidget *parent = nullptr);

    void Form_Load() override;

private:
    Label *lblTitle;
};

} // namespace corvina
