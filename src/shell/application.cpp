/*
 * Wraps each event delivery: an exception escaping a handler goes to the failure report with the
 * stored message boxes, and notify returns false.
 */
#include "shell/application.h"

#include "platform/failure_report.h"

namespace corvina {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportUnhandledFailure(m_messages, e);
    } catch (...) {
        reportUnknownFailure(m_messages);
    }
    return false;
}

} // namespace corvina
