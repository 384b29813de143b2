/*
 * Plays back scripted dialog answers in order and logs each request; answerPath and answerCancel
 * queue the script, and run takes one entry per showing.
 */
#include "support/fake_dialog.h"

namespace corvina::test {

void FakeCommonDialog::answerPath(const QString &path, int filterIndex) {
    answers.append(Answer{path, filterIndex});
}

void FakeCommonDialog::answerCancel() {
    answers.append(std::nullopt);
}

std::optional<CommonDialog::Answer> FakeCommonDialog::run(const Request &request) {
    shown.append(request);
    if (answers.isEmpty())
        return std::nullopt;
    std::optional<Answer> answer = answers.takeFirst();
    // A path answer with index 0 or less keeps the index the request was shown with.
    if (answer && answer->filterIndex <= 0)
        answer->filterIndex = request.filterIndex;
    return answer;
}

} // namespace corvina::test
