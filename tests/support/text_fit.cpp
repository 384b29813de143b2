#include "support/text_fit.h"

#include "platform/controls/controls.h"
#include "platform/controls/tab_strip.h"
#include "support/window_driver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>

#include <functional>
#include <optional>

namespace corvina::test {

namespace {

QString nameOf(QWidget *control) {
    if (!control->objectName().isEmpty())
        return control->objectName();
    return QString::fromLatin1(control->metaObject()->className());
}

// A button's text as it shows: "&&" is one ampersand, a single "&" marks the
// access key and does not show.
QString shownCaption(const QString &caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

int widestLine(const QFontMetrics &metrics, const QString &text) {
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

void addIfCut(QList<CutText> &cut, QWidget *control, const QString &text, int needed,
              int available) {
    if (!text.trimmed().isEmpty() && needed > available)
        cut.append({nameOf(control), text, needed, available});
}

// A label's text as it shows: a rich text's plain words.
QString shownLabelText(QLabel *label) {
    QString text = label->text();
    if (!text.isEmpty() && (label->textFormat() == Qt::RichText ||
                            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return text;
}

// The part of a label its text is drawn in.
QRect labelTextArea(QLabel *label) {
    const int indent = label->indent() > 0 ? label->indent() : 0;
    return label->contentsRect().adjusted(label->margin() + indent, label->margin(),
                                          -label->margin(), -label->margin());
}

// The text a control shows, for a report.
QString shownTextOf(QWidget *control) {
    if (auto *label = qobject_cast<QLabel *>(control))
        return shownLabelText(label);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(control))
        return frame->title();
    return {};
}

void labelCuts(QLabel *label, QList<CutText> &cut) {
    const QString text = shownLabelText(label);
    if (text.isEmpty())
        return;
    const QRect area = labelTextArea(label);
    const QFontMetrics metrics(label->font());
    if (label->wordWrap()) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20),
                                                  int(label->alignment()) | Qt::TextWordWrap, text);
        addIfCut(cut, label, text, needed.width(), area.width());
        // Wrapped lines that do not fit below each other are cut as well.
        if (needed.height() > metrics.height())
            addIfCut(cut, label, text, needed.height(), area.height());
        return;
    }
    addIfCut(cut, label, text, widestLine(metrics, text), area.width());
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    if (lines > 1)
        addIfCut(cut, label, text, (lines - 1) * metrics.lineSpacing() + metrics.height(),
                 area.height());
}

void pushButtonCuts(QPushButton *button, QList<CutText> &cut) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QString text = shownCaption(button->text());
    int needed = widestLine(button->fontMetrics(), text);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    addIfCut(cut, button, text, needed, contents.width());
}

void checkCuts(QAbstractButton *box, QStyle::SubElement contentsElement, QList<CutText> &cut) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect contents = box->style()->subElementRect(contentsElement, &option, box);
    const QString text = shownCaption(box->text());
    // The style draws the caption from the start of its contents to the
    // control's right edge.
    const int available = box->width() - contents.left();
    const QFontMetrics metrics = box->fontMetrics();
    const auto *check = qobject_cast<CheckBox *>(box);
    if (check && check->wordWrap()) {
        // Wrapped at word breaks: a word wider than the box, or more lines
        // than its height holds, is cut.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, available, 1 << 20), Qt::TextWordWrap, text);
        addIfCut(cut, box, text, needed.width(), available);
        addIfCut(cut, box, text, needed.height(), box->height());
        return;
    }
    addIfCut(cut, box, text, widestLine(metrics, text), available);
}

// Where a frame draws its title.
QRect frameTitleRect(QGroupBox *frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = frame->alignment();
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                          frame);
}

void frameCuts(QGroupBox *frame, QList<CutText> &cut) {
    const QRect label = frameTitleRect(frame);
    const QString text = shownCaption(frame->title());
    addIfCut(cut, frame, text, frame->fontMetrics().horizontalAdvance(text),
             frame->width() - label.left());
}

// The width a drop-down gets when it opens, measured by opening it.
int dropDownWidth(QComboBox *list) {
    list->showPopup();
    QCoreApplication::processEvents();
    QWidget *popup = list->view()->window();
    const int width = list->view()->viewport()->width();
    list->hidePopup();
    QCoreApplication::processEvents();
    return popup == list->window() ? list->width() : width;
}

void listCuts(QComboBox *list, QList<CutText> &cut) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.currentText = list->currentText();
    option.frame = list->hasFrame();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    const QFontMetrics metrics(list->font());
    // An edit field keeps a little room at each side of its text.
    const int margins = list->isEditable() ? 4 : 0;
    addIfCut(cut, list, list->currentText(), metrics.horizontalAdvance(list->currentText()),
             field.width() - margins);
    if (list->count() == 0)
        return;
    // Every entry is a text the field shows once a user picks it.
    for (int i = 0; i < list->count(); ++i) {
        const QString entry = list->itemText(i);
        if (entry != list->currentText())
            addIfCut(cut, list, QStringLiteral("picked: ") + entry,
                     metrics.horizontalAdvance(entry), field.width() - margins);
    }
    int widest = 0;
    QString longest;
    for (int i = 0; i < list->count(); ++i) {
        const int width = metrics.horizontalAdvance(list->itemText(i));
        if (width > widest) {
            widest = width;
            longest = list->itemText(i);
        }
    }
    // An entry's text sits inside the view's item margins.
    const int itemMargins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    addIfCut(cut, list, QStringLiteral("drop-down: ") + longest, widest + itemMargins,
             dropDownWidth(list));
}

