#pragma once

#include "platform/clock.h"
#include "platform/common_dialog.h"
#include "platform/message_boxes.h"
#include "platform/program_start.h"
#include "platform/registry.h"

#include <QElapsedTimer>

namespace corvina {

// Modal QMessageBox, plain text.
class QtMessageBoxes : public MessageBoxes {
protected:
    MsgResult show(const QString &text, MsgButtons buttons, MsgIcon icon,
                   const QString &title) override;
};

// Modal QFileDialog that looks and behaves the same on every desktop.
class QtCommonDialog : public CommonDialog {
protected:
    std::optional<Answer> run(const Request &request) override;
};

// The system clock; waits keep the event loop running without spinning.
class SystemClock : public Clock {
public:
    SystemClock();
    double secondsSinceMidnight() override;
    double monotonicSeconds() override;

protected:
    void waitProcessingEvents(double seconds) override;
    void processPendingEvents() override;

private:
    QElapsedTimer m_started;
};

class QtProgramStarter : public ProgramStarter {
public:
    bool start(const QString &program, const QStringList &arguments,
               WindowStyle style = WindowStyle::Normal) override;
    bool openDocument(const QString &path) override;
};

// Reads under HKEY_LOCAL_MACHINE on Windows; nothing is found elsewhere.
class QtRegistry : public Registry {
public:
    std::optional<QString> readString(const QString &key, const QString &value) override;
};

} // namespace corvina
