#pragma once

#include <QString>

#include <optional>

namespace corvina {

// "corvina.ini" in the program's folder: a header record and the port to
// open at start ("NONE" or a port name).
inline const QString kIniHeader = QStringLiteral("# Orlo ini file version 1.1.0");

QString iniFilePath();

// The port record, or nothing when the file is missing, unreadable or holds
// fewer than two records. The header is not checked.
std::optional<QString> readIniPort();

// Replaces the file with the header and the port text. Throws PlatformError
// when the file cannot be written; the old file is then kept.
void writeIniPort(const QString &port);

} // namespace corvina
