#include "platform/qt_serial_port.h"

#include "platform/platform_error.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QSocketNotifier>

namespace corvina {

namespace {

// Write bound per chunk: the caller busy-loops after Output and must not hang
// on a line whose far end does not read.
constexpr int kWriteWaitMs = 1000;

QSerialPort::Parity toParity(char parity) {
    switch (parity) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits toStopBits(double stopBits) {
    if (stopBits == 2)
        return QSerialPort::TwoStop;
    if (stopBits == 1.5)
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::OneStop;
}

} // namespace

QtSerialPort::QtSerialPort(QObject *parent) : SerialPort(parent) {
    connect(&m_device, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    connect(&m_device, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
    m_readRest.setSingleShot(true);
    m_readRest.setInterval(kReadRestMs);
    connect(&m_readRest, &QTimer::timeout, this, &QtSerialPort::resumeReading);
}

QtSerialPort::~QtSerialPort() {
    ++m_generation;
    m_closing = true;
    if (m_device.isOpen())
        m_device.close();
}

QString QtSerialPort::deviceName(int port) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    const QString configured =
        qEnvironmentVariable(qPrintable(QStringLiteral("CORVINA_COM%1").arg(port)));
    if (!configured.isEmpty())
        return configured;
    return QStringLiteral("/dev/ttyUSB%1").arg(port - 1);
#endif
}

void QtSerialPort::openDevice(int port, const LineSettings &settings) {
    const QString name = deviceName(port);
#ifndef Q_OS_WIN
    if (!QFileInfo::exists(name))
        throw PlatformError(err::InvalidPortNumber);
#endif
    ++m_generation;
    m_lost = false;
    m_readRest.stop();
    m_readNotifier = nullptr;
    m_device.setPortName(name);
    if (!m_device.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_device.error();
        m_device.clearError();
        if (error == QSerialPort::PermissionError) {
            // Qt reports a port in use and a port we may not open alike.
            const QFileInfo info(name);
            if (info.isReadable() && info.isWritable())
                throw PlatformError(err::PortAlreadyOpen);
            throw PlatformError(err::PathFileAccess);
        }
        throw PlatformError(err::InvalidPortNumber);
    }
    if (!configure(settings)) {
        m_device.close();
        m_device.clearError();
        throw PlatformError(err::CouldNotSetCommState);
    }
    m_applied = settings;
}

void QtSerialPort::closeDevice() {
    // Closing a vanished device reports errors of its own; they are no loss.
    m_closing = true;
    if (m_device.isOpen())
        m_device.close();
    m_closing = false;
    m_device.clearError();
    m_lost = false;
    m_readRest.stop();
    m_readNotifier = nullptr;
    ++m_generation;
}

bool QtSerialPort::configure(const LineSettings &settings) {
    return m_device.setBaudRate(settings.baud) &&
           m_device.setDataBits(QSerialPort::DataBits(settings.dataBits)) &&
           m_device.setParity(toParity(settings.parity)) &&
           m_device.setStopBits(toStopBits(settings.stopBits)) &&
           m_device.setFlowControl(QSerialPort::NoFlowControl);
}

bool QtSerialPort::applyToDevice(const LineSettings &settings) {
    if (configure(settings)) {
        m_applied = settings;
        return true;
    }
    // Part of the new settings may have been taken: put the old ones back.
    configure(m_applied);
    m_device.clearError();
    return false;
}

void QtSerialPort::writeBytes(const QByteArray &bytes) {
    if (!m_device.isOpen())
        throw PlatformError(err::DeviceNotOpen);
    m_device.write(bytes);
    // Bytes that arrive meanwhile are only queued (readyRead -> deliver), so
    // no receive event runs inside the write.
    while (m_device.isOpen() && !m_lost && m_device.bytesToWrite() > 0)
        if (!m_device.waitForBytesWritten(kWriteWaitMs))
            break;
    if (m_lost)
        finishLoss();
}

void QtSerialPort::pullFromDriver(int waitMs) {
    if (!m_device.isOpen() || m_lost)
        return;
    if (m_device.bytesAvailable() == 0) {
        m_pulling = true;
        m_device.waitForReadyRead(waitMs);
        m_pulling = false;
    }
    if (m_lost) {
        finishLoss();
        return;
    }
    drain();
}

void QtSerialPort::takeFromDriver() {
    if (!m_device.isOpen() || m_lost)
        return;
    m_pulling = true;
    const QByteArray bytes = readDriver();
    m_pulling = false;
    if (m_lost) {
        finishLoss();
        return;
    }
    deliver(bytes);
    // Reading turned the device's notifier on again: a rest goes on to its
    // end, which then takes what came after this. (No rest runs while
    // arrivals are watched.)
    if (m_readRest.isActive())
        if (QSocketNotifier *notifier = readNotifier())
            notifier->setEnabled(false);
}

QByteArray QtSerialPort::readDriver() {
    if (m_device.bytesAvailable() == 0)
        m_device.waitForReadyRead(0);
    return m_device.readAll();
}

void QtSerialPort::onReadyRead() {
    // A polled read or the end of a rest reads the bytes itself.
    if (m_pulling || !m_device.isOpen())
        return;
    drain();
    restReading();
}

bool QtSerialPort::mayRest() const {
    // A byte resting in the driver would be dated late while a judge of
    // silence watches.
    return !arrivalsWatched();
}

void QtSerialPort::arrivalWatchChanged() {
    // From now on every arrival is read as it comes; a rest ends now, and
    // what rested in the driver is read at the next turn of the event loop.
    if (mayRest() || !m_device.isOpen() || m_lost)
        return;
    m_readRest.stop();
    if (QSocketNotifier *notifier = readNotifier())
        notifier->setEnabled(true);
}

void QtSerialPort::drain() {
    if (!m_device.isOpen())
        return;
    deliver(m_device.readAll());
}

QSocketNotifier *QtSerialPort::readNotifier() {
    if (!m_readNotifier) {
        const auto notifiers = m_device.findChildren<QSocketNotifier *>(Qt::FindDirectChildrenOnly);
        for (QSocketNotifier *notifier : notifiers)
            if (notifier->type() == QSocketNotifier::Read)
                m_readNotifier = notifier;
    }
    return m_readNotifier;
}

void QtSerialPort::restReading() {
    // QSerialPort reads everything the driver holds whenever its notifier
    // fires, so on a busy line it hands over a few bytes at a time, each
    // time a wake-up of the program and a receive pass. Resting the notifier
    // lets the bytes collect in the driver. (Reading from QSerialPort turns
    // the notifier on again, so it is turned off after every read.)
    // Without the notifier (another QSerialPort), or while a judge of
    // silence watches (mayRest), every chunk is read as it comes.
    if (!m_device.isOpen() || m_lost)
        return;
    if (QSocketNotifier *notifier = readNotifier()) {
        const bool rest = mayRest();
        notifier->setEnabled(!rest);
        if (rest)
            m_readRest.start();
    }
}

void QtSerialPort::resumeReading() {
    if (!m_device.isOpen() || m_lost)
        return;
    // What came during the rest is read and handled now, from the timer: a
    // turn of the event loop, so the receive pass may run here, and a busy
    // line costs one wake-up per rest. A quiet line is watched again.
    m_pulling = true;
    const QByteArray bytes = readDriver();
    m_pulling = false;
    if (m_lost) {
        finishLoss();
        return;
    }
    if (!bytes.isEmpty()) {
        restReading();
        deliverAndReceive(bytes);
        return;
    }
    if (QSocketNotifier *notifier = readNotifier())
        notifier->setEnabled(true);
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    // An unplugged bridge reports ResourceError, or (Qt 6.4 with some
    // drivers, and a pseudo-terminal whose far end closed) a ReadError on
    // every later notification. Close at the first one, but not from inside
    // Qt's read code that raised it: a queued call does it, or the read or
    // write that is waiting on the device.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (m_lost || m_closing || !m_device.isOpen())
        return;
    m_lost = true;
    const unsigned generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_generation)
                finishLoss();
        },
        Qt::QueuedConnection);
}

void QtSerialPort::finishLoss() {
    if (!m_lost)
        return;
    if (PortOpen())
        loseDevice(); // calls closeDevice()
    else
        closeDevice();
}

} // namespace corvina
