#pragma once

// Helpers that place controls of the classic kinds at twips positions, so a
// window is laid out from rows of (name, caption, left, top, width) rather
// than from statements. Heights are the classic defaults of each kind unless
// given.

#include <QString>

class QWidget;

namespace corvina {

// A control's place in twips: left, top, width, height.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class TextBox;

void placeTwips(QWidget *control, const TwipsRect &place);

Label *addLabel(QWidget *parent, const QString &caption, int left, int top, int width,
                const QString &name = {}, int height = 255);
// A caption right-aligned so that it ends where its control begins (`right`),
// a little lower than the control's top to share its text line.
Label *addCaption(QWidget *parent, const QString &caption, int right, int top, int width,
                  const QString &name = {});
CheckBox *addCheck(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                   int width);
ComboBox *addCombo(QWidget *parent, const QString &name, int left, int top, int width);
TextBox *addBox(QWidget *parent, const QString &name, int left, int top, int width,
                bool locked = false);
CommandButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left,
                         int top, int width, int height);
// A small picture-like arrow button (up or down) that leaves the focus where
// it is.
CommandButton *addArrow(QWidget *parent, const QString &name, bool up, int left, int top);
// A control that exists for its behaviour only: never shown, never focused.
void keepOutOfView(QWidget *control);
// Moves a control made elsewhere into a container at a place of its own.
void moveInto(QWidget *control, QWidget *container, int left, int top, int width, int height = 285);
// A label in a smaller type set right after `base` (its first occurrence) in
// a left-aligned one-line formula label: an exponent raised above the
// formula's line, or an index lowered below it. It is placed by the widths of
// the formula's font, so it covers no part of the formula whatever the font.
enum class Script { Raised, Lowered };
Label *addScript(Label *formula, const QString &base, const QString &caption, Script script);

} // namespace corvina
