#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace corvina {

// The workspace of the main window's child windows, and the one record of
// the active one.
//
// Qt's area drops its active child while the program is minimised or another
// program has the focus (the frame is drawn inactive meanwhile), and takes
// the same child up again when the program comes back; it reports both. The
// workspace keeps its active window across them and reports a change only
// when another frame becomes active: by a click, a show, or when the active
// window closes. A frame is deactivated before it hides, so the focus never
// moves while a hidden frame is active and the area never takes a hidden
// frame up again by itself: no hidden frame is ever active. A window that
// becomes active, or that the user brings back by a press on its frame, gives
// the focus to its control that last had it; one with no control of its own
// that can hold the focus gives it to its first control in tab order that
// the user can reach.
class MdiClient : public QMdiArea {
    Q_OBJECT
public:
    explicit MdiClient(QWidget *parent = nullptr);

    // A new frame in the workspace around the widget, hidden until shown; the
    // workspace never deletes it on its own.
    QMdiSubWindow *addFrame(QWidget *widget);
    // The frame last activated, also while the program is minimised or away;
    // none once that frame hides.
    QMdiSubWindow *activeWindow() const { return m_active; }

signals:
    // Another frame became the active window.
    void activeWindowChanged(QMdiSubWindow *frame);

private:
    class Frame;
    void frameHiding(QMdiSubWindow *frame);
    void onSubWindowActivated(QMdiSubWindow *frame);
    // Gives the focus to the first control in tab order that the user can
    // reach when the active frame has no control of its own that can hold it.
    void focusFirstControlIfNone(QMdiSubWindow *frame);

    QPointer<QMdiSubWindow> m_active;
};

} // namespace corvina
