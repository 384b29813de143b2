#include "platform/platform_error.h"
#include "platform/qt_serial_port.h"
#include "support/error_of.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace corvina;
using corvina::test::errorOf;

namespace {

// The far end of the line: a pseudo-terminal whose slave is handed to the
// port through CORVINA_COM<n>.
class Pty {
public:
    explicit Pty(int port) : m_env(QByteArray("CORVINA_COM") + QByteArray::number(port)) {
        char name[256] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            qputenv(m_env.constData(), name);
    }
    ~Pty() {
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
        qunsetenv(m_env.constData());
    }
    bool isValid() const { return m_master >= 0; }

    void write(const QByteArray &bytes) {
        QCOMPARE(::write(m_master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }
    // Reads until `count` bytes arrived or the time is up.
    QByteArray read(qsizetype count, int timeoutMs = 2000) {
        QByteArray got;
        QElapsedTimer timer;
        timer.start();
        while (got.size() < count && timer.elapsed() < timeoutMs) {
            pollfd fd{m_master, POLLIN, 0};
            if (::poll(&fd, 1, 50) > 0 && (fd.revents & POLLIN)) {
                char buffer[4096];
                const ssize_t n = ::read(m_master, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, n);
            }
        }
        return got;
    }
    // Waits until the port's side can read what was written.
    bool waitReadable(int timeoutMs = 2000) const {
        pollfd fd{m_slave, POLLIN, 0};
        return ::poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLIN);
    }
    termios attributes() const {
        termios t{};
        ::tcgetattr(m_slave, &t);
        return t;
    }
    void closeMaster() {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    QByteArray m_env;
    int m_master = -1;
    int m_slave = -1;
};

// The register panels' read loop: no event processing in between. Returns
// the answer and how long it took.
std::pair<QString, qint64> polledAnswer(SerialPort &port, qsizetype length) {
    QString answer;
    QElapsedTimer timer;
    timer.start();
    while (answer.size() < length && timer.elapsed() < 20000)
        answer += port.Input();
    return {answer, timer.elapsed()};
}

int openError(SerialPort &port) {
    return errorOf([&port] { port.setPortOpen(true); });
}

// Opens the port on COM3, the pseudo-terminal's; false without one.
bool openOnPty(const Pty &pty, QtSerialPort &port) {
    if (!pty.isValid())
        return false;
    port.setCommPort(3);
    port.setPortOpen(true);
    return true;
}

} // namespace

class TestQtSerial : public QObject {
    Q_OBJECT
private slots:
    void missingDeviceIsInvalidPort();
    void portInUseIsAlreadyOpen();
    void appliesLineSettings();
    void outputArrivesExactly();
    void oneReceiveEventPerByteInOrder();
    void polledReadsRaiseNoEvents();
    void busyLineWhileReadingRests();
    void receiveNowTakesWhatRests();
    void vanishedDeviceClosesPort();
    void vanishedDeviceDuringPolledRead();
};

void TestQtSerial::missingDeviceIsInvalidPort() {
    qputenv("CORVINA_COM5", "/nonexistent/corvina-tty");
    QtSerialPort port;
    port.setCommPort(5);
    QCOMPARE(openError(port), err::InvalidPortNumber);
    QVERIFY(!port.PortOpen());
    qunsetenv("CORVINA_COM5");
    QCOMPARE(QtSerialPort::deviceName(5), QString("/dev/ttyUSB4"));
}

void TestQtSerial::portInUseIsAlreadyOpen() {
    Pty pty(3);
    QVERIFY(pty.isValid());
    QtSerialPort first, second;
    first.setCommPort(3);
    second.setCommPort(3);
    first.setPortOpen(true);
    QCOMPARE(openError(second), err::PortAlreadyOpen);
    first.setPortOpen(false);
    QCOMPARE(openError(second), 0);
}

void TestQtSerial::appliesLineSettings() {
    Pty pty(3);
    QVERIFY(pty.isValid());
    QtSerialPort port;
    port.setCommPort(3);
    QVERIFY(port.setSettings("115200,N,8,1"));
    port.setPortOpen(true);
    termios t = pty.attributes();
    QCOMPARE(cfgetospeed(&t), speed_t(B115200));
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QVERIFY(!(t.c_cflag & (PARENB | CSTOPB | CRTSCTS)));
    QVERIFY(!(t.c_iflag & (IXON | IXOFF)));

    // New settings reach the open device at once.
    QVERIFY(port.setSettings("4800,N,8,2"));
    t = pty.attributes();
    QCOMPARE(cfgetospeed(&t), speed_t(B4800));
    QVERIFY(t.c_cflag & CSTOPB);

    // A pseudo-terminal takes only 8 data bits without parity: a refused text
    // leaves the device and the settings as they were, baud rate included.
    QVERIFY(!port.setSettings("9600,E,7,1"));
    QCOMPARE(port.Settings(), QString("4800,N,8,2"));
    t = pty.attributes();
    QCOMPARE(cfgetospeed(&t), speed_t(B4800));
    QVERIFY(t.c_cflag & CSTOPB);
}

void TestQtSerial::outputArrivesExactly() {
    Pty pty(3);
    QtSerialPort port;
    QVERIFY(openOnPty(pty, port));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    port.Output(QString::fromLatin1(all));
    port.Output("SW8017\r\n");
    QCOMPARE(pty.read(all.size() + 8), all + "SW8017\r\n");
}

void TestQtSerial::oneReceiveEventPerByteInOrder() {
    Pty pty(3);
    QtSerialPort port;
    QVERIFY(openOnPty(pty, port));
    QString received;
    int events = 0;
    connect(&port, &SerialPort::OnComm, this, [&](int event) {
        QCOMPARE(event, int(SerialPort::comEvReceive));
        ++events;
        received += port.Input();
    });
    const QByteArray sent("\n\r\nOK\n\r>\xff");
    pty.write(sent);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), sent.size(), 20000);
    QCOMPARE(received, QString::fromLatin1(sent));
    QTest::qWait(50);
    QCOMPARE(events, sent.size());
}

