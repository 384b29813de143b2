#pragma once

#include "platform/common_dialog.h"

#include <QList>

#include <optional>

namespace corvina::test {

// A common dialog that answers from a script and records every showing.
// With the script empty it answers Cancel.
class FakeCommonDialog : public CommonDialog {
public:
    using CommonDialog::Answer;
    using CommonDialog::Request;

    // What the dialog was shown with, one entry per ShowOpen/ShowSave.
    QList<Request> shown;
    // The scripted answers, first first; nullopt is Cancel.
    QList<std::optional<Answer>> answers;

    // Answers the next showing with this path; without a filter index the
    // index shown is kept.
    void answerPath(const QString &path, int filterIndex = 0);
    void answerCancel();

    const Request &lastShown() const { return shown.constLast(); }

protected:
    std::optional<Answer> run(const Request &request) override;
};

} // namespace corvina::test
