/*
 * Gives a test its own temporary program folder and drive C: the constructor records whether
 * CORVINA_PROGRAM_DIR and CORVINA_DRIVE_C were set and their values, then points them at two
 * temporary directories, and the destructor puts each back.
 */
#include "support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvina::test {

// Both old values are saved in the initializer list, before the body overwrites them.
TempFolders::TempFolders()
    : m_savedProgram(save("CORVINA_PROGRAM_DIR")), m_savedDrive(save("CORVINA_DRIVE_C")) {
    qputenv("CORVINA_PROGRAM_DIR", QFile::encodeName(m_program.path()));
    qputenv("CORVINA_DRIVE_C", QFile::encodeName(m_drive.path()));
}

TempFolders::~TempFolders() {
    restore(m_savedProgram);
    restore(m_savedDrive);
}

QString TempFolders::programFile(const QString &name) const {
    return m_program.filePath(name);
}
QString TempFolders::driveFile(const QString &name) const {
    return m_drive.filePath(name);
}

QByteArray TempFolders::readBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempFolders::writeFile(const QString &path, const QByteArray &bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// wasSet is kept apart from the value, so a variable that was set but empty is restored as set
// rather than removed.
TempFolders::Saved TempFolders::save(const char *name) {
    return {name, qEnvironmentVariableIsSet(name), qgetenv(name)};
}

void TempFolders::restore(const Saved &saved) {
    if (saved.wasSet)
        qputenv(saved.name.constData(), saved.value);
    else
        qunsetenv(saved.name.constData());
}

} // namespace corvina::test
