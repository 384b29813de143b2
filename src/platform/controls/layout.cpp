/*
 * Helpers that create a classic control on a parent, name it, and place it at twips positions with
 * the fixed heights each kind uses unless one is given. addScript instead works in pixels from the
 * formula label's geometry and font widths, so it must run after the formula has its place, text
 * and font.
 */
#include "platform/controls/layout.h"

#include "platform/controls/controls.h"
#include "platform/twips.h"

#include <QFontMetrics>

namespace corvina {

void placeTwips(QWidget *control, const TwipsRect &place) {
    placeTwips(control, place.left, place.top, place.width, place.height);
}

Label *addLabel(QWidget *parent, const QString &caption, int left, int top, int width,
                const QString &name, int height) {
    auto *label = new Label(caption, parent, name);
    placeTwips(label, left, top, width, height);
    return label;
}

Label *addCaption(QWidget *parent, const QString &caption, int right, int top, int width,
                  const QString &name) {
    // The label ends exactly at `right`: right 1500 and width 600 give left 900; the 30 twips
    // lower it to share the control's text line.
    auto *label = addLabel(parent, caption, right - width, top + 30, width, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

CheckBox *addCheck(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                   int width) {
    auto *box = new CheckBox(caption, parent, name);
    placeTwips(box, left, top, width, 255);
    return box;
}

ComboBox *addCombo(QWidget *parent, const QString &name, int left, int top, int width) {
    auto *combo = new ComboBox(parent, name);
    placeTwips(combo, left, top, width, 315);
    return combo;
}

TextBox *addBox(QWidget *parent, const QString &name, int left, int top, int width, bool locked) {
    auto *box = new TextBox(parent, name);
    placeTwips(box, left, top, width, 285);
    box->setLocked(locked);
    return box;
}

CommandButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left,
                         int top, int width, int height) {
    auto *button = new CommandButton(caption, parent, name);
    placeTwips(button, left, top, width, height);
    return button;
}

CommandButton *addArrow(QWidget *parent, const QString &name, bool up, int left, int top) {
    auto *button =
        new CommandButton(up ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), parent, name);
    button->setFocusPolicy(Qt::NoFocus);
    placeTwips(button, left, top, 255, 150);
    return button;
}

void keepOutOfView(QWidget *control) {
    control->hide();
    control->setFocusPolicy(Qt::NoFocus);
}

void moveInto(QWidget *control, QWidget *container, int left, int top, int width, int height) {
    // Reparenting leaves a widget hidden in Qt, so it is shown again after it is placed.
    control->setParent(container);
    placeTwips(control, left, top, width, height);
    control->show();
}

Label *addScript(Label *formula, const QString &base, const QString &caption, Script script) {
    auto *label = new Label(caption, formula->parentWidget());
    label->setFont(vbFont(QStringLiteral("MS Sans Serif"), 6.75));
    const QString text = formula->text();
    // When `base` is missing, the script goes after the whole formula text; for "x2+y" with base
    // "x", `before` is "x".
    const qsizetype at = text.indexOf(base);
    const QString before = at < 0 ? text : text.left(at + base.size());
    // Parent coordinates: the formula's left edge, its contents margin and the width of `before`
    // in the formula's own font, plus one pixel of gap.
    const int left = formula->x() + formula->contentsRect().left() +
                     QFontMetrics(formula->font()).horizontalAdvance(before) + 1;
    // Half a line of the small type above or below the formula's.
    const int shift = twipsToPixels(90);
    const int top = formula->y() + (script == Script::Raised ? -shift : shift);
    // Two extra pixels keep the caption from clipping; the height matches the formula so only the
    // shift moves it off the line.
    label->setGeometry(left, top, QFontMetrics(label->font()).horizontalAdvance(caption) + 2,
                       formula->height());
    return label;
}

} // namespace corvina
