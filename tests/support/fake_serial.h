#pragma once

#include "platform/serial_port.h"

#include <QStringList>

#include <optional>

namespace corvina::test {

// A serial component without a device: records every write, lets a test hand
// in received characters (raising receive events at once), and can play a
// missing or failing port.
class FakeSerialPort : public SerialPort {
    Q_OBJECT
public:
    using SerialPort::SerialPort;

    // Every Output, one entry per write, in order.
    QStringList writes;
    QString written() const { return writes.join(QString()); }
    void clearWrites() { writes.clear(); }

    // Ports that fail to open: 8002 for a port number listed as missing.
    QList<int> missingPorts;
    // Another failure number for the next opens, when set.
    std::optional<int> openFailure;
    int opens = 0;
    int closes = 0;
    QList<QString> settingsHistory;

    // Delivers the bytes and runs the receive pass now.
    void receive(const QByteArray &bytes);
    // Delivers without running the pass (it runs from the event loop).
    void receiveLater(const QByteArray &bytes) { deliver(bytes); }
    // Bytes that only a polled read finds (they raise no event until then).
    QByteArray pollable;
    void lineEvent(int code) { raiseLineEvent(code); }
    void unplug() { loseDevice(); }

protected:
    void openDevice(int port, const LineSettings &settings) override;
    void closeDevice() override { ++closes; }
    bool applyToDevice(const LineSettings &) override { return true; }
    void writeBytes(const QByteArray &bytes) override;
    void pullFromDriver(int waitMs) override;
};

} // namespace corvina::test
