#pragma once

#include "shell/state/child_window.h"

#include <QLabel>

namespace corvina {

class Frame;
class Label;

// A picture on the splash that takes its own clicks (they do not reach the
// frame behind it).
class SplashPicture : public QLabel {
    Q_OBJECT
public:
    SplashPicture(const QPixmap &pixmap, QWidget *parent, const QString &name);
signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// The welcome window shown at start. A click on it (or on its texts and its
// two upper pictures) closes it.
class frmSplash : public ChildWindow {
    Q_OBJECT
public:
    explicit frmSplash(IsmState &ism, QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Frame *m_frame;
    Label *m_version;
};

} // namespace corvina
