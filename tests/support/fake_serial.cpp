#include "support/fake_serial.h"

#include "platform/platform_error.h"

namespace corvina::test {

void FakeSerialPort::receive(const QByteArray &bytes) {
    deliver(bytes);
    receivePass();
}

void FakeSerialPort::openDevice(int port, const LineSettings &) {
    ++opens;
    if (missingPorts.contains(port))
        throw PlatformError(err::InvalidPortNumber);
    if (openFailure)
        throw PlatformError(*openFailure);
    settingsHistory << Settings();
}

void FakeSerialPort::writeBytes(const QByteArray &bytes) {
    writes << QString::fromLatin1(bytes);
}

void FakeSerialPort::pullFromDriver(int) {
    if (pollable.isEmpty())
        return;
    // A polled read takes what the driver holds; no receive pass runs for it
    // until the event loop does.
    const QByteArray bytes = pollable;
    pollable.clear();
    deliver(bytes);
}

} // namespace corvina::test
