#pragma once

#include <QWidget>

class QTabBar;

namespace corvina {

// A tab strip: a row of tabs over an area that the tabs share. It holds no
// pages of its own; the window lays one frame per tab onto its client
// rectangle and shows the frame of the selected tab. Click runs when the user
// selects a tab; selecting one from code runs nothing. A click on a tab takes
// the focus, so a box on the shown frame is left first.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr, const QString &name = {});

    void addTab(const QString &caption);
    int tabCount() const;
    QString tabCaption(int index) const; // 1-based
    // The selected tab, 1-based (0 without tabs).
    int selectedIndex() const;
    void selectTab(int index);
    // The area under the tabs, in the parent's coordinates.
    QRect clientRect() const;
    QTabBar *tabBar() const { return m_bar; }

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QTabBar *m_bar;
    bool m_selectingFromCode = false;
};

} // namespace corvina
