#include "support/e2e_fixture.h"

#include "platform/platform.h"
#include "platform/platform_error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace corvina::test {

namespace {

std::unique_ptr<SerialPort> realSerialPort() {
    return std::move(qtPlatform().serial);
}

} // namespace

E2eFixture::E2eFixture(int port)
    : serialPort(realSerialPort()), CommPort(new ComboBox(&toolbar, "CommPort")),
      cmbComPortBaudRate(new ComboBox(&toolbar, "cmbComPortBaudRate")),
      CommStatus(new TextBox(&toolbar, "CommStatus")), host(state), m_port(port) {
    board.mapToPort(port);
    link = std::make_unique<SerialLink>(*serialPort, state, messages, clock);
    cmbComPortBaudRate->setText("115200");
    CommStatus->setText("No comm.");
    state.MSComm1 = serialPort.get();
    state.CommStatus = CommStatus;
    state.cmbComPortBaudRate = cmbComPortBaudRate;
    state.CommonDialog1 = &dialog;
    state.messages = &messages;
    state.clock = &clock;
    state.link = link.get();
    state.ops = &host;
    link->attach(CommPort, cmbComPortBaudRate, CommStatus);
    link->setUp();
}

E2eFixture::~E2eFixture() {
    if (serialPort && serialPort->PortOpen()) {
        try {
            serialPort->setPortOpen(false);
        } catch (const PlatformError &) {
        }
    }
}

bool E2eFixture::openPort() {
    try {
        if (serialPort->PortOpen())
            serialPort->setPortOpen(false);
        serialPort->setCommPort(m_port);
        serialPort->setPortOpen(true);
        return true;
    } catch (const PlatformError &) {
        return false;
    }
}

bool E2eFixture::waitUntil(const std::function<bool()> &done, int timeoutMs) {
    if (done())
        return true;
    // An event loop as the program's own: it sleeps in the system's wait and
    // wakes the moment the port, a timer or a posted event needs it, so the
    // program's reactions take no longer here than in use (processing events
    // and sleeping in turn would add the sleep to each of them). The
    // condition is checked every millisecond.
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    bool held = false;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        held = done();
        if (held || timer.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start(1);
    loop.exec();
    return held;
}

} // namespace corvina::test
