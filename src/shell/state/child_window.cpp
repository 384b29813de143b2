#include "shell/state/child_window.h"

#include "platform/twips.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QMdiSubWindow>

namespace corvina {

ChildWindow::ChildWindow(IsmState &ism, const QString &windowName, QWidget *parent)
    : QWidget(parent), m_ism(ism) {
    setObjectName(windowName);
}

ChildWindow::~ChildWindow() = default;

QWidget *ChildWindow::frame() const {
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return const_cast<ChildWindow *>(this);
}

void ChildWindow::setTop(int twips) {
    m_top = twips;
    frame()->move(frame()->x(), twipsToPixels(twips));
}

void ChildWindow::setLeft(int twips) {
    m_left = twips;
    frame()->move(twipsToPixels(twips), frame()->y());
}

void ChildWindow::setWidth(int twips) {
    m_width = twips;
    frame()->resize(twipsToPixels(twips), frame()->height());
}

void ChildWindow::setHeight(int twips) {
    m_height = twips;
    frame()->resize(frame()->width(), twipsToPixels(twips));
}

void ChildWindow::applyGeometry() {
    frame()->setGeometry(twipsRect(m_left, m_top, m_width, m_height));
}

void ChildWindow::setBorder(Border border, bool minButton, bool maxButton) {
    m_border = border;
    m_minButton = minButton;
    m_maxButton = maxButton;
    emit borderChanged();
}

void ChildWindow::Unload() {
    if (m_ism.ops)
        m_ism.ops->unloadWindow(windowName());
    else if (!m_unloading) {
        m_unloading = true;
        runUnloadSteps();
        deleteLater();
    }
}

void ChildWindow::runUnloadSteps() {
    Form_Unload();
    m_ism.CommState.release(this);
}

} // namespace corvina
