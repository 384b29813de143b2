#pragma once

#include <QString>

#include <memory>

class QSaveFile;

namespace corvina {

// Opens a file that replaces `path` when committed. Throws PlatformError: 52
// for an empty name, 76 when the folder does not exist, 75 when the file or
// folder cannot be written.
std::unique_ptr<QSaveFile> openSaveFile(const QString &path);

// Replaces the target with what was written; 75 when that fails.
void commitSaveFile(QSaveFile &file);

} // namespace corvina
