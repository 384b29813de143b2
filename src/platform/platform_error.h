#pragma once

#include <QString>

#include <exception>

namespace corvina {

// The classic run-time error numbers that handlers test for.
namespace err {
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int InputPastEnd = 62;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidPropertyValue = 380;
constexpr int DialogCancelled = 32755;
constexpr int InvalidPortNumber = 8002;
constexpr int PortAlreadyOpen = 8005;
constexpr int DeviceNotOpen = 8012;
constexpr int CouldNotSetCommState = 8015;
} // namespace err

// A failure that a handler can catch and report: the classic number and text.
struct PlatformError : std::exception {
    int number;
    QString description;

    PlatformError(int number, QString description);
    // The error with its classic description ("File not found" for 53, ...).
    explicit PlatformError(int number);

    const char *what() const noexcept override;

    static QString describe(int number);

private:
    QByteArray m_what;
};

} // namespace corvina
