/*
 * Implements the focus-taking tab row, a tab widget that uses it, and TabStrip, a plain widget
 * that draws a tab-widget frame under a bare TabBar. Callers use 1-based tab numbers, and TabStrip
 * converts them to Qt's 0-based ones. The m_selectingFromCode flag stops Click from firing while
 * code adds or selects a tab. The bar is resized to the strip's full width whenever a tab is added
 * or the strip is resized.
 */
#include "platform/controls/tab_strip.h"

#include "platform/controls/controls.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QWheelEvent>

namespace corvina {

namespace {
constexpr int kFrameMargin = 2;
}

TabBar::TabBar(QWidget *parent) : QTabBar(parent) {
    // StrongFocus lets a click on a tab take the focus, as Tab does.
    setFocusPolicy(Qt::StrongFocus);
}

void TabBar::wheelEvent(QWheelEvent *event) {
    // Only when takesWheel agrees does the base class change the tab; otherwise the wheel leaves
    // the tab as it is.
    if (takesWheel(this, event))
        QTabBar::wheelEvent(event);
}

TabWidget::TabWidget(QWidget *parent) : QTabWidget(parent) {
    setTabBar(new TabBar(this));
}

TabStrip::TabStrip(QWidget *parent, const QString &name)
    : QWidget(parent), m_bar(new TabBar(this)) {
    if (!name.isEmpty())
        setObjectName(name);
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    connect(m_bar, &QTabBar::currentChanged, this, [this] {
        if (!m_selectingFromCode)
            emit Click();
    });
}

void TabStrip::addTab(const QString &caption) {
    // Qt selects the first tab added; that is no user's choice.
    m_selectingFromCode = true;
    m_bar->addTab(caption);
    m_selectingFromCode = false;
    m_bar->resize(width(), m_bar->sizeHint().height());
}

int TabStrip::tabCount() const {
    return m_bar->count();
}

QString TabStrip::tabCaption(int index) const {
    // Tab 1 is Qt's index 0.
    return m_bar->tabText(index - 1);
}

int TabStrip::selectedIndex() const {
    // With no tabs, Qt's -1 becomes 0.
    return m_bar->currentIndex() + 1;
}

void TabStrip::selectTab(int index) {
    m_selectingFromCode = true;
    // selectTab(2) sets Qt index 1, and the flag keeps Click from firing.
    m_bar->setCurrentIndex(index - 1);
    m_selectingFromCode = false;
}

QRect TabStrip::clientRect() const {
    const int barHeight = m_bar->sizeHint().height();
    // For a 200×150 strip with a 24-pixel bar, inner is (2, 26, 196×120) before it moves into the
    // parent's coordinates.
    const QRect inner(kFrameMargin, barHeight + kFrameMargin, width() - 2 * kFrameMargin,
                      height() - barHeight - 2 * kFrameMargin);
    return inner.translated(pos());
}

void TabStrip::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    m_bar->resize(width(), m_bar->sizeHint().height());
}

void TabStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    const int barHeight = m_bar->sizeHint().height();
    // The frame starts one pixel above the bar's bottom, so its top line meets the tabs.
    option.rect = QRect(0, barHeight - 1, width(), height() - barHeight + 1);
    option.tabBarSize = m_bar->size();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

} // namespace corvina
