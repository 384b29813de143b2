#include "support/desktop.h"

#include "shell/ism_main.h"
#include "support/shell_fixture.h"
#include "support/user_input.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace corvina::test {

namespace {

void sendToApplication(QEvent::Type type) {
    QEvent event(type);
    QCoreApplication::sendEvent(qApp, &event);
}

// What a desktop tells the program when it loses the focus, by hand.
void leaveByHand() {
    QApplication::setActiveWindow(nullptr);
    sendToApplication(QEvent::ApplicationDeactivate);
}

// A part of the frame's title bar, where the frame itself lays it out: inside
// its border, as high as the style's title bar.
QPoint titleBarPart(const QMdiSubWindow *frame, QStyle::SubControl part) {
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = frame->windowFlags();
    bar.titleBarState = frame->windowState();
    bar.text = frame->windowTitle();
    QStyle *style = frame->style();
    const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &bar, frame) ? 0 : 4;
    bar.rect = QRect(border, border, frame->width() - 2 * border,
                     style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
    return style->subControlRect(QStyle::CC_TitleBar, &bar, part, frame).center();
}

// The user points at a part of the frame's title bar and clicks it; the
// frame learns the part from the pointer's move onto it.
void clickTitleBarPart(QMdiSubWindow *frame, QStyle::SubControl part) {
    userClick(frame, titleBarPart(frame, part));
}

} // namespace

bool comeBack(ISMmain &w) {
    if (onDesktop()) {
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    sendToApplication(QEvent::ApplicationActivate);
    QApplication::setActiveWindow(&w);
    ShellFixture::settle();
    return true;
}

bool minimiseAndRestore(ISMmain &w) {
    w.showMinimized();
    if (onDesktop()) {
        if (!QTest::qWaitFor(
                [&w] { return !w.windowHandle()->isExposed() && !w.isActiveWindow(); }))
            return false;
    } else {
        leaveByHand();
    }
    ShellFixture::settle();
    w.showNormal();
    return comeBack(w);
}

bool leaveAndComeBack(ISMmain &w, const std::function<void()> &whileAway) {
    QProcess other;
    if (onDesktop()) {
        other.start("xmessage", {"-geometry", "+0+0", "another program"});
        if (!other.waitForStarted() || !QTest::qWaitFor([] {
                return QGuiApplication::applicationState() == Qt::ApplicationInactive;
            }))
            return false;
    } else {
        leaveByHand();
    }
    ShellFixture::settle();
    whileAway();
    if (onDesktop()) {
        other.kill();
        other.waitForFinished();
    }
    return comeBack(w);
}

bool showModalBox(QWidget *window, const QString &text, const std::function<void()> &whileOpen,
                  ActivationBack back) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Corvina"), text, QMessageBox::Ok,
                    window);
    bool active = false;
    QTimer::singleShot(0, &box, [&] {
        active = QTest::qWaitForWindowActive(&box);
        whileOpen();
        box.accept();
    });
    box.exec();
    // A desktop gives the activation back to the box's window.
    if (back == ActivationBack::Later) {
        if (!onDesktop())
            QTimer::singleShot(0, window, [window] { QApplication::setActiveWindow(window); });
        return active;
    }
    if (!onDesktop())
        QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window) && active;
}

void pressOnTitleBar(QMdiSubWindow *frame) {
    clickTitleBarPart(frame, QStyle::SC_TitleBarLabel);
}

bool openFrameMenu(QMdiSubWindow *frame) {
    clickTitleBarPart(frame, QStyle::SC_TitleBarSysMenu);
    return QTest::qWaitFor([frame] { return frame->systemMenu()->isVisible(); });
}

void clickCloseBox(QMdiSubWindow *frame) {
    clickTitleBarPart(frame, QStyle::SC_TitleBarCloseButton);
}

} // namespace corvina::test
