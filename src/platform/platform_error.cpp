/*
 * Builds the exception that carries an error number and its text, and maps each known number to
 * its classic description. what() yields both joined by a blank, such as "53 File not found".
 */
#include "platform/platform_error.h"

namespace corvina {

// this->description names the member, already set because it is declared before m_what; the
// parameter has been moved from. m_what holds the UTF-8 bytes that what() points into for the
// error's lifetime.
PlatformError::PlatformError(int number, QString description)
    : number(number), description(std::move(description)),
      m_what(QString("%1 %2").arg(number).arg(this->description).toUtf8()) {}

PlatformError::PlatformError(int number) : PlatformError(number, describe(number)) {}

const char *PlatformError::what() const noexcept {
    return m_what.constData();
}

QString PlatformError::describe(int number) {
    switch (number) {
    case err::Overflow:
        return "Overflow";
    case err::TypeMismatch:
        return "Type mismatch";
    case err::BadFileName:
        return "Bad file name or number";
    case err::FileNotFound:
        return "File not found";
    case err::InputPastEnd:
        return "Input past end of file";
    case err::PathFileAccess:
        return "Path/File access error";
    case err::PathNotFound:
        return "Path not found";
    case err::InvalidPropertyValue:
        return "Invalid property value";
    case err::DialogCancelled:
        return "Cancel was selected.";
    case err::InvalidPortNumber:
        return "Invalid port number";
    case err::PortAlreadyOpen:
        return "Port already open";
    case err::DeviceNotOpen:
        return "The device is not open";
    case err::CouldNotSetCommState:
        return "Could not set comm state";
    default:
        // Every number not listed above, including 0, gets this text.
        return "Application-defined or object-defined error";
    }
}

} // namespace corvina
