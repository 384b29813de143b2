#pragma once

#include <QString>

namespace install {

// What the launcher needs of the system: the process's current folder, a
// program started by its path, a message, and the end of the program.
class Launcher {
public:
    virtual ~Launcher() = default;
    // The current folder with the system's separators ("C:\Setup", "C:\").
    virtual QString currentFolder() const = 0;
    // Starts the program by its path, without a shell, without arguments and
    // without waiting for it; false when it could not be started.
    virtual bool start(const QString &path) = 0;
    // A modal message with an OK button.
    virtual void report(const QString &text) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};

// The real system: QDir's current folder, QProcess, QMessageBox, the
// application's event loop.
class QtLauncher : public Launcher {
public:
    QString currentFolder() const override;
    bool start(const QString &path) override;
    void report(const QString &text) override;
    void endProgram() override;
};

} // namespace install
