#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvina {

QString programFolder() {
    QString folder = qEnvironmentVariable("CORVINA_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                              : QDir::currentPath();
    return QDir::cleanPath(folder);
}

QString localPath(const QString &windowsPath) {
    if (windowsPath.isEmpty())
        return {};
    QString path = windowsPath;
    path.replace('\\', '/');
#ifndef Q_OS_WIN
    // A drive letter names a folder of our own: CORVINA_DRIVE_<letter> when
    // set (CORVINA_DRIVE_C for the program's "c:\"), else the home folder.
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):/*"));
    const QRegularExpressionMatch match = drive.match(path);
    if (match.hasMatch()) {
        const QString letter = match.captured(1).toUpper();
        QString root = qEnvironmentVariable(qPrintable("CORVINA_DRIVE_" + letter));
        if (root.isEmpty())
            root = QDir::homePath();
        path = root + '/' + path.mid(match.capturedLength());
    }
#endif
    // Resolves "<program folder>/../Folder" to the folder beside the program
    // folder, and any other "." or ".." the same way.
    return QDir::cleanPath(path);
}

bool fileExists(const QString &path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace corvina
