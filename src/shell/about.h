#pragma once

#include "shell/state/child_window.h"

#include <cstdint>

class QFrame;

namespace corvina {

class CommandButton;
class Label;

// The About box: product name, version, a support line and the button that
// starts the system's information tool.
class frmAbout : public ChildWindow {
    Q_OBJECT
public:
    // The registry root the information tool's keys live under.
    static constexpr std::int32_t kHKeyLocalMachine = std::int32_t(0x80000002u);

    explicit frmAbout(IsmState &ism, QWidget *parent = nullptr);

    void Form_Load() override;

    void cmdOK_Click();
    void cmdSysInfo_Click();

    // Starts the system-information tool, or says that it is unavailable.
    void StartSysInfo();
    // Reads the string value `SubKeyRef` of the key `KeyName` under `KeyRoot`
    // into `KeyVal` (without its terminating zero); false with an empty
    // `KeyVal` when it cannot be read. It only ever reads.
    bool GetKeyValue(std::int32_t KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                     QString &KeyVal);

protected:
    // OK is both the default and the cancel button: Enter and Escape press it
    // (Enter on the System Info button presses that one).
    void keyPressEvent(QKeyEvent *event) override;
    // The two lines run across the whole client area.
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *m_greyLine = nullptr;
    QFrame *m_whiteLine = nullptr;
    bool startTool(const QString &path);

    Label *lblVersion;
    CommandButton *cmdOK;
    CommandButton *cmdSysInfo;
};

} // namespace corvina
