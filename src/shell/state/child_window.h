#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace corvina {

struct IsmState;

// A child window of the main window (a panel or a tool) with the classic form
// life: the main window creates it, wraps it in its sub-window, runs
// Form_Load, shows and hides it, runs Form_Activate whenever it becomes the
// active child, and on unload runs Form_Unload and destroys it later.
// Positions and sizes are kept in twips, as the windows compare them; the
// size is the outer one, title bar and borders included. A window with a
// fixed border (or none) cannot be resized by the user, only by code: its
// own size setters and the main window's arrangements. A size that the
// frame takes from anything but the setters (an arrangement, a user's drag)
// becomes the twips size.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    enum class Border { Sizable, FixedSingle, None };

    ChildWindow(IsmState &ism, const QString &windowName, QWidget *parent = nullptr);
    ~ChildWindow() override;

    IsmState &ism() const { return m_ism; }
    QString windowName() const { return objectName(); }

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // The window's unload steps; run once, before it is destroyed.
    virtual void Form_Unload() {}

    // The frame around the window: its sub-window when hosted, else itself.
    QWidget *frame() const;

    int Top() const { return m_top; }
    int Left() const { return m_left; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void setTop(int twips);
    void setLeft(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    // Applies the kept twips geometry to the frame (the host calls it after
    // wrapping the window).
    void applyGeometry();

    void setCaption(const QString &caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }
    void setBorder(Border border, bool minButton = false, bool maxButton = false);
    Border border() const { return m_border; }
    bool hasMinButton() const { return m_minButton; }
    bool hasMaxButton() const { return m_maxButton; }

    // Asks the main window to unload this window (Reset, an Exit button). The
    // window is destroyed later, never inside its own handler.
    void Unload();
    bool isUnloading() const { return m_unloading; }
    // The host's unload, whole: the window is marked, its unload steps run and
    // the link claim it may still hold is freed; then it falls silent (its
    // controls, timers and the window itself emit nothing more, so a focus
    // loss on the way out runs no handler and reaches no other window), its
    // frame is hidden, and the frame, with the window in it, is destroyed from
    // the event loop once no wait, box or dialog is open: a handler still
    // running under one of them keeps its window and controls until it
    // returns.
    void unloadAndDestroy();

    // Held by a handler across anything that processes events (a message
    // box, a wait): alive() tells whether the window still lives and is not
    // being unloaded, so the handler can end at once when it went away.
    class Guard {
    public:
        explicit Guard(ChildWindow *window) : m_window(window) {}
        bool alive() const { return m_window && !m_window->isUnloading(); }

    private:
        QPointer<ChildWindow> m_window;
    };

signals:
    void borderChanged();

private:
    class FrameWatcher;
    // The frame was resized: by the window's own setters or by anything else.
    void frameResized(const QSize &size);
    // Gives the frame that size in pixels: a top-level window with a fixed
    // border is held at it.
    void resizeFrame(const QSize &size);
    bool isFixedTopLevel() const;
    void applyFixedSize();

    IsmState &m_ism;
    int m_top = 0;
    int m_left = 0;
    int m_width = 0;
    int m_height = 0;
    Border m_border = Border::Sizable;
    bool m_minButton = true;
    bool m_maxButton = true;
    bool m_unloading = false;
    // The frame's size after the window's own last resize, in pixels.
    QSize m_frameSize;
    FrameWatcher *m_watcher = nullptr;
    bool m_ownResize = false;
};

} // namespace corvina
