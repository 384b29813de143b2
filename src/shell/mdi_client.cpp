#include "shell/mdi_client.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QTimer>

namespace corvina {

namespace {

// A control of the frame's window that can hold the focus: shown, enabled
// and taking the focus.
bool canHoldFocus(const QWidget *control, const QMdiSubWindow *frame) {
    return control && frame->widget() && frame->widget()->isAncestorOf(control) &&
           control->isVisibleTo(frame) && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}

} // namespace

// Tells the workspace before it hides, whoever hides it: a hide operation, an
// unload, a close. Gives the focus back to the control of its window that
// last had it when it becomes active, or when a press on the frame itself
// brings the window back: Qt's frame remembers a control only when it loses
// the activation with the focus inside, and keeps that one when the user
// then clicks into another control of the window, so it would give the
// focus to a control the user has long left.
class MdiClient::Frame : public QMdiSubWindow {
public:
    Frame() {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && widget() && widget()->isAncestorOf(now))
                m_lastFocus = now;
        });
        connect(this, &QMdiSubWindow::aboutToActivate, this, &Frame::focusLastControl);
    }

    void setVisible(bool visible) override {
        if (!visible && !isHidden()) {
            if (auto *client = qobject_cast<MdiClient *>(mdiArea()))
                client->frameHiding(this);
        }
        QMdiSubWindow::setVisible(visible);
    }

protected:
    void focusInEvent(QFocusEvent *event) override {
        QMdiSubWindow::focusInEvent(event);
        // A press on the frame, or on anything of its window that takes no
        // focus, gives the focus back to the window's control. The frame
        // takes it by code too, for its own keyboard move and size, and
        // keeps it until that ends.
        if (event->reason() == Qt::MouseFocusReason)
            focusLastControl();
    }

private:
    void focusLastControl() {
        // Already in the window, or coming back into it with the program's
        // activation.
        const QWidget *focus = window()->focusWidget();
        if (focus && focus != this && isAncestorOf(focus))
            return;
        if (canHoldFocus(m_lastFocus, this))
            m_lastFocus->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> m_lastFocus;
};

MdiClient::MdiClient(QWidget *parent) : QMdiArea(parent) {
    connect(this, &QMdiArea::subWindowActivated, this, &MdiClient::onSubWindowActivated);
}

QMdiSubWindow *MdiClient::addFrame(QWidget *widget) {
    auto *frame = new Frame;
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->setWidget(widget);
    addSubWindow(frame);
    return frame;
}

void MdiClient::frameHiding(QMdiSubWindow *frame) {
    if (frame == m_active)
        m_active = nullptr;
    // Deactivated the way Qt deactivates a frame whose own window loses the
    // activation: the frame keeps its focused control for its next activation
    // and takes the focus from it now, and Qt's area, which takes its latest
    // child up again when the program comes back, passes over a frame
    // deactivated this way.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(frame, &deactivate);
}

namespace {

// The frame's first control in tab order that the user can reach, or none.
QWidget *firstReachableControl(QMdiSubWindow *frame) {
    for (QWidget *w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (!w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && canHoldFocus(w, frame))
            return w;
    }
    return nullptr;
}

} // namespace

void MdiClient::onSubWindowActivated(QMdiSubWindow *frame) {
    // None: a frame hid (it left the record then), or the program was
    // minimised or went away (its active window stays). The active window
    // again: taken up when the program came back.
    if (!frame || frame == m_active)
        return;
    m_active = frame;
    emit activeWindowChanged(frame);
    // The frame gave the focus back to its last control as it became active.
    // Without one that can hold it, Qt gives the frame its focus once it has
    // reported the activation: the first time its first control in tab order,
    // even a hidden or disabled one (and then nothing has the focus). What it
    // gave is judged when that is done, after the window's Activate too.
    QTimer::singleShot(0, frame, [this, frame] { focusFirstControlIfNone(frame); });
}

void MdiClient::focusFirstControlIfNone(QMdiSubWindow *frame) {
    if (frame != m_active || frame->isHidden() || canHoldFocus(frame->focusWidget(), frame))
        return;
    if (QWidget *first = firstReachableControl(frame))
        first->setFocus(Qt::OtherFocusReason);
}

} // namespace corvina
