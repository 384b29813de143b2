/*
 * Records each start request and each opened document, and answers with the succeed flag while
 * launching nothing.
 */
#include "support/fake_programs.h"

namespace corvina::test {

bool FakeProgramStarter::start(const QString &program, const QStringList &arguments,
                               WindowStyle style) {
    starts.append(Start{program, arguments, style});
    return succeed;
}

bool FakeProgramStarter::openDocument(const QString &path) {
    documents.append(path);
    return succeed;
}

} // namespace corvina::test
