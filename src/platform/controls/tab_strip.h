#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace corvina {

// The row of tabs of a tab strip or a tab control. A click on a tab takes the
// focus (as Tab does), so a box on the shown page is left, and checked,
// before the page changes; the wheel changes the tab only while the row
// holds the focus (takesWheel).
class TabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

// Pages under a row of tabs (TabBar).
class TabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit TabWidget(QWidget *parent = nullptr);
};

// A tab strip: a row of tabs over an area that the tabs share. It holds no
// pages of its own; the window lays one frame per tab onto its client
// rectangle and shows the frame of the selected tab. Click runs when the user
// selects a tab; selecting one from code runs nothing. Its row of tabs is a
// TabBar.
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
    TabBar *m_bar;
    bool m_selectingFromCode = false;
};

} // namespace corvina
