#include "platform/qt_serial_port.h"

#include "platform/platform_error.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#endif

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

// Notes when bytes arrive at a device that nobody reads for a while: a thread
// of its own waits for each arrival (edge-triggered, so bytes left unread wake
// it once) and notes the time and how many bytes the driver then held. On a
// busy line it wakes for every arrival, but reads nothing and wakes nobody.
// Where the platform has no such wait, create() gives none.
class ArrivalClock {
public:
    using SteadyTime = SerialPort::SteadyTime;

    static std::unique_ptr<ArrivalClock> create();
    ~ArrivalClock();
    ArrivalClock(const ArrivalClock &) = delete;
    ArrivalClock &operator=(const ArrivalClock &) = delete;

    // Watches this device (an open file descriptor), or stops watching it.
    bool watch(int fd);
    void unwatch();
    // The driver was just read: what was noted is spent.
    void forget();
    // When the last of the `held` bytes the driver holds arrived, when the
    // last arrival noted accounts for exactly them.
    std::optional<SteadyTime> lastOf(int held) const;

private:
    ArrivalClock() = default;
#ifdef Q_OS_LINUX
    void run();

    int m_epoll = -1;
    int m_wake = -1;
    int m_fd = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    int m_held = -1;
    SteadyTime m_at{};
#endif
};

#ifdef Q_OS_LINUX

std::unique_ptr<ArrivalClock> ArrivalClock::create() {
    std::unique_ptr<ArrivalClock> clock(new ArrivalClock);
    clock->m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    clock->m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.fd = clock->m_wake;
    if (clock->m_epoll < 0 || clock->m_wake < 0 ||
        ::epoll_ctl(clock->m_epoll, EPOLL_CTL_ADD, clock->m_wake, &wake) != 0)
        return nullptr;
    clock->m_thread = std::thread([raw = clock.get()] { raw->run(); });
    return clock;
}

ArrivalClock::~ArrivalClock() {
    unwatch();
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    if (m_wake >= 0)
        ::close(m_wake);
    if (m_epoll >= 0)
        ::close(m_epoll);
}

bool ArrivalClock::watch(int fd) {
    unwatch();
    epoll_event event{};
    event.events = EPOLLIN | EPOLLET;
    event.data.fd = fd;
    if (fd < 0 || ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0)
        return false;
    m_fd = fd;
    forget();
    return true;
}

void ArrivalClock::unwatch() {
    if (m_fd >= 0)
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_fd, nullptr);
    m_fd = -1;
    forget();
}

void ArrivalClock::forget() {
    const std::lock_guard lock(m_mutex);
    m_held = -1;
}

std::optional<ArrivalClock::SteadyTime> ArrivalClock::lastOf(int held) const {
    const std::lock_guard lock(m_mutex);
    if (held > 0 && m_held == held)
        return m_at;
    return std::nullopt;
}

void ArrivalClock::run() {
    for (;;) {
        epoll_event events[4];
        const int ready = ::epoll_wait(m_epoll, events, 4, -1);
        if (ready < 0 && errno != EINTR)
            return;
        for (int n = 0; n < ready; ++n) {
            if (events[n].data.fd == m_wake)
                return;
            // Counted before the time is read: the time is never before the
            // arrival of a byte the count includes.
            int held = 0;
            if (::ioctl(events[n].data.fd, FIONREAD, &held) != 0)
                continue;
            const SteadyTime now = std::chrono::steady_clock::now();
            const std::lock_guard lock(m_mutex);
            m_held = held;
            m_at = now;
        }
    }
}

#else

std::unique_ptr<ArrivalClock> ArrivalClock::create() {
    return nullptr;
}
ArrivalClock::~ArrivalClock() = default;
bool ArrivalClock::watch(int) {
    return false;
}
void ArrivalClock::unwatch() {}
void ArrivalClock::forget() {}
std::optional<ArrivalClock::SteadyTime> ArrivalClock::lastOf(int) const {
    return std::nullopt;
}

#endif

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
    m_arrivalClock.reset();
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
    if (arrivalsWatched())
        arrivalWatchChanged();
}

void QtSerialPort::closeDevice() {
    // Closing a vanished device reports errors of its own; they are no loss.
    m_closing = true;
    if (m_arrivalClock)
        m_arrivalClock->unwatch();
    m_clockWatching = false;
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
    std::optional<SteadyTime> arrived;
    const QByteArray bytes = takeDated(arrived);
    m_pulling = false;
    if (m_lost) {
        finishLoss();
        return;
    }
    deliver(bytes, arrived);
    // Reading turned the device's notifier on again: a rest goes on to its
    // end, which then takes what came after this.
    if (m_readRest.isActive() && mayRest())
        if (QSocketNotifier *notifier = readNotifier())
            notifier->setEnabled(false);
}

QByteArray QtSerialPort::takeDated(std::optional<SteadyTime> &arrived) {
    const int held = m_clockWatching ? driverHolds() : -1;
    if (m_device.bytesAvailable() == 0)
        m_device.waitForReadyRead(0);
    const QByteArray bytes = m_device.readAll();
    if (m_clockWatching) {
        // Dated by the clock only when it saw exactly what was read; else
        // now, which is never before the bytes came.
        if (!bytes.isEmpty() && bytes.size() == held)
            arrived = m_arrivalClock->lastOf(held);
        m_arrivalClock->forget();
    }
    return bytes;
}

int QtSerialPort::driverHolds() const {
#ifdef Q_OS_LINUX
    int held = 0;
    if (m_device.isOpen() && ::ioctl(int(m_device.handle()), FIONREAD, &held) == 0)
        return held;
#endif
    return -1;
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
    // silence waits, unless the clock dates it.
    return !arrivalsWatched() || m_clockWatching;
}

void QtSerialPort::arrivalWatchChanged() {
    if (!arrivalsWatched()) {
        if (m_arrivalClock)
            m_arrivalClock->unwatch();
        m_clockWatching = false;
        return;
    }
    if (!m_device.isOpen() || m_lost || m_clockWatching)
        return;
    // The clock dates what arrives while the port rests; without one, the
    // port stops resting: what rests in the driver is taken now, and every
    // later byte as it comes.
    if (!m_arrivalClock)
        m_arrivalClock = ArrivalClock::create();
    m_clockWatching = m_arrivalClock && m_arrivalClock->watch(int(m_device.handle()));
    if (!mayRest())
        if (QSocketNotifier *notifier = readNotifier())
            notifier->setEnabled(true);
}

void QtSerialPort::drain() {
    if (!m_device.isOpen())
        return;
    deliver(m_device.readAll());
    if (m_clockWatching)
        m_arrivalClock->forget();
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
    // Without the notifier (another QSerialPort), or while arrivals must be
    // read as they come (mayRest), every chunk is read as it comes.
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
    std::optional<SteadyTime> arrived;
    const QByteArray bytes = takeDated(arrived);
    m_pulling = false;
    if (m_lost) {
        finishLoss();
        return;
    }
    if (!bytes.isEmpty()) {
        restReading();
        deliverAndReceive(bytes, arrived);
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
