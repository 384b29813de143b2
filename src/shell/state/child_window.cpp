/*
 * Base of the child windows: it keeps geometry in twips and mirrors it in pixels onto the frame,
 * which is the QMdiSubWindow when the window is hosted in one and the window itself otherwise. The
 * setters store twips and then move or resize the frame. resizeFrame marks its own resizes so that
 * the watcher on the sub-window turns only outside resizes back into twips. Unload goes through
 * the main window's operations when there are any; unloadAndDestroy runs once, silences the window
 * and its timers, hides the frame and leaves its destruction to NestedLoops.
 */
#include "shell/state/child_window.h"

#include "platform/controls/window_timer.h"
#include "platform/nested_loops.h"
#include "platform/twips.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QTimer>

namespace corvina {

ChildWindow::ChildWindow(IsmState &ism, const QString &windowName, QWidget *parent)
    : QWidget(parent), m_ism(ism) {
    // The object name is the window name; windowName() reads it back, and Unload and the main
    // window's lookups use it.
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
    // Keeps the frame's current x; only the top moves.
    frame()->move(frame()->x(), twipsToPixels(twips));
}

void ChildWindow::setLeft(int twips) {
    m_left = twips;
    frame()->move(twipsToPixels(twips), frame()->y());
}

void ChildWindow::setWidth(int twips) {
    m_width = twips;
    // Keeps the frame's current pixel height.
    resizeFrame(QSize(twipsToPixels(twips), frame()->height()));
}

void ChildWindow::setHeight(int twips) {
    m_height = twips;
    resizeFrame(QSize(frame()->width(), twipsToPixels(twips)));
}

// Watches the sub-window's resizes for its window.
class ChildWindow::FrameWatcher : public QObject {
public:
    explicit FrameWatcher(ChildWindow *window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Compares against frame() at each event, and returns false so the resize still reaches
        // the sub-window.
        if (event->type() == QEvent::Resize && watched == m_window->frame())
            m_window->frameResized(static_cast<QResizeEvent *>(event)->size());
        return false;
    }

private:
    ChildWindow *m_window;
};

void ChildWindow::applyGeometry() {
    QWidget *host = frame();
    // Installed once, and only when hosted: on the window itself its own resizes need no watcher.
    if (host != this && !m_watcher) {
        m_watcher = new FrameWatcher(this);
        host->installEventFilter(m_watcher);
    }
    // Uses the kept twips values, so any setter called before the window was hosted takes effect
    // here.
    const QRect rect = twipsRect(m_left, m_top, m_width, m_height);
    host->move(rect.topLeft());
    resizeFrame(rect.size());
}

bool ChildWindow::isFixedTopLevel() const {
    // Hosted as a window of its own (a parent, yet a window); before the
    // host wraps it every child window is parentless.
    return isWindow() && parentWidget() && m_border != Border::Sizable;
}

void ChildWindow::applyFixedSize() {
    // Only for a widget that is a window yet has a parent, the same test as isFixedTopLevel.
    if (!isWindow() || !parentWidget())
        return;
    if (m_border != Border::Sizable) {
        // Pins the current size by making minimum and maximum equal; the sizable branch lifts both
        // limits again.
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void ChildWindow::resizeFrame(const QSize &size) {
    QWidget *host = frame();
    // A shown frame reports its resize at once, a hidden one when it shows:
    // neither is a size from outside.
    m_ownResize = true;
    if (isFixedTopLevel())
        setFixedSize(size);
    else
        host->resize(size);
    m_ownResize = false;
    // The size actually reached, after any limits, so the resize event that follows matches it and
    // is ignored.
    m_frameSize = host->size();
}

void ChildWindow::frameResized(const QSize &size) {
    // A minimised or maximised frame keeps its normal size for later.
    if (frame()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    if (m_ownResize || size == m_frameSize)
        return;
    // Only a changed dimension is converted back, so the other keeps its exact twips value instead
    // of one rounded through pixels.
    if (size.width() != m_frameSize.width())
        m_width = pixelsToTwips(size.width());
    if (size.height() != m_frameSize.height())
        m_height = pixelsToTwips(size.height());
    m_frameSize = size;
}

void ChildWindow::setBorder(Border border, bool minButton, bool maxButton) {
    m_border = border;
    m_minButton = minButton;
    m_maxButton = maxButton;
    // The limits follow the new border at once, before listeners hear of the change.
    applyFixedSize();
    emit borderChanged();
}

void ChildWindow::Unload() {
    // Through the main window, which does its own bookkeeping and then calls unloadAndDestroy.
    if (m_ism.ops)
        m_ism.ops->unloadWindow(windowName());
    else
        unloadAndDestroy();
}

void ChildWindow::unloadAndDestroy() {
    if (m_unloading)
        return;
    // Set before Form_Unload, so a second unload during it returns at once and every Guard reports
    // the window gone.
    m_unloading = true;
    Form_Unload();
    m_ism.CommState.release(this);

    blockSignals(true);
    // findChildren searches recursively, so controls nested in frames are silenced too.
    const QList<QObject *> inside = findChildren<QObject *>();
    for (QObject *object : inside) {
        object->blockSignals(true);
        if (auto *timer = qobject_cast<QTimer *>(object))
            timer->stop();
        else if (auto *windowTimer = qobject_cast<WindowTimer *>(object))
            windowTimer->stop();
    }
    QWidget *host = frame();
    host->hide();
    // The host is destroyed, not just this widget: when hosted, the sub-window takes the window
    // with it.
    NestedLoops::destroyLater(host);
}

} // namespace corvina
