#include "platform/qt_save_file.h"

#include "platform/platform_error.h"

#include <QFileInfo>
#include <QSaveFile>

namespace corvina {

std::unique_ptr<QSaveFile> openSaveFile(const QString &path) {
    if (path.isEmpty())
        throw PlatformError(err::BadFileName);
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir())
        throw PlatformError(err::PathNotFound);
    // Replacing through a temporary file would succeed over a read-only file;
    // refuse it as a direct write would.
    if (info.isDir() || (info.exists() && !info.isWritable()))
        throw PlatformError(err::PathFileAccess);
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        throw PlatformError(err::PathFileAccess);
    return file;
}

void commitSaveFile(QSaveFile &file) {
    if (!file.commit())
        throw PlatformError(err::PathFileAccess);
}

} // namespace corvina
