#pragma once

#include "shell/state/child_window.h"

namespace corvina {

class ComboBox;
class CommandButton;

// The start-up options: the port to open automatically at the next start,
// kept in the ini file.
class Preferences : public ChildWindow {
    Q_OBJECT
public:
    explicit Preferences(IsmState &ism, QWidget *parent = nullptr);

    void Form_Load() override;

    void Save_Click();
    void Exit_Click();

private:
    ComboBox *m_commport;
    CommandButton *m_save;
    CommandButton *m_exit;
};

} // namespace corvina
