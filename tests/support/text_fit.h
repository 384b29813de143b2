#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace corvina::test {

// A text that a user cannot read whole: it is wider than the part of its
// control that shows it (or, wrapped, taller), at the control's own font.
struct CutText {
    QString control; // object name, or class and text when it has none
    QString text;
    int needed = 0;    // pixels the text takes
    int available = 0; // pixels the control gives it
    QString describe() const;
};

// The cut texts of one control that a user sees: a label's caption, a
// button's, check box's or option button's text, a frame's title, a tab's
// caption, a list's shown text and its entries (each entry as the list's field
// shows it once picked; a drop-down narrower than its longest entry counts
// once, a list box's entries one by one).
QList<CutText> cutTextsOf(QWidget *control);

// The cut texts of every control a user sees in the window, on every page of
// its tabs and tab strips (a tab strip's pages are shown by clicking its tabs,
// as a user would; the first tab is selected again afterwards).
QList<CutText> cutTextsIn(QWidget *window);

// The text boxes a user sees in the window whose text is wider than their
// field (a result the program writes there, or a text it starts with).
QList<CutText> cutBoxTextsIn(QWidget *window);

// Two texts a user sees at once whose drawn text rectangles intersect: a
// caption written over another, or a small exponent set on its formula.
struct OverlappingTexts {
    QString first, second;
    QRect overlap; // in the window
    QString describe() const;
};
QList<OverlappingTexts> overlappingTextsIn(QWidget *window);

} // namespace corvina::test
