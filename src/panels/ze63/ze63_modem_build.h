#pragma once

// Builders for the field controls of the modem, receiver and transmitter
// frames: each row of a field table becomes a caption label and its control.

#include "panels/register/list_handlers.h"
#include "platform/controls/controls.h"

#include <QStringList>

namespace corvina::ze63build {

// A list with its caption label: entries are separated by '|' and kept as
// they stand (trailing blanks included); `start` is the text shown at opening.
// The register field (reg < 0 for none) receives the list position.
struct ListRow {
    int frameReg;
    const char *name;
    const char *labelName;
    const char *caption;
    const char *entries;
    const char *start;
    const char *tooltip;
    int reg;
    int width;
    int firstBit;
    // Twips within the frame: the row's top, where the list starts and how
    // wide it is (the caption takes the space to its left, or the line above
    // when the list starts at the frame's edge).
    int top;
    int listLeft;
    int listWidth;
    // The handlers the list's field has; every list of this panel has a
    // Click handler only, so typed text runs nothing.
    ListHandlers handlers = ListHandlers::Click;
};

// A check box whose state goes straight into one bit.
struct CheckRow {
    int frameReg;
    const char *name;
    const char *caption;
    const char *tooltip;
    int checked;
    int reg;
    int bit;
    int left;
    int top;
    int width;
};

inline QString text(const char *s) {
    return s ? QString::fromUtf8(s) : QString();
}

inline Label *addLabel(QWidget *parent, const QString &name, const QString &caption, int left,
                       int top, int width, int height = 255) {
    auto *label = new Label(caption, parent, name);
    placeTwips(label, left, top, width, height);
    return label;
}

// A bordered label that shows a derived value.
inline Label *addDisplay(QWidget *parent, const QString &name, const QString &caption, int left,
                         int top, int width) {
    Label *label = addLabel(parent, name, caption, left, top, width, 285);
    label->setBordered(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

inline TextBox *addBox(QWidget *parent, const QString &name, const QString &start, int left,
                       int top, int width = 700) {
    auto *box = new TextBox(parent, name);
    box->setText(start);
    placeTwips(box, left, top, width, 300);
    return box;
}

inline ComboBox *addList(QWidget *frame, const ListRow &row) {
    // A list at the frame's left edge has its caption above it, across the
    // frame.
    if (row.caption && row.listLeft <= 120)
        addLabel(frame, text(row.labelName), text(row.caption), 120, row.top - 270,
                 widthTwips(frame) - 240);
    else if (row.caption)
        addLabel(frame, text(row.labelName), text(row.caption), 120, row.top + 30,
                 row.listLeft - 150);
    auto *list = new ComboBox(frame, text(row.name));
    list->AddItems(text(row.entries).split(QLatin1Char('|')));
    // Shown as at opening; a start text that is an entry selects it.
    list->setText(text(row.start));
    if (row.tooltip)
        list->setToolTip(text(row.tooltip));
    placeTwips(list, row.listLeft, row.top, row.listWidth, 270);
    return list;
}

inline CheckBox *addCheck(QWidget *frame, const CheckRow &row) {
    auto *check = new CheckBox(text(row.caption), frame, text(row.name));
    check->setValue(row.checked);
    if (row.tooltip)
        check->setToolTip(text(row.tooltip));
    placeTwips(check, row.left, row.top, row.width, 255);
    return check;
}

} // namespace corvina::ze63build
