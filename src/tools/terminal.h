#pragma once

#include "link/link_state.h"
#include "platform/controls/controls.h"
#include "shell/state/child_window.h"
#include "shell/state/lasting_objects.h"

#include <QTimer>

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

// The terminal's text box. Received text is queued and put into the document
// in batches (one insert per flush), always at the end; typed keys first put
// what is queued in place, so typed and received text keep their order.
//
// The text is exactly what arrived and what was typed. Only the display
// differs: a line longer than kDisplayLineLimit is shown as several display
// blocks (laying out one huge block again on every append is slow), and each
// display block remembers, as its user state, the line end that follows it
// (CR LF, a lone CR or LF, or nothing when the line goes on in the next
// block), so Text() and copying give back the exact characters. The state
// rides with the end of the block because that is what Qt keeps when an edit
// joins two blocks.
class TerminalTextBox : public MultiLineTextBox {
    Q_OBJECT
public:
    static constexpr int kDisplayLineLimit = 1000;
    static constexpr int kFlushMs = 30;

    explicit TerminalTextBox(QWidget *parent = nullptr, const QString &name = {});

    // The whole text, including what is still queued.
    QString Text() const;
    // Queues text for the end of the box; shown within kFlushMs.
    void appendText(const QString &text);
    // Puts the queued text at the end now and moves the caret after it.
    void flushPending();
    // Replaces the whole text (queued text included).
    void replaceText(const QString &text);
    bool hasPending() const { return !m_pending.isEmpty(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The line end after a display block (its user state).
    enum Separator { CrLf = -1, Continued = 1, CrOnly = 2, LfOnly = 3 };
    static Separator separatorOf(int userState);
    static QString separatorText(Separator separator);
    QString textBetween(int from, int to) const;
    void insertBreak(QTextCursor &cursor, Separator separator);

    QString m_pending;
    QTimer m_flushTimer;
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
    QTimer &timer1() { return Timer1; }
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
    QTimer Timer1;
    std::unique_ptr<CommonDialog> m_dialog;
};

} // namespace corvina
