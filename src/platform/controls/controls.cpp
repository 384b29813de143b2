#include "platform/controls/controls.h"

#include "platform/twips.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWheelEvent>

namespace corvina {

namespace {

// The character code of a key press as the classic key events give it.
int keyAscii(const QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 0;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 256)
        return text[0].unicode();
    return 0;
}

} // namespace

QString controlName(const QString &name, int index) {
    return index < 0 ? name : QString("%1(%2)").arg(name).arg(index);
}

void nameControl(QWidget *control, const QString &name, int index) {
    if (!name.isEmpty())
        control->setObjectName(controlName(name, index));
}

void placeTwips(QWidget *control, int left, int top, int width, int height) {
    control->setGeometry(twipsRect(left, top, width, height));
}

int widthTwips(const QWidget *control) {
    return pixelsToTwips(control->width());
}

void setBackColor(QWidget *control, std::uint32_t vbColour) {
    QPalette palette = control->palette();
    const QColor colour = vbColor(vbColour);
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    control->setProperty("vbBackColor", QVariant::fromValue(uint(vbColour)));
}

void setForeColor(QWidget *control, std::uint32_t vbColour) {
    QPalette palette = control->palette();
    const QColor colour = vbColor(vbColour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

std::uint32_t backColor(const QWidget *control) {
    const QVariant v = control->property("vbBackColor");
    return v.isValid() ? std::uint32_t(v.toUInt()) : vb::WindowBackground;
}

bool takesWheel(QWidget *control, QWheelEvent *event) {
    if (control->hasFocus())
        return true;
    event->ignore();
    return false;
}

// ---- TextBox

TextBox::TextBox(QWidget *parent, const QString &name, int index)
    : QLineEdit(parent),
      m_focus(this,
              {[this] { return isSignalConnected(QMetaMethod::fromSignal(&TextBox::Validate)); },
               [this] {
                   bool cancel = false;
                   emit Validate(cancel);
                   return cancel;
               },
               [this] { emit GotFocus(); }, [this] { emit LostFocus(); },
               [this](QFocusEvent *event) { QLineEdit::focusOutEvent(event); }}) {
    nameControl(this, name, index);
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

void TextBox::keyPressEvent(QKeyEvent *event) {
    int code = keyAscii(event);
    if (code != 0) {
        emit KeyPress(code);
        if (code == 0)
            return;
    }
    // Enter is passed on (a default button may take it); it never edits.
    if (code == 13) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    m_focus.focusIn();
}

void TextBox::focusOutEvent(QFocusEvent *event) {
    m_focus.focusOut(event);
}

// ---- MultiLineTextBox

MultiLineTextBox::MultiLineTextBox(QWidget *parent, const QString &name, int index)
    : QPlainTextEdit(parent) {
    nameControl(this, name, index);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on, as in the other boxes: it produces no character code, so
    // a handler would never see a tab that the box showed.
    setTabChangesFocus(true);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event) {
    int code = keyAscii(event);
    if (code != 0) {
        emit KeyPress(code);
        if (code == 0)
            return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// ---- ComboBox

ComboBox::ComboBox(QWidget *parent, const QString &name, int index, bool editable)
    : QComboBox(parent),
      m_focus(this, {[] { return false; }, [] { return false; }, [this] { emit GotFocus(); },
                     [this] { emit LostFocus(); },
                     [this](QFocusEvent *event) { QComboBox::focusOutEvent(event); }}) {
    nameControl(this, name, index);
    // A wheel turned over the list neither takes the focus nor picks
    // (wheelEvent).
    setFocusPolicy(Qt::StrongFocus);
    if (editable)
        makeEditable();
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    if (editable) {
        setCompleter(nullptr);
        // Qt makes a typed text that equals an entry the choice when the edit
        // finishes (focus loss) and reports it as activated; typing is no
        // choice here, so that link goes.
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        lineEdit()->installEventFilter(this);
        // Typing selects no entry, even one of the same text: only a pick or
        // code setting the index does.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &) {
            m_listIndex = -1;
            emit Change();
        });
    }
    setCurrentIndex(-1);
    // Qt selects the first entry added to an empty list; a classic list stays
    // unselected and keeps the text it shows.
    connect(model(), &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this] { m_textBeforeInsert = isEditable() ? lineEdit()->text() : QString(); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_listIndex != -1 || currentIndex() == -1)
            return;
        const QSignalBlocker blockCombo(this);
        setCurrentIndex(-1);
        if (isEditable()) {
            const QSignalBlocker blockEdit(lineEdit());
            lineEdit()->setText(m_textBeforeInsert);
        }
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        m_listIndex = i;
        if (isEditable())
            lineEdit()->setText(itemText(i));
        emit Click();
    });
}

// The edit box that setEditable(true) would make, without what it builds and
// the control throws away at once: the completer (a model proxy watching the
// list, one per box) and the drop-down list, which the box then builds on its
// first opening as a box that was never editable does. A completer set on the
// edit box beforehand keeps Qt from making its own; one shared, inert
// completer stands in for that moment and is taken off again by the caller.
void ComboBox::makeEditable() {
    static QPointer<QCompleter> standIn;
    if (!standIn)
        standIn = new QCompleter(qApp);
    auto *edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setCompleter(standIn);
    setLineEdit(edit);
    // As setEditable: a box not yet placed takes its natural size.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
}

QString ComboBox::Text() const {
    return isEditable() ? lineEdit()->text()
                        : (m_listIndex >= 0 ? itemText(m_listIndex) : QString());
}

void ComboBox::setText(const QString &text) {
    if (!isEditable()) {
        const int i = findExact(text);
        if (i >= 0)
            setListIndex(i);
        return;
    }
    if (lineEdit()->text() == text)
        return;
    lineEdit()->setText(text);
    m_listIndex = findExact(text);
    emit Change();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= count() || index == m_listIndex)
        return;
    m_listIndex = index;
    setCurrentIndex(index);
    if (isEditable())
        lineEdit()->setText(index >= 0 ? itemText(index) : QString());
    emit Click();
}

