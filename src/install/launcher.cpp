/*
 * Binds the Launcher interface to Qt: QDir gives the current folder, QProcess starts a detached
 * program, a warning QMessageBox opens over the active window, and the event loop exits with 0.
 */
#include "install/launcher.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>

namespace install {

QString QtLauncher::currentFolder() const {
    return QDir::toNativeSeparators(QDir::currentPath());
}

bool QtLauncher::start(const QString &path) {
    return QProcess::startDetached(path, {});
}

void QtLauncher::report(const QString &text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Corvina"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtLauncher::endProgram() {
    QCoreApplication::exit(0);
}

} // namespace install
