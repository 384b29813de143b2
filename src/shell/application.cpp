#include "shell/application.h"

#include "platform/message_boxes.h"
#include "platform/platform_error.h"

namespace corvina {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event) {
    QString failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (const PlatformError &e) {
        failure = QString::number(e.number) + QStringLiteral(" - ") + e.description;
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (m_messages && !m_reporting) {
        m_reporting = true;
        m_messages->MsgBox(failure, MsgButtons::OK, MsgIcon::Critical);
        m_reporting = false;
    } else {
        qWarning("Unhandled failure: %s", qPrintable(failure));
    }
    return false;
}

} // namespace corvina