void ComboBox::Clear() {
    const QString text = isEditable() ? lineEdit()->text() : QString();
    clear();
    m_listIndex = -1;
    if (isEditable())
        lineEdit()->setText(text);
}

int ComboBox::findExact(const QString &text) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return i;
    return -1;
}

void ComboBox::showPopup() {
    QAbstractItemView *list = view();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(width);
    QComboBox::showPopup();
}

void ComboBox::wheelEvent(QWheelEvent *event) {
    if (takesWheel(this, event))
        QComboBox::wheelEvent(event);
}

bool ComboBox::eventFilter(QObject *watched, QEvent *event) {
    if (isEditable() && watched == lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            int code = keyAscii(key);
            if (code != 0)
                emit KeyPress(code);
            // Enter never turns the typed text into an entry or a choice.
            if (code == 13 || (code == 0 && keyAscii(key) != 0))
                return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// The focus events come to the box itself, also for its edit box, which
// takes the focus through it.
void ComboBox::focusInEvent(QFocusEvent *event) {
    QComboBox::focusInEvent(event);
    m_focus.focusIn();
}

void ComboBox::focusOutEvent(QFocusEvent *event) {
    m_focus.focusOut(event);
}

// ---- CheckBox

CheckBox::CheckBox(const QString &caption, QWidget *parent, const QString &name, int index)
    : QCheckBox(caption, parent) {
    nameControl(this, name, index);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCheckBox::toggled, this, &CheckBox::Click);
}

void CheckBox::setWordWrap(bool wrap) {
    if (m_wordWrap == wrap)
        return;
    m_wordWrap = wrap;
    update();
}

bool CheckBox::hitButton(const QPoint &pos) const {
    return m_wordWrap ? rect().contains(pos) : QCheckBox::hitButton(pos);
}

void CheckBox::paintEvent(QPaintEvent *event) {
    if (!m_wordWrap) {
        QCheckBox::paintEvent(event);
        return;
    }
    // The style draws the box and its focus frame; the caption follows in
    // the contents area, wrapped and centred on the box's height.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    painter.drawItemText(contents,
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         option.palette, isEnabled(), caption, QPalette::WindowText);
}

// ---- OptionButton

OptionButton::OptionButton(const QString &caption, QWidget *parent, const QString &name, int index)
    : QRadioButton(caption, parent) {
    nameControl(this, name, index);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            m_clickRan = true;
            emit Click();
        }
    });
    // A user's click on the button already chosen runs Click again.
    connect(this, &QRadioButton::clicked, this, [this] {
        if (!m_clickRan)
            emit Click();
        m_clickRan = false;
    });
}

void OptionButton::setValue(bool value) {
    // Qt refuses to clear the chosen button of an exclusive set; code may.
    if (!value && isChecked() && autoExclusive()) {
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    } else {
        setChecked(value);
    }
    m_clickRan = false;
}

// ---- CommandButton

CommandButton::CommandButton(const QString &caption, QWidget *parent, const QString &name,
                             int index)
    : QPushButton(caption, parent) {
    nameControl(this, name, index);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

// ---- Label

Label::Label(const QString &caption, QWidget *parent, const QString &name, int index)
    : QLabel(caption, parent) {
    nameControl(this, name, index);
    setTextFormat(Qt::PlainText);
}

void Label::setBordered(bool bordered) {
    setFrameStyle(bordered ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

void Label::mousePressEvent(QMouseEvent *event) {
    QLabel::mousePressEvent(event);
    emit Click();
}

// ---- Frame, ListBox, ScrollBar, ProgressBar

Frame::Frame(const QString &caption, QWidget *parent, const QString &name, int index)
    : QGroupBox(caption, parent) {
    nameControl(this, name, index);
}

void Frame::makeBorderless() {
    m_borderless = true;
    setAutoFillBackground(false);
    // Every role set, so the controls inside inherit these colours whole.
    const QPalette application = QApplication::palette(this);
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            own.setBrush(g, r, application.brush(g, r));
        }
    }
    setPalette(own);
    update();
}

void Frame::paintEvent(QPaintEvent *event) {
    if (!m_borderless)
        QGroupBox::paintEvent(event);
}

ListBox::ListBox(QWidget *parent, const QString &name, int index) : QListWidget(parent) {
    nameControl(this, name, index);
}

QString ListBox::List(int index) const {
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent, const QString &name, int index)
    : QScrollBar(orientation, parent) {
    nameControl(this, name, index);
    // Qt's scroll bar takes no focus at all; a wheel turn over it still
    // gives none (wheelEvent).
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::Change);
}

void ScrollBar::wheelEvent(QWheelEvent *event) {
    if (takesWheel(this, event))
        QScrollBar::wheelEvent(event);
}

ProgressBar::ProgressBar(Qt::Orientation orientation, QWidget *parent, const QString &name,
                         int index)
    : QProgressBar(parent) {
    nameControl(this, name, index);
    setOrientation(orientation);
    setTextVisible(false);
}

} // namespace corvina
