#pragma once

#include "platform/serial_port.h"

#include <QPointer>
#include <QSerialPort>
#include <QTimer>

class QSocketNotifier;

namespace corvina {

// The serial component over QSerialPort.
//
// Port n is the device "COMn" on Windows; elsewhere the path in the
// environment variable CORVINA_COM<n> when set, else /dev/ttyUSB<n-1>.
//
// Open failures: a device that does not exist 8002; a device in use (locked
// by another program) 8005; a device we may not read and write 75; settings
// the device refuses 8015; anything else 8002, as a port that cannot be used.
//
// Reading: the first bytes after a quiet spell are handed over at once; while
// bytes keep coming, the device is read at most every kReadRestMs, so a
// saturated line wakes the program about that often instead of once for every
// few bytes the driver passes on. What rests in the driver is taken at once
// by receiveNow() and by polled reads, so no judgement of an answer waits
// for the rest to end. While a judge of silence watches (watchArrivals), the
// port does not rest: every arrival is read once the event loop is free, so
// no rest comes between an arrival and its read.
//
// Line events: Qt 6 reports neither a received break nor a receive-buffer
// overflow (its read buffer grows without limit), so this backend never
// raises 1001 or 1008.
class QtSerialPort : public SerialPort {
public:
    explicit QtSerialPort(QObject *parent = nullptr);
    ~QtSerialPort() override;

    static QString deviceName(int port);

    // The longest a received byte waits in the driver while bytes keep
    // coming and no judge of silence watches: well below a frame, as a USB
    // serial bridge's own latency is.
    static constexpr int kReadRestMs = 10;

protected:
    void openDevice(int port, const LineSettings &settings) override;
    void closeDevice() override;
    bool applyToDevice(const LineSettings &settings) override;
    void writeBytes(const QByteArray &bytes) override;
    void pullFromDriver(int waitMs) override;
    void takeFromDriver() override;
    void arrivalWatchChanged() override;

private:
    bool configure(const LineSettings &settings);
    void onReadyRead();
    // Whether a busy line may rest in the driver now.
    bool mayRest() const;
    void drain();
    // Reads what the driver holds into the device's buffer (without waiting)
    // and takes it.
    QByteArray readDriver();
    // Stops watching the device for bytes until the rest timer ends.
    void restReading();
    // The rest timer ended: takes and handles what came meanwhile, or
    // watches the device again when nothing did.
    void resumeReading();
    QSocketNotifier *readNotifier();
    void onError(QSerialPort::SerialPortError error);
    void finishLoss();

    QSerialPort m_device;
    LineSettings m_applied;
    // Set while a polled read or the end of a rest waits in
    // waitForReadyRead, which emits readyRead itself: the caller reads the
    // bytes after the wait.
    bool m_pulling = false;
    // The device reported that it went away; it is closed outside Qt's own
    // read and write code.
    bool m_lost = false;
    bool m_closing = false;
    // The device's own read notifier (found once per opening) and the timer
    // that turns it back on.
    QPointer<QSocketNotifier> m_readNotifier;
    QTimer m_readRest;
    // Tells a queued close that belongs to an earlier opening to do nothing.
    unsigned m_generation = 0;
};

} // namespace corvina
