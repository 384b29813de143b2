#include "support/desktop.h"

#include "shell/ism_main.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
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

} // namespace

bool onDesktop() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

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

bool showModalBox(QWidget *window, const QString &text, const std::function<void()> &whileOpen) {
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
    if (!onDesktop())
        QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window) && active;
}

} // namespace corvina::test