void listBoxCuts(QListWidget *list, QList<CutText> &cut) {
    const QFontMetrics metrics(list->font());
    const int itemMargins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int available = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        addIfCut(cut, list, text, metrics.horizontalAdvance(text) + itemMargins, available);
    }
}

// The bar sizes each tab to its caption; a tab that reaches past the bar's
// end is partly out of sight.
void tabCuts(QTabBar *bar, QList<CutText> &cut) {
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        if (tab.right() < bar->width())
            continue;
        const QString text = shownCaption(bar->tabText(i));
        addIfCut(cut, bar, text, tab.width(), bar->width() - tab.left());
    }
}

} // namespace

QString CutText::describe() const {
    return QStringLiteral("%1 \"%2\" (%3 px in %4)").arg(control, text).arg(needed).arg(available);
}

QList<CutText> cutTextsOf(QWidget *control) {
    QList<CutText> cut;
    if (auto *label = qobject_cast<QLabel *>(control))
        labelCuts(label, cut);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        pushButtonCuts(button, cut);
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        checkCuts(check, QStyle::SE_CheckBoxContents, cut);
    else if (auto *option = qobject_cast<QRadioButton *>(control))
        checkCuts(option, QStyle::SE_RadioButtonContents, cut);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        frameCuts(frame, cut);
    else if (auto *list = qobject_cast<QComboBox *>(control))
        listCuts(list, cut);
    else if (auto *listBox = qobject_cast<QListWidget *>(control))
        listBoxCuts(listBox, cut);
    else if (auto *bar = qobject_cast<QTabBar *>(control))
        tabCuts(bar, cut);
    return cut;
}

namespace {

// Calls `visit` once for every page of the window a user can bring up: the
// window as shown, then each other tab of its tab strips (shown by clicking
// the tab, as a user would; the first tab is selected again afterwards).
// `visit` gets the controls shown on that page, containers included; a
// control placed outside the window's client area is out of sight (the
// windows that do so on purpose are named with their frames' test).
void forEachPage(QWidget *window, const std::function<void(const QList<QWidget *> &)> &visit) {
    const auto walk = [&] {
        const QRect client = window->rect();
        QList<QWidget *> shown;
        walkShownControls(window, [&](QWidget *control, bool page) {
            const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
            if (!page && !client.intersects(inWindow))
                return false;
            shown << control;
            // Walk into containers only; a control's own parts (a list's
            // edit field and view, a box's scroll bars) are the control's.
            return !qobject_cast<QComboBox *>(control) &&
                   !qobject_cast<QAbstractScrollArea *>(control) &&
                   !qobject_cast<QLineEdit *>(control) && !qobject_cast<QAbstractButton *>(control);
        });
        visit(shown);
    };
    walk();
    // A tab strip's pages are frames the window shows for the selected tab.
    for (TabStrip *strip : window->findChildren<TabStrip *>()) {
        if (strip->isHidden())
            continue;
        QTabBar *bar = strip->tabBar();
        const int selected = bar->currentIndex();
        for (int i = 0; i < bar->count(); ++i) {
            if (i == selected)
                continue;
            bar->setCurrentIndex(i);
            QCoreApplication::processEvents();
            walk();
        }
        bar->setCurrentIndex(selected);
        QCoreApplication::processEvents();
    }
}

// Every control once, on whichever page shows it first.
QList<CutText> measureOnce(QWidget *window,
                           const std::function<QList<CutText>(QWidget *)> &measure) {
    QList<CutText> cut;
    QSet<QWidget *> seen;
    forEachPage(window, [&](const QList<QWidget *> &shown) {
        for (QWidget *control : shown) {
            if (!seen.contains(control)) {
                seen.insert(control);
                cut += measure(control);
            }
        }
    });
    return cut;
}

QList<CutText> boxCuts(QWidget *control) {
    QList<CutText> cut;
    auto *box = qobject_cast<QLineEdit *>(control);
    // A list's edit field is the list's, measured with it.
    if (!box || qobject_cast<QComboBox *>(box->parentWidget()))
        return cut;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(box->textMargins());
    // The box keeps a little room at each side of its text.
    constexpr int kSideRoom = 2;
    addIfCut(cut, box, box->text(), box->fontMetrics().horizontalAdvance(box->text()),
             contents.width() - 2 * kSideRoom);
    return cut;
}

// Where and how a control draws its text.
struct TextPlace {
    QRect area;
    int flags = 0;
    QString text;
    QFont font;
};

std::optional<TextPlace> textPlaceOf(QWidget *control) {
    if (auto *label = qobject_cast<QLabel *>(control)) {
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        return TextPlace{labelTextArea(label), flags, shownLabelText(label), label->font()};
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return TextPlace{contents, Qt::AlignCenter, shownCaption(button->text()), button->font()};
    }
    if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control)) {
        auto *box = static_cast<QAbstractButton *>(control);
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QStyle::SubElement element = qobject_cast<QCheckBox *>(box)
                                               ? QStyle::SE_CheckBoxContents
                                               : QStyle::SE_RadioButtonContents;
        QRect contents = box->style()->subElementRect(element, &option, box);
        contents.setRight(box->width() - 1);
        int flags = Qt::AlignLeft | Qt::AlignVCenter;
        const auto *check = qobject_cast<CheckBox *>(box);
        if (check && check->wordWrap())
            flags |= Qt::TextWordWrap;
        return TextPlace{contents, flags, shownCaption(box->text()), box->font()};
    }
    if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        if (frame->title().isEmpty())
            return {};
        return TextPlace{frameTitleRect(frame), Qt::AlignCenter, shownCaption(frame->title()),
                         frame->font()};
    }
    return {};
}

