/*
 * Formats unhandled failures as "Run-time error" text and shows it in a critical message box. If
 * there is no box service, or a report's box is already open (its event loop can meet another
 * failure), the text goes to the log. g_reporting marks that open box.
 */
#include "platform/failure_report.h"

#include "platform/message_boxes.h"
#include "platform/platform_error.h"

#include <QtGlobal>

#include <new>

namespace corvina {

namespace {

constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;

// Set while a report's box is open: its event loop may meet the next failure.
bool g_reporting = false;

} // namespace

QString unhandledFailureText(int number, const QString &description) {
    return QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(number).arg(description);
}

void reportUnhandledFailure(MessageBoxes *messages, int number, const QString &description) {
    const QString text = unhandledFailureText(number, description);
    if (!messages || g_reporting) {
        qWarning("Unhandled failure: %s", qPrintable(text));
        return;
    }
    g_reporting = true;
    // The flag is cleared even when the box throws, so later reports can still show a box.
    try {
        messages->MsgBox(text, MsgButtons::OK, MsgIcon::Critical);
    } catch (...) {
        g_reporting = false;
        throw;
    }
    g_reporting = false;
}

void reportUnhandledFailure(MessageBoxes *messages, const std::exception &failure) {
    // PlatformError is tested first; otherwise bad_alloc maps to error 7, and anything else to 51
    // with its what() text.
    if (const auto *error = dynamic_cast<const PlatformError *>(&failure)) {
        reportUnhandledFailure(messages, error->number, error->description);
    } else if (dynamic_cast<const std::bad_alloc *>(&failure)) {
        reportUnhandledFailure(messages, kOutOfMemory, QStringLiteral("Out of memory"));
    } else {
        reportUnhandledFailure(messages, kInternalError, QString::fromLocal8Bit(failure.what()));
    }
}

void reportUnknownFailure(MessageBoxes *messages) {
    reportUnhandledFailure(messages, kInternalError, QStringLiteral("Internal error"));
}

} // namespace corvina
