#include "shell/toolbar_button.h"

#include <QMenu>

namespace corvina {

ToolbarButton::ToolbarButton(const QString &key, const QString &caption, const QString &toolTip,
                             QWidget *parent)
    : QToolButton(parent), m_key(key) {
    setObjectName(QStringLiteral("Toolbar1.") + key);
    setText(caption);
    setToolTip(toolTip);
    setCheckable(true);
    // The caption under the button's picture.
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(24, 24));
    setAutoRaise(true);
    // A toolbar button never takes the focus: a click leaves it where it is,
    // and a main window looking for a control to focus passes over it.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { emit ButtonClick(m_key); });
}

QAction *ToolbarButton::addButtonMenu(const QString &text, const QString &key) {
    QMenu *list = menu();
    if (!list) {
        list = new QMenu(this);
        setMenu(list);
        setPopupMode(QToolButton::MenuButtonPopup);
    }
    QAction *entry = list->addAction(text);
    entry->setObjectName(key);
    connect(entry, &QAction::triggered, this, [this, key] { emit ButtonMenuClick(key); });
    return entry;
}

QList<QAction *> ToolbarButton::ButtonMenus() const {
    return menu() ? menu()->actions() : QList<QAction *>();
}

} // namespace corvina
