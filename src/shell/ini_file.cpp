/*
 * Keeps the start-up port setting in the ini file in the program folder, as records through the
 * platform's record reader and writer. A failed read gives no port instead of an error.
 */
#include "shell/ini_file.h"

#include "platform/paths.h"
#include "platform/platform_error.h"
#include "platform/record_file.h"

namespace corvina {

QString iniFilePath() {
    return localPath(programFolder() + QStringLiteral("\\corvina.ini"));
}

std::optional<QString> readIniPort() {
    try {
        RecordReader reader(iniFilePath());
        // The first record is read only to step past it.
        reader.readString();
        return reader.readString();
    } catch (const PlatformError &) {
        return std::nullopt;
    }
}

void writeIniPort(const QString &port) {
    RecordWriter writer(iniFilePath());
    writer.write({kIniHeader});
    writer.write({port});
    writer.commit();
}

} // namespace corvina
