#include "platform/controls/raw_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace corvina {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

// A scroll bar that repaints only what a change of its value or range moved:
// its handle where it was and where it is now. A box that follows a stream
// moves the handle by a pixel or less per batch, and the style draws a whole
// bar as lines that the raster engine spreads over its threads; repainting
// the whole bar every batch cost more than showing the text did.
class SparingScrollBar : public QScrollBar {
public:
    explicit SparingScrollBar(Qt::Orientation orientation) : QScrollBar(orientation) {}

protected:
    void sliderChange(SliderChange change) override {
        const bool moved = change == SliderValueChange || change == SliderRangeChange;
        if (!moved || !m_painted ||
            style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
            m_painted = false;
            QScrollBar::sliderChange(change);
            return;
        }
        const Look now = look();
        if (now.atMinimum != m_look.atMinimum || now.atMaximum != m_look.atMaximum) {
            // The arrows may change their look at either end.
            update();
        } else if (now.handle != m_look.handle) {
            update(QRegion(m_look.handle) + now.handle);
        }
        m_look = now;
    }
    void paintEvent(QPaintEvent *event) override {
        QScrollBar::paintEvent(event);
        m_look = look();
        m_painted = true;
    }

private:
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
    };
    Look look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, this);
        // A margin for a frame or shadow the style draws around the handle.
        return {handle.adjusted(-2, -2, 2, 2) & rect(), value() == minimum(), value() == maximum()};
    }

    Look m_look;
    bool m_painted = false;
};

} // namespace

RawTextBox::RawTextBox(QWidget *parent, const QString &name) : MultiLineTextBox(parent, name) {
    setHorizontalScrollBar(new SparingScrollBar(Qt::Horizontal));
    setVerticalScrollBar(new SparingScrollBar(Qt::Vertical));
    // The text edit pages its own way when the bar's groove is clicked; a
    // bar set later is not connected to that yet.
    connect(verticalScrollBar(), SIGNAL(actionTriggered(int)), this,
            SLOT(_q_verticalScrollbarActionTriggered(int)));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A change of a bar's range lays the bars out again to show or hide them,
    // and raising them there repaints the whole box, frame and both bars,
    // with every batch of text. Bars that always show need no such layout
    // (a resize still lays them out).
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        disconnect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()));
    // Tab moves the focus, as in any text box of the program; inserted here it
    // would show a character that the line buffer never got.
    setTabChangesFocus(true);
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &RawTextBox::flushPending);
    for (QObject *child : children())
        if (child->inherits("QWidgetTextControl"))
            m_control = child;
    m_caretRest.setSingleShot(true);
    m_caretRest.setInterval(kCaretRestMs);
    connect(&m_caretRest, &QTimer::timeout, this, &RawTextBox::restCaret);
}

RawTextBox::~RawTextBox() {
    endCaretRest();
}

void RawTextBox::wakeCaret() {
    if (m_showingCaret)
        return;
    if (m_caretResting) {
        endCaretRest();
        showCaret();
    }
    m_caretRest.start();
}

void RawTextBox::restCaret() {
    if (!hasFocus())
        return;
    // The caret takes the flash time when the focus arrives, and a flash time
    // of 0 means a steady caret and no timer. The program's other boxes get
    // the flash time back before any of them can take the focus: the focus
    // leaves this box first.
    m_savedFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    m_caretResting = true;
    showCaret();
}

void RawTextBox::endCaretRest() {
    if (!m_caretResting)
        return;
    m_caretResting = false;
    QGuiApplication::styleHints()->setCursorFlashTime(m_savedFlashTime);
}

void RawTextBox::showCaret() {
    m_showingCaret = true;
    QFocusEvent again(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(this, &again);
    m_showingCaret = false;
}

void RawTextBox::focusInEvent(QFocusEvent *event) {
    wakeCaret();
    MultiLineTextBox::focusInEvent(event);
}

void RawTextBox::focusOutEvent(QFocusEvent *event) {
    endCaretRest();
    m_caretRest.stop();
    MultiLineTextBox::focusOutEvent(event);
}

void RawTextBox::inputMethodEvent(QInputMethodEvent *event) {
    wakeCaret();
    MultiLineTextBox::inputMethodEvent(event);
}

RawTextBox::Separator RawTextBox::separatorOf(int userState) {
    switch (userState) {
    case Continued:
        return Continued;
    case CrOnly:
        return CrOnly;
    case LfOnly:
        return LfOnly;
    default:
        return CrLf;
    }
}

QString RawTextBox::separatorText(Separator separator) {
    switch (separator) {
    case Continued:
        return {};
    case CrOnly:
        return QStringLiteral("\r");
    case LfOnly:
        return QStringLiteral("\n");
    case CrLf:
        break;
    }
    return QStringLiteral("\r\n");
}

QString RawTextBox::textBetween(int from, int to) const {
    QString out;
    const QTextDocument *doc = document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        const int start = b.position();
        const int end = start + b.length() - 1; // where its line end sits
        const int first = std::max(from, start) - start;
        const int last = std::min(to, end) - start;
        if (last > first)
            out += b.text().mid(first, last - first);
        if (end >= from && end < to && b.next().isValid())
            out += separatorText(separatorOf(b.userState()));
    }
    return out;
}

QString RawTextBox::Text() const {
    return textBetween(0, document()->characterCount() - 1) + m_pending;
}