// Where the control draws its text, in its own coordinates: one rectangle per
// word of a one-line text (the blanks between words are free, a formula
// leaves room for its exponents there), the whole text's otherwise. None for
// a control that draws no text.
QList<QRect> drawnTextRects(QWidget *control) {
    const std::optional<TextPlace> place = textPlaceOf(control);
    if (!place || place->text.trimmed().isEmpty())
        return {};
    const QFontMetrics metrics(place->font);
    const QRect whole = metrics.boundingRect(place->area, place->flags, place->text);
    if ((place->flags & Qt::TextWordWrap) || place->text.contains(QLatin1Char('\n')))
        return {whole};
    QList<QRect> words;
    qsizetype start = 0;
    while (start < place->text.size()) {
        if (place->text[start].isSpace()) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < place->text.size() && !place->text[end].isSpace())
            ++end;
        const int left = whole.left() + metrics.horizontalAdvance(place->text.left(start));
        const int width = metrics.horizontalAdvance(place->text.mid(start, end - start));
        words.append(QRect(left, whole.top(), width, whole.height()));
        start = end;
    }
    return words;
}

// The page of each tab a control lies on: controls on different pages of one
// tab are never seen together.
QList<QPair<QWidget *, QWidget *>> pagesOf(QWidget *control, QWidget *window) {
    QList<QPair<QWidget *, QWidget *>> pages;
    for (QWidget *w = control; w && w != window; w = w->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            pages.append({stack, w});
    return pages;
}

bool seenTogether(const QList<QPair<QWidget *, QWidget *>> &a,
                  const QList<QPair<QWidget *, QWidget *>> &b) {
    for (const auto &[stack, page] : a)
        for (const auto &[otherStack, otherPage] : b)
            if (stack == otherStack && page != otherPage)
                return false;
    return true;
}

} // namespace

QList<CutText> cutTextsIn(QWidget *window) {
    return measureOnce(window, cutTextsOf);
}

QList<CutText> cutBoxTextsIn(QWidget *window) {
    return measureOnce(window, boxCuts);
}

QString OverlappingTexts::describe() const {
    return QStringLiteral("%1 and %2 (%3x%4 px)")
        .arg(first, second)
        .arg(overlap.width())
        .arg(overlap.height());
}

QList<OverlappingTexts> overlappingTextsIn(QWidget *window) {
    QList<OverlappingTexts> found;
    QSet<QPair<QWidget *, QWidget *>> reported;
    forEachPage(window, [&](const QList<QWidget *> &shown) {
        struct Drawn {
            QWidget *control;
            QRect rect;
            QList<QPair<QWidget *, QWidget *>> pages;
        };
        QList<Drawn> drawn;
        for (QWidget *control : shown) {
            // What reaches past the control, or past a container, is not
            // drawn.
            QRect visible(control->mapTo(window, QPoint(0, 0)), control->size());
            for (QWidget *w = control->parentWidget(); w && w != window; w = w->parentWidget())
                visible = visible.intersected(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
            const QPoint offset = control->mapTo(window, QPoint(0, 0));
            for (const QRect &word : drawnTextRects(control)) {
                const QRect rect = word.translated(offset).intersected(visible);
                if (!rect.isEmpty())
                    drawn.append({control, rect, pagesOf(control, window)});
            }
        }
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            for (qsizetype j = i + 1; j < drawn.size(); ++j) {
                const QRect overlap = drawn[i].rect.intersected(drawn[j].rect);
                const QPair<QWidget *, QWidget *> pair{drawn[i].control, drawn[j].control};
                if (overlap.isEmpty() || pair.first == pair.second || reported.contains(pair) ||
                    !seenTogether(drawn[i].pages, drawn[j].pages))
                    continue;
                reported.insert(pair);
                const auto described = [](QWidget *control) {
                    return QStringLiteral("%1 \"%2\"").arg(nameOf(control), shownTextOf(control));
                };
                found.append({described(pair.first), described(pair.second), overlap});
            }
        }
    });
    return found;
}

} // namespace corvina::test
