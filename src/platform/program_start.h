#pragma once

#include <QString>
#include <QStringList>

namespace corvina {

// Starts programs by path with an argument list, never through a shell, and
// opens documents with the desktop's handler.
class ProgramStarter {
public:
    enum class WindowStyle { Normal, Minimized };
    virtual ~ProgramStarter() = default;
    // Starts without waiting; false when it could not be started.
    virtual bool start(const QString &program, const QStringList &arguments,
                       WindowStyle style = WindowStyle::Normal) = 0;
    virtual bool openDocument(const QString &path) = 0;
};

} // namespace corvina