void RawTextBox::appendText(const QString &text) {
    if (text.isEmpty())
        return;
    m_pending += text;
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void RawTextBox::insertBreak(QTextCursor &cursor, Separator separator) {
    const int after = cursor.block().userState();
    cursor.insertBlock();
    cursor.block().previous().setUserState(separator);
    cursor.block().setUserState(after);
}

void RawTextBox::flushPending() {
    m_flushTimer.stop();
    if (m_pending.isEmpty())
        return;
    const QString text = std::exchange(m_pending, QString());
    const qsizetype n = text.size();
    // The next batch of a stream is likely as long: one allocation instead of
    // a string that grows by doubling (a big replacement keeps no big buffer).
    m_pending.reserve(std::min<qsizetype>(n, 65536));

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const int oldEnd = cursor.position();
    relayLayoutUpdates();
    m_appending = true;
    m_appendWantsUpdate = false;
    cursor.beginEditBlock();
    qsizetype i = 0;
    // A CR that ended the last batch and the LF that starts this one are one
    // line end.
    if (text[0] == '\n' && cursor.block().length() == 1 && cursor.block().previous().isValid() &&
        separatorOf(cursor.block().previous().userState()) == CrOnly) {
        cursor.block().previous().setUserState(CrLf);
        i = 1;
    }
    int blockLength = cursor.block().length() - 1;
    while (i < n) {
        qsizetype end = i;
        while (end < n && text[end] != '\r' && text[end] != '\n')
            ++end;
        while (i < end) {
            if (m_lineLimit > 0 && blockLength >= m_lineLimit) {
                insertBreak(cursor, Continued);
                blockLength = 0;
            }
            const qsizetype take =
                m_lineLimit > 0 ? std::min<qsizetype>(end - i, m_lineLimit - blockLength) : end - i;
            cursor.insertText(text.mid(i, take));
            blockLength += int(take);
            i += take;
        }
        if (end == n)
            break;
        if (text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') {
            insertBreak(cursor, CrLf);
            i = end + 2;
        } else {
            insertBreak(cursor, text[end] == '\r' ? CrOnly : LfOnly);
            i = end + 1;
        }
        blockLength = 0;
    }
    cursor.endEditBlock();
    m_appending = false;
    if (m_appendWantsUpdate) {
        // Only the line that grew and the lines after it changed; the lines
        // above keep their place, and the scroll that follows moves them.
        const QRectF grown =
            blockBoundingGeometry(document()->findBlock(oldEnd)).translated(contentOffset());
        const int top = std::max(0, int(grown.top()));
        if (top < viewport()->height())
            viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
    }
    // The caret goes after the new text, and the box scrolls to it.
    setTextCursor(cursor);
}

void RawTextBox::relayLayoutUpdates() {
    // The plain-text layout asks for a repaint of the whole view whenever an
    // edit adds lines, and every repaint lays the visible lines out again. An
    // append at the end changes only the last line and what follows, so the
    // box takes the layout's requests and narrows those of its own appends.
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    if (layout == m_relayedLayout)
        return;
    QObject *control = m_control;
    if (!control || !disconnect(layout, SIGNAL(update(QRectF)), control, nullptr))
        return;
    m_relayedLayout = layout;
    connect(layout, &QAbstractTextDocumentLayout::update, control,
            [this, control](const QRectF &rect) {
                if (m_appending)
                    m_appendWantsUpdate = true;
                else
                    QMetaObject::invokeMethod(control, "updateRequest", Qt::DirectConnection,
                                              Q_ARG(QRectF, rect));
            });
}

void RawTextBox::replaceText(const QString &text) {
    m_pending.clear();
    m_flushTimer.stop();
    clear();
    appendText(text);
    flushPending();
}

void RawTextBox::keyPressEvent(QKeyEvent *event) {
    wakeCaret();
    // Received text that is still queued comes before the typed key.
    flushPending();
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
        !textCursor().hasSelection()) {
        // Delete gives no character code; like Backspace it removes a
        // character of the text also at the end of a display block.
        QTextCursor cursor = textCursor();
        while (!cursor.atEnd()) {
            const bool continued =
                cursor.atBlockEnd() && separatorOf(cursor.block().userState()) == Continued;
            cursor.deleteChar();
            if (!continued)
                break;
        }
        setTextCursor(cursor);
        return;
    }
    if (!enter && key != Qt::Key_Backspace) {
        MultiLineTextBox::keyPressEvent(event);
        return;
    }
    // Enter and Backspace are edited here, so that a line end is always one
    // block with its CR LF, and Backspace deletes a character of the text
    // also at the start of a display continuation.
    int code = enter ? kEnter : kBackspace;
    emit KeyPress(code);
    flushPending();
    if (code == 0)
        return;
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
    } else if (!enter) {
        while (!cursor.atStart()) {
            const bool continued = cursor.atBlockStart() &&
                                   separatorOf(cursor.block().previous().userState()) == Continued;
            cursor.deletePreviousChar();
            if (!continued)
                break;
        }
    }
    if (enter)
        insertBreak(cursor, CrLf);
    setTextCursor(cursor);
}

void RawTextBox::mousePressEvent(QMouseEvent *event) {
    wakeCaret();
    // Received text that is still queued moved the caret to the end before
    // the click places it.
    flushPending();
    MultiLineTextBox::mousePressEvent(event);
}

QMimeData *RawTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

} // namespace corvina
