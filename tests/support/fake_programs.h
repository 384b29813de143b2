#pragma once

#include "platform/program_start.h"

#include <QList>
#include <QStringList>

namespace corvina::test {

// Records the programs started and documents opened; starts nothing.
class FakeProgramStarter : public ProgramStarter {
public:
    struct Start {
        QString program;
        QStringList arguments;
        WindowStyle style;
    };
    QList<Start> starts;
    QStringList documents;
    // What start() and openDocument() answer.
    bool succeed = true;

    bool start(const QString &program, const QStringList &arguments,
               WindowStyle style = WindowStyle::Normal) override;
    bool openDocument(const QString &path) override;
};

} // namespace corvina::test
