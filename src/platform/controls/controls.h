#pragma once

// Form controls with the classic behaviour the panels rely on, written once:
// change handlers that run when code changes a value (and not for the value
// already shown), key codes with Enter as 13, focus handlers run from what
// the user did (focus_handlers.h: LostFocus on every real focus loss,
// Validate when the user moves on inside the control's own window, which can
// keep the focus and eat the press, and waits while another window has taken
// over), list boxes that select nothing when filled, and control arrays named
// "Name(Index)".

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/controls/focus_handlers.h"

#include <cstdint>

namespace corvina {

// Object name of a control, or of a member of a control array.
QString controlName(const QString &name, int index = -1);
void nameControl(QWidget *control, const QString &name, int index = -1);
// Position and size in twips, relative to the parent.
void placeTwips(QWidget *control, int left, int top, int width, int height);
// A control's width in twips, for the rows that fill it.
int widthTwips(const QWidget *control);
void setBackColor(QWidget *control, std::uint32_t vbColour);
void setForeColor(QWidget *control, std::uint32_t vbColour);
std::uint32_t backColor(const QWidget *control);
// The wheel changes a list, a scroll bar or a tab strip only while it holds
// the focus, and gives it none: otherwise the turn goes on to the parent, so
// a panel scrolls under the pointer. True when the control takes the turn.
bool takesWheel(QWidget *control, QWheelEvent *event);

// Single-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr, const QString &name = {}, int index = -1);

    QString Text() const { return text(); }
    // Runs Change when the text differs from the one shown.
    void setText(const QString &text) { QLineEdit::setText(text); }
    // A locked box takes no typing but still runs Change when code writes it.
    void setLocked(bool locked) { setReadOnly(locked); }
    int SelStart() const { return cursorPosition(); }
    void setSelStart(int position) { setCursorPosition(position); }

signals:
    void Change();
    // The character code of a typed key (Enter 13, Backspace 8); a handler
    // that sets it to 0 swallows the key.
    void KeyPress(int &keyAscii);
    // The focus came to the box from another control or window; not back
    // from a message box, a popup, another program, the window's own frame or
    // the menu bar that Alt alone marked (no LostFocus ran then).
    void GotFocus();
    // The focus went elsewhere: to another control, another window or none;
    // not to a message box, a popup, another program, the window's own frame
    // or the menu bar that Alt alone marks.
    void LostFocus();
    // Before LostFocus, when the user moves on to another control of the
    // same window (a click, Tab); setting cancel keeps the focus here, and a
    // click never reaches its control. When another window takes over, the
    // check waits: it runs when the user next moves on inside the box's
    // window.
    void Validate(bool &cancel);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    FocusHandlers m_focus;
};

// Multi-line text box (the terminal echo). Appends at the end, never
// rewriting the whole text.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr, const QString &name = {}, int index = -1);
signals:
    void KeyPress(int &keyAscii);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Combo box with an editable text that may show a text with no entry selected.
// Click runs on a list choice and when code sets ListIndex to another entry;
// typing and code writing another text run Change only. Typed text selects no
// entry (ListIndex -1) until one is picked or code sets the index. Filling the
// list selects nothing and changes no text; Enter is a key press, never an
// insert.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr, const QString &name = {}, int index = -1,
                      bool editable = true);

    QString Text() const;
    void setText(const QString &text);
    int ListIndex() const { return m_listIndex; }
    void setListIndex(int index);
    void AddItem(const QString &item) { addItem(item); }
    void AddItems(const QStringList &items) { addItems(items); }
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    // The entry whose text is exactly this one (case-sensitive), or -1.
    int findExact(const QString &text) const;
    // The drop-down opens at least as wide as its longest entry.
    void showPopup() override;

signals:
    void Click();
    void Change();
    void KeyPress(int &keyAscii);
    // As the text box's: not for a message box, a popup (its own list too),
    // another program, the window's own frame or the menu bar that Alt alone
    // marks.
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The wheel picks an entry only while the list has the focus
    // (takesWheel).
    void wheelEvent(QWheelEvent *event) override;

private:
    void makeEditable();

    int m_listIndex = -1;
    QString m_textBeforeInsert;
    FocusHandlers m_focus;
};

// Check box holding 0 or 1. Click runs when the value changes, by code or by
// the user, also on a disabled box; writing the value it has runs nothing.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString &caption, QWidget *parent = nullptr, const QString &name = {},
                      int index = -1);
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }
    // A box drawn taller than one line may wrap its caption at word breaks,
    // as the classic check box does; off by default.
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    // A wrapped caption's every line takes the click, not its first only.
    bool hitButton(const QPoint &pos) const override;

private:
    bool m_wordWrap = false;
};

// Option button. Click runs when it becomes chosen (by code or user) and on
// every user click, also on the chosen one.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString &caption, QWidget *parent = nullptr,
                          const QString &name = {}, int index = -1);
    bool Value() const { return isChecked(); }
    void setValue(bool value);
signals:
    void Click();

private:
    bool m_clickRan = false;
};

// Push button that takes the focus on click, so a text box loses it first.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr,
                           const QString &name = {}, int index = -1);
signals:
    void Click();
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString &caption, QWidget *parent = nullptr, const QString &name = {},
                   int index = -1);
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    void setBordered(bool bordered);
signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(const QString &caption, QWidget *parent = nullptr, const QString &name = {},
                   int index = -1);
    // Makes the frame a bare container for controls that share one area:
    // it draws no border, caption or back colour (what lies beneath shows),
    // and the controls inside take the application's colours, not the
    // frame's back colour. Done without a style sheet, which would re-polish
    // every control inside and slow its painting.
    void makeBorderless();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_borderless = false;
};

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr, const QString &name = {}, int index = -1);
    void AddItem(const QString &item) { addItem(item); }
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const { return currentRow(); }
};

// Scroll bar whose Change runs on every change of its value. It is a tab stop
// and takes the focus when clicked.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr, const QString &name = {},
              int index = -1);
    int Value() const { return value(); }
    void setValue(int v) { QScrollBar::setValue(v); }
signals:
    void Change();

protected:
    // The wheel moves the value only while the bar has the focus
    // (takesWheel).
    void wheelEvent(QWheelEvent *event) override;
};

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    ProgressBar(Qt::Orientation orientation, QWidget *parent = nullptr, const QString &name = {},
                int index = -1);
};

} // namespace corvina
