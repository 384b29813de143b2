#pragma once

#include "platform/controls/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTimer>

namespace corvina {

// A multi-line text box whose text is exactly the characters written and
// typed, line ends included: CR LF, a lone CR and a lone LF each stay what
// they were. Text appended by code is queued and put into the document in
// batches (one insert per flush), always at the end; typed keys first put
// what is queued in place, so typed and appended text keep their order.
//
// Each display block remembers, as its user state, the line end that follows
// it, so Text() and copying give back the exact characters. The state rides
// with the end of the block because that is what Qt keeps when an edit joins
// two blocks. A box can show a line longer than a set limit as several
// display blocks (laying out one huge block again on every append is slow);
// such a block is followed by no line end ("continued"). Without a limit, a
// line is one display block however long it is.
class RawTextBox : public MultiLineTextBox {
    Q_OBJECT
public:
    // Batches are put in place at most this often: every batch lays out and
    // repaints the visible text, and a typed key puts the queue in place at
    // once, so a longer batch costs no echo time.
    static constexpr int kFlushMs = 50;

    explicit RawTextBox(QWidget *parent = nullptr, const QString &name = {});
    ~RawTextBox() override;

    // The whole text, including what is still queued.
    QString Text() const;
    // Queues text for the end of the box; shown within kFlushMs.
    void appendText(const QString &text);
    // Puts the queued text at the end now and moves the caret after it.
    void flushPending();
    // Replaces the whole text (queued text included).
    void replaceText(const QString &text);
    bool hasPending() const { return !m_pending.isEmpty(); }

    // The caret of the focused box blinks; after this long without a key, a
    // click or a change of focus it rests, shown, as desktops do, so that a
    // box waiting for data does not repaint twice a second.
    static constexpr int kCaretRestMs = 10000;
    void setCaretRestMs(int ms) { m_caretRest.setInterval(ms); }

    // The longest display block; 0 (the default) shows every line whole.
    int displayLineLimit() const { return m_lineLimit; }
    void setDisplayLineLimit(int limit) { m_lineLimit = limit; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The line end after a display block (its user state).
    enum Separator { CrLf = -1, Continued = 1, CrOnly = 2, LfOnly = 3 };
    static Separator separatorOf(int userState);
    static QString separatorText(Separator separator);
    QString textBetween(int from, int to) const;
    void insertBreak(QTextCursor &cursor, Separator separator);
    void relayLayoutUpdates();
    void wakeCaret();
    void restCaret();
    void endCaretRest();
    // The focus arriving again: shows the caret and starts its blink at the
    // flash time of the moment.
    void showCaret();

    QString m_pending;
    QTimer m_flushTimer;
    int m_lineLimit = 0;
    QPointer<QAbstractTextDocumentLayout> m_relayedLayout;
    bool m_appending = false;
    bool m_appendWantsUpdate = false;
    // The text edit's own control (its layout's updates go through it).
    QPointer<QObject> m_control;
    QTimer m_caretRest;
    bool m_caretResting = false;
    int m_savedFlashTime = 0;
    bool m_showingCaret = false;
};

} // namespace corvina
