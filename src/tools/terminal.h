#pragma once

#include "link/link_state.h"
#include "platform/controls/controls.h"
#include "platform/controls/raw_text_box.h"
#include "platform/controls/window_timer.h"
#include "shell/state/child_window.h"
#include "shell/state/lasting_objects.h"

#include <memory>

namespace corvina {

class CommonDialog;

// The range-test state of the data terminal: the terminal's object, kept by
// the main window for the whole run, so closing and reopening the window
// keeps it.
struct TerminalState : LastingObject {
    int RangeTestOn = 0;
    int BlinkOn = 0;
    QString RangeData;
    QString RangePacket;
};

// The terminal's text box: the shared raw text box, showing a line longer
// than kDisplayLineLimit as several display blocks. A board that streams one
// endless line would otherwise make every batch lay out the whole line again;
// the text itself stays exactly what arrived.
class TerminalTextBox : public RawTextBox {
    Q_OBJECT
public:
    static constexpr int kDisplayLineLimit = 1000;

    explicit TerminalTextBox(QWidget *parent = nullptr, const QString &name = {});
};

// The data terminal: raw lines typed and sent to the loadboard, the board's
// answers echoed by the receive handler, and the transmit range test.
class Terminal : public ChildWindow, public EchoSink {
    Q_OBJECT
public:
    explicit Terminal(IsmState &ism, QWidget *parent = nullptr);
    ~Terminal() override;

    void Form_Load() override;
    void Form_Unload() override;

    // The receive handler's echo (CR already shown as CR LF).
    void appendEcho(const QString &text) override;

    TerminalState &state() const { return m_state; }
    TerminalTextBox *text1() const { return Text1; }
    CommandButton *command1() const { return Command1; }
    WindowTimer &timer1() { return *Timer1; }
    CommonDialog *commonDialog() const { return m_dialog.get(); }
    // All text of Text1, including echo not yet on screen.
    QString text() const { return Text1->Text(); }

public slots:
    void Timer1_Timer();
    void Command1_Click();
    void Clear_Click();

private:
    void build();
    void Text1_KeyPress(int &KeyAscii);
    bool etxFraming() const;

    TerminalState &m_state;
    TerminalTextBox *Text1 = nullptr;
    CommandButton *Command1 = nullptr;
    CommandButton *Clear = nullptr;
    WindowTimer *Timer1 = nullptr;
    std::unique_ptr<CommonDialog> m_dialog;
};

} // namespace corvina