void TestQtSerial::polledReadsRaiseNoEvents() {
    Pty pty(3);
    QtSerialPort port;
    QVERIFY(openOnPty(pty, port));
    QSignalSpy events(&port, &SerialPort::OnComm);
    port.InputLen = 1;

    pty.write("0028\r\n");
    QCOMPARE(polledAnswer(port, 6).first, QString("0028\r\n"));

    QTest::qWait(100);
    QCOMPARE(events.count(), 0);
    QCOMPARE(port.InBufferCount(), 0);
}

// After each delivery the port leaves bytes in the driver for a moment: what
// comes meanwhile still arrives whole and in order, a polled read still gets
// its answer at once, and a device that goes away is still noticed.
void TestQtSerial::busyLineWhileReadingRests() {
    Pty pty(3);
    QtSerialPort port;
    QVERIFY(openOnPty(pty, port));
    QSignalSpy lost(&port, &SerialPort::deviceLost);
    QString received;
    connect(&port, &SerialPort::OnComm, this, [&] { received += port.Input(); });

    QByteArray sent;
    for (int i = 0; i < 30; ++i) {
        const QByteArray chunk = QByteArray::number(i) + ',';
        pty.write(chunk);
        sent += chunk;
        QTest::qWait(i % 3);
    }
    QTRY_COMPARE_WITH_TIMEOUT(received, QString::fromLatin1(sent), 20000);

    pty.write("x");
    QTRY_COMPARE_WITH_TIMEOUT(received.right(1), QString("x"), 20000);
    pty.write("0028\r\n");
    const auto [answer, ms] = polledAnswer(port, 6);
    QCOMPARE(answer, QString("0028\r\n"));
    QVERIFY(ms < 5000);

    pty.write("y");
    QTRY_COMPARE_WITH_TIMEOUT(received.right(1), QString("y"), 20000);
    pty.closeMaster();
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 20000);
    QVERIFY(!port.PortOpen());
}

// What rests in the driver is handled within receiveNow(), and the rest goes
// on undisturbed: what comes after it still arrives.
void TestQtSerial::receiveNowTakesWhatRests() {
    Pty pty(3);
    QtSerialPort port;
    QVERIFY(openOnPty(pty, port));
    QString received;
    connect(&port, &SerialPort::OnComm, this, [&] { received += port.Input(); });

    pty.write("a");
    QVERIFY(QTest::qWaitFor([&] { return !received.isEmpty(); }, 20000));
    // The port rests from that delivery now (on a busy machine it may be
    // over): "bc" waits in the driver either way until it is taken.
    pty.write("bc");
    QVERIFY(pty.waitReadable());
    port.receiveNow();
    QCOMPARE(received, QString("abc"));
    QCOMPARE(port.InBufferCount(), 0);

    pty.write("d");
    QTRY_COMPARE_WITH_TIMEOUT(received, QString("abcd"), 20000);
}

void TestQtSerial::vanishedDeviceClosesPort() {
    Pty pty(3);
    QtSerialPort port;
    QVERIFY(openOnPty(pty, port));
    QSignalSpy lost(&port, &SerialPort::deviceLost);

    pty.closeMaster(); // the bridge is unplugged
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 20000);
    QVERIFY(!port.PortOpen());
    QTest::qWait(50);
    QCOMPARE(lost.count(), 1);

    QCOMPARE(errorOf([&port] { port.Output("x"); }), err::DeviceNotOpen);
}

void TestQtSerial::vanishedDeviceDuringPolledRead() {
    Pty pty(3);
    QtSerialPort port;
    QVERIFY(openOnPty(pty, port));
    QSignalSpy lost(&port, &SerialPort::deviceLost);

    pty.closeMaster();
    // A read loop that processes no events still sees the port close.
    int error = 0;
    QElapsedTimer timer;
    timer.start();
    while (error == 0 && timer.elapsed() < 20000)
        error = errorOf([&port] { port.Input(); });
    QCOMPARE(error, err::DeviceNotOpen);
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(lost.count(), 1);
    QTest::qWait(50);
    QCOMPARE(lost.count(), 1);
}

QTEST_GUILESS_MAIN(TestQtSerial)
#include "tst_qt_serial.moc"
