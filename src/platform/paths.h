#pragma once

#include <QString>

namespace corvina {

// The executable's folder, or CORVINA_PROGRAM_DIR when set (tests). Without a
// trailing separator.
QString programFolder();

// The one place that turns the Windows paths of the program into local paths:
// "c:\name" maps to CORVINA_DRIVE_C (else the home folder) on systems without
// drive letters; a path that starts with the program folder followed by
// "\..\Folder" names that folder beside the program folder; backslashes
// become separators.
QString localPath(const QString &windowsPath);

bool fileExists(const QString &path);

} // namespace corvina
