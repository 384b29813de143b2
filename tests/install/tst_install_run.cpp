/*
 * Runs the built installer as a separate process on Qt's VNC platform plugin and drives it with
 * real pointer clicks over the remote-framebuffer protocol. A temporary folder is made the
 * program's working directory and holds shell scripts named like two of the installers; each
 * script appends its argument count to a file next to it, so the test can see which ones ran and
 * with how many arguments. screenPoint turns a control's twip rectangle into a screen point,
 * assuming the window is centred. PointerClient connects, does the RFB 3.3 handshake and sends
 * press and release events. freePort chooses the VNC port, and a scope guard kills the program if
 * a check fails early.
 */
#include "install/form1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

using install::twipsToPixels;

namespace {

// The screen the launcher runs on: Qt's VNC platform, whose pointer events
// are real mouse input for the program.
constexpr int kScreenWidth = 1200;
// Both sizes also go into QT_QPA_PLATFORM, so the screen the program gets matches the one
// screenPoint calculates with.
constexpr int kScreenHeight = 800;

// The centre of a control given in twips, on the screen, with the window at
// the screen's centre.
QPoint screenPoint(int left, int top, int width, int height) {
    // Half of the spare width and height, in integer division, gives the window's top-left corner;
    // control.center() then adds the centre of the control inside the window.
    const QPoint window((kScreenWidth - twipsToPixels(11700)) / 2,
                        (kScreenHeight - twipsToPixels(5580)) / 2);
    const QRect control(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    return window + control.center();
}

// A minimal remote-framebuffer client on a loopback socket: the handshake,
// then pointer clicks.
class PointerClient {
public:
    // Closes the socket only if connect left one open; -1 means there is none.
    ~PointerClient() {
        if (m_socket >= 0)
            ::close(m_socket);
    }

    // Retries every 100 ms until timeoutMs has passed, because the program needs time before it
    // listens; each try makes a new socket and closes the failed one. The first accepted
    // connection returns whatever the handshake returns.
    bool connect(quint16 port, int timeoutMs) {
        QElapsedTimer timer;
        timer.start();
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        while (timer.elapsed() < timeoutMs) {
            m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
            if (m_socket >= 0 &&
                ::connect(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
                return handshake();
            if (m_socket >= 0)
                ::close(m_socket);
            m_socket = -1;
            QTest::qWait(100);
        }
        return false;
    }

    void click(QPoint at) {
        // Three events at the same position: a move with no button held, a press of button 1 and a
        // release, so the program sees a hover and then a complete left click.
        for (const quint8 buttons : {0, 1, 0}) {
            // Type 5 is the RFB PointerEvent: a type byte, a button-mask byte, then x and y as
            // 16-bit big-endian values, six bytes in all.
            char event[6] = {5, char(buttons)}; // a pointer event
            qToBigEndian<quint16>(quint16(at.x()), event + 2);
            qToBigEndian<quint16>(quint16(at.y()), event + 4);
            write(QByteArray(event, sizeof event));
            // The pause gives the program time to handle each event before the next one arrives.
            QTest::qWait(50);
        }
    }

private:
    // Loops because send may take only part of the buffer; an error or a closed peer ends the loop
    // silently. MSG_NOSIGNAL stops a closed socket from raising SIGPIPE and killing the test.
    void write(const QByteArray &bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::send(m_socket, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            done += n;
        }
    }

    // Collects up to count bytes and stops early if 3 seconds pass without data or the peer
    // closes; callers check the size they get back. Each recv asks for no more than is still
    // missing, so it never consumes bytes that belong to the next message.
    QByteArray read(qsizetype count) {
        QByteArray data;
        while (data.size() < count) {
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 3000) <= 0)
                break;
            char buffer[256];
            const ssize_t n =
                ::recv(m_socket, buffer, std::min<qsizetype>(count - data.size(), 256), 0);
            if (n <= 0)
                break;
            data.append(buffer, n);
        }
        return data;
    }

    // RFB 3.3 sequence: the server's 12-byte version, our version reply, a 4-byte security type
    // chosen by the server, the one-byte ClientInit, then the 24-byte ServerInit, whose last four
    // bytes give the length of the desktop name that follows.
    bool handshake() {
        const QByteArray version = read(12);
        if (!version.startsWith("RFB "))
            return false;
        write("RFB 003.003\n");
        const QByteArray security = read(4);
        if (security.size() != 4 || qFromBigEndian<quint32>(security.constData()) != 1)
            return false;           // 1: no authentication
        write(QByteArray(1, '\1')); // a shared session
        const QByteArray init = read(24);
        if (init.size() != 24)
            return false;
        // The name is read and thrown away so the socket is left at a message boundary.
        read(qFromBigEndian<quint32>(init.constData() + 20)); // the desktop's name
        return true;
    }

    int m_socket = -1;
};

// A port that nothing listens on at the moment.
quint16 freePort() {
    // Binding to port 0 makes the system choose an unused port, which getsockname then reports;
    // the probe socket is closed before returning, and a result of 0 means no port was found.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

// A stand-in installer: appends its argument count to "<its path>.started".
bool writeStandIn(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The script writes $#, its argument count, with >> to its own path plus .started, so a second
    // run would add a second line to the file.
    file.write("#!/bin/sh\necho \"$#\" >> \"$0.started\"\n");
    file.close();
    // The program runs the script directly, so the owner needs read, write and execute permission.
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    // A missing or unreadable file reads as empty, which makes the comparisons fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Polls every 20 ms while keeping events flowing, until the file exists or timeoutMs has passed.
bool waitForFile(const QString &path, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

class TstInstallRun : public QObject {
    Q_OBJECT

private slots:
    // The real executable, started in a folder that holds stand-ins for two
    // installers: clicks start them by path from that folder, without
    // arguments, once per button; EXIT ends the program.
    void startsInstallersFromTheCurrentFolder() {
#ifndef Q_OS_UNIX
        QSKIP("The stand-in installers are shell scripts.");
#endif
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString setup = folder.filePath("setup.exe");
        const QString win7 = folder.filePath("CP210x_VCP_Win7.exe");
        QVERIFY(writeStandIn(setup));
        QVERIFY(writeStandIn(win7));

        const quint16 port = freePort();
        QVERIFY(port != 0);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(
            "QT_QPA_PLATFORM",
            QString("vnc:size=%1x%2:port=%3").arg(kScreenWidth).arg(kScreenHeight).arg(port));
        program.setProcessEnvironment(environment);
        // This working directory becomes the program's current folder, which is where the scripts
        // are.
        program.setWorkingDirectory(folder.path());
        // The program's stderr goes to the test's own log.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(INSTALL_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        // Kills the program if any check returns early, so no process is left running; after a
        // normal EXIT it has already stopped.
        auto stop = qScopeGuard([&program] {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished();
            }
        });

        PointerClient pointer;
        QVERIFY(pointer.connect(port, 10000));
        QTest::qWait(300); // the window is shown

        pointer.click(screenPoint(360, 1560, 3735, 1380)); // Install Corvina
        QVERIFY(waitForFile(setup + ".started"));
        // 0 followed by a newline: the script ran once and received no arguments.
        QCOMPARE(readAll(setup + ".started"), QByteArray("0\n"));

        // The now disabled button must run nothing. The setup file is checked only after the Win 7
        // file appears, which gives this click time to be handled first.
        pointer.click(screenPoint(360, 1560, 3735, 1380));  // disabled now
        pointer.click(screenPoint(7560, 3120, 3735, 1380)); // Win 7 drivers
        QVERIFY(waitForFile(win7 + ".started"));
        QCOMPARE(readAll(win7 + ".started"), QByteArray("0\n"));
        QCOMPARE(readAll(setup + ".started"), QByteArray("0\n"));

        QCOMPARE(program.state(), QProcess::Running);
        pointer.click(screenPoint(5400, 4920, 1095, 480)); // EXIT
        // The program may already have exited by the time of this check.
        QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(5000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(TstInstallRun)
#include "tst_install_run.moc"
