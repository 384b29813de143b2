#pragma once

#include <QToolButton>

class QAction;

namespace corvina {

// A keyed toolbar button with a caption, a tooltip, an optional list of keyed
// entries and a pressed state that only code sets: a click never toggles it.
class ToolbarButton : public QToolButton {
    Q_OBJECT
public:
    ToolbarButton(const QString &key, const QString &caption, const QString &toolTip,
                  QWidget *parent = nullptr);

    QString Key() const { return m_key; }
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    QString ToolTipText() const { return toolTip(); }
    // Pressed (true) or released.
    bool Value() const { return isChecked(); }
    void setValue(bool pressed) { setChecked(pressed); }

    // Adds an entry to the button's list (the button then opens it from its
    // arrow); the entry's action carries its key as objectName.
    QAction *addButtonMenu(const QString &text, const QString &key);
    QList<QAction *> ButtonMenus() const;

signals:
    void ButtonClick(const QString &key);
    void ButtonMenuClick(const QString &key);

protected:
    // Only code sets the pressed state.
    void nextCheckState() override {}

private:
    QString m_key;
};

} // namespace corvina
