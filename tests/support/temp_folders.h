#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace corvina::test {

// A temporary program folder and drive C for the life of a test:
// CORVINA_PROGRAM_DIR and CORVINA_DRIVE_C point at them and get their old
// values back afterwards.
class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    TempFolders(const TempFolders &) = delete;
    TempFolders &operator=(const TempFolders &) = delete;

    bool isValid() const { return m_program.isValid() && m_drive.isValid(); }
    QString programFolder() const { return m_program.path(); }
    QString driveC() const { return m_drive.path(); }
    // A path inside the program folder or drive C.
    QString programFile(const QString &name) const;
    QString driveFile(const QString &name) const;

    // The exact bytes of a file; empty when it cannot be read.
    static QByteArray readBytes(const QString &path);
    // Writes the bytes as the whole file (creating folders); false on failure.
    static bool writeFile(const QString &path, const QByteArray &bytes);

private:
    struct Saved {
        QByteArray name;
        bool wasSet;
        QByteArray value;
    };
    static Saved save(const char *name);
    static void restore(const Saved &saved);

    QTemporaryDir m_program;
    QTemporaryDir m_drive;
    Saved m_savedProgram;
    Saved m_savedDrive;
};

} // namespace corvina::test
