#pragma once

#include "install/launcher.h"

#include <QStringList>

namespace install {

// The launcher's test double: a chosen current folder, and a record of the
// programs started, the messages shown and the ends asked for.
class RecordingLauncher : public Launcher {
public:
    QString folder = QStringLiteral("C:\\Setup");
    // What start() answers.
    bool succeed = true;
    QStringList started;
    QStringList reports;
    int ends = 0;

    QString currentFolder() const override { return folder; }
    bool start(const QString &path) override {
        started << path;
        return succeed;
    }
    void report(const QString &text) override { reports << text; }
    void endProgram() override { ++ends; }
};

} // namespace install
