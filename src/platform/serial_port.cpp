#include "platform/serial_port.h"

#include "platform/platform_error.h"

#include <QMetaObject>
#include <QStringList>

#include <array>

namespace corvina {

namespace {

constexpr std::array kStandardRates{110,    300,    600,    1200,   2400,  4800,  9600,
                                    14400,  19200,  28800,  38400,  56000, 57600, 115200,
                                    128000, 230400, 256000, 460800, 921600};

// Sets a flag for the length of a scope, also when a failure leaves it.
class ScopedFlag {
public:
    explicit ScopedFlag(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = m_before; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &m_flag;
    bool m_before;
};

// One character as a string, shared: the receive handler takes a character
// per event, and a new string for each would be an allocation per byte.
const QString &characterText(char byte) {
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> out;
        for (int b = 0; b < 256; ++b)
            out[size_t(b)] = QString(QChar(char16_t(b)));
        return out;
    }();
    return table[uchar(byte)];
}

} // namespace

SerialPort::SerialPort(QObject *parent) : QObject(parent) {
    parseSettings(m_settings, m_line);
}

SerialPort::~SerialPort() = default;

void SerialPort::setCommPort(int port) {
    if (m_open)
        throw PlatformError(err::PortAlreadyOpen);
    if (port < 1 || port > 16)
        throw PlatformError(err::InvalidPortNumber);
    m_port = port;
}

bool SerialPort::parseSettings(const QString &text, LineSettings &out) {
    const QStringList parts = text.split(',');
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok ||
        std::find(kStandardRates.begin(), kStandardRates.end(), baud) == kStandardRates.end())
        return false;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity.size() != 1 || !QString("NEOMS").contains(parity))
        return false;
    const int dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || dataBits < 5 || dataBits > 8)
        return false;
    const QString stop = parts[3].trimmed();
    if (stop != "1" && stop != "1.5" && stop != "2")
        return false;
    out = LineSettings{baud, parity[0].toLatin1(), dataBits, stop.toDouble()};
    return true;
}

bool SerialPort::setSettings(const QString &text) {
    LineSettings line;
    if (!parseSettings(text, line))
        return false;
    if (m_open && !applyToDevice(line))
        return false;
    m_settings = text;
    m_line = line;
    m_baud = line.baud;
    return true;
}

void SerialPort::setPortOpen(bool open) {
    if (open == m_open) {
        if (open)
            throw PlatformError(err::PortAlreadyOpen);
        return;
    }
    if (open) {
        openDevice(m_port, m_line);
        m_open = true;
    } else {
        m_open = false;
        closeDevice();
        discardQueue();
    }
}

void SerialPort::Output(const QString &text) {
    if (!m_open)
        throw PlatformError(err::DeviceNotOpen);
    const ScopedFlag writing(m_inDeviceCall);
    writeBytes(text.toLatin1());
}

QString SerialPort::Input() {
    if (!m_open)
        throw PlatformError(err::DeviceNotOpen);
    if (InBufferCount() == 0) {
        const ScopedFlag pulling(m_inDeviceCall);
        pullFromDriver(1);
    }
    const qsizetype available = m_queue.size() - m_head;
    const qsizetype take = InputLen <= 0 ? available : std::min<qsizetype>(InputLen, available);
    const QString text = take == 1 ? characterText(m_queue.at(m_head))
                                   : QString::fromLatin1(m_queue.constData() + m_head, take);
    m_head += take;
    m_taken += take;
    // The batch of the last character taken; the batches before it are done.
    if (take > 0) {
        while (m_batches.size() > 1 && m_batches.front().end < m_head)
            m_batches.pop_front();
        m_lastInputRead = m_batches.front().readAt;
    }
    if (m_head == m_queue.size()) {
        discardQueue();
    } else if (m_head > 65536 && m_head * 2 > m_queue.size()) {
        m_queue.remove(0, m_head);
        for (Batch &batch : m_batches)
            batch.end -= m_head;
        m_head = 0;
    }
    return text;
}

void SerialPort::discardQueue() {
    m_queue.clear();
    m_head = 0;
    m_batches.clear();
}

void SerialPort::watchArrivals(bool on) {
    const bool before = arrivalsWatched();
    m_arrivalWatchers = std::max(0, m_arrivalWatchers + (on ? 1 : -1));
    if (arrivalsWatched() != before)
        arrivalWatchChanged();
}

void SerialPort::receiveNow() {
    if (!m_open || m_inPass || m_inDeviceCall)
        return;
    {
        const ScopedFlag taking(m_inDeviceCall);
        takeFromDriver();
    }
    if (m_open && InBufferCount() > 0)
        receivePass();
}

void SerialPort::queueBatch(const QByteArray &bytes) {
    m_queue.append(bytes);
    m_batches.push_back({m_queue.size(), std::chrono::steady_clock::now()});
}

void SerialPort::deliver(const QByteArray &bytes) {
    if (bytes.isEmpty())
        return;
    queueBatch(bytes);
    schedulePass();
}

void SerialPort::deliverAndReceive(const QByteArray &bytes) {
    if (bytes.isEmpty())
        return;
    queueBatch(bytes);
    receivePass();
}

void SerialPort::raiseLineEvent(int code) {
    QMetaObject::invokeMethod(
        this, [this, code] { emit OnComm(code); }, Qt::QueuedConnection);
}

void SerialPort::loseDevice() {
    if (!m_open)
        return;
    m_open = false;
    closeDevice();
    discardQueue();
    emit deviceLost();
}

void SerialPort::schedulePass() {
    if (m_passScheduled)
        return;
    m_passScheduled = true;
    // A pass that ran directly in between takes the place of the queued one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_passScheduled)
                receivePass();
        },
        Qt::QueuedConnection);
}

void SerialPort::receivePass() {
    m_passScheduled = false;
    // A pass started from inside a handler of this pass (a wait that processes
    // events) leaves the bytes to the pass that is already running.
    if (m_inPass)
        return;
    bool progressed = true;
    {
        // A handler's failure that escapes must not leave receiving blocked.
        const ScopedFlag passing(m_inPass);
        qsizetype budget = InBufferCount();
        while (budget-- > 0 && m_open && InBufferCount() > 0 && progressed) {
            const qint64 takenBefore = m_taken;
            emit OnComm(comEvReceive);
            progressed = m_taken > takenBefore;
        }
    }
    // Bytes that came in meanwhile get a pass of their own, after the events
    // that are waiting now; a queue nobody reads waits for new bytes.
    if (m_open && InBufferCount() > 0 && progressed)
        schedulePass();
}

} // namespace corvina
