#pragma once

#include <QString>

#include <exception>

namespace corvina {

class MessageBoxes;

// The one form of a failure that no handler caught, wherever the program
// meets one (the event boundary, the serial receive pass, a menu action
// without handling of its own): a box with the critical icon and the
// program's title, "Run-time error '53':" CR LF CR LF "File not found".
QString unhandledFailureText(int number, const QString &description);

// Shows the report. Without a message-box service, or for a failure inside
// a report that is still open, the report goes to the log instead.
void reportUnhandledFailure(MessageBoxes *messages, int number, const QString &description);
// A PlatformError keeps its number and text; another exception becomes an
// internal error (51) with its own text, and an exhausted memory error 7.
void reportUnhandledFailure(MessageBoxes *messages, const std::exception &failure);
// A failure that is no exception object at all.
void reportUnknownFailure(MessageBoxes *messages);

} // namespace corvina
