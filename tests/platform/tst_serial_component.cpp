// The serial component's queue and receive events, through its fake backend.
#include "platform/platform_error.h"
#include "support/error_of.h"
#include "support/fake_serial.h"

#include <QCoreApplication>
#include <QTest>

using namespace corvina;
using corvina::test::errorOf;
using corvina::test::FakeSerialPort;

// Each slot drives a FakeSerialPort directly. receive() delivers bytes and runs the receive pass
// before it returns, while receiveLater() leaves them to be handled later, here by
// QCoreApplication::processEvents() or receiveNow().
class TestSerialComponent : public QObject {
    Q_OBJECT
private slots:
    void oneEventPerByteInOrder();
    void eventThatFindsNothingIsHarmless();
    void laterBytesComeInALaterPass();
    void polledReadRaisesNoEvents();
    void receiveNowRunsThePassAtOnce();
    void settingsRefusedKeepPrevious_data();
    void settingsRefusedKeepPrevious();
    void closedPortRefusesWrites();
    void portNumberRules();
    void unplugClosesQuietly();
};

void TestSerialComponent::oneEventPerByteInOrder() {
    FakeSerialPort port;
    port.setPortOpen(true);
    QString seen;
    // Each OnComm carries comEvReceive and each Input() call takes one character, so the handler
    // rebuilds the text in order. The comparisons right after receive() show that the whole pass
    // ran inside that call.
    connect(&port, &SerialPort::OnComm, [&](int code) {
        QCOMPARE(code, int(SerialPort::comEvReceive));
        seen += port.Input();
    });
    port.receive("\n\rOK\n\r>");
    QCOMPARE(seen, QString("\n\rOK\n\r>"));
    QCOMPARE(port.InBufferCount(), 0);
}

void TestSerialComponent::eventThatFindsNothingIsHarmless() {
    FakeSerialPort port;
    port.setPortOpen(true);
    int events = 0;
    // A handler that does not read: the pass stops instead of spinning.
    connect(&port, &SerialPort::OnComm, [&](int) { ++events; });
    port.receive("abc");
    // Exactly one event was raised, and all three bytes are still buffered because nothing read
    // them.
    QCOMPARE(events, 1);
    QCOMPARE(port.InBufferCount(), 3);
    // Turning the event loop raises no second event for the bytes left over.
    QCoreApplication::processEvents();
    QCOMPARE(events, 1);
    // A later read still takes the bytes from the front, one at a time: the "a" of "abc".
    QCOMPARE(port.Input(), QString("a"));
}

void TestSerialComponent::laterBytesComeInALaterPass() {
    FakeSerialPort port;
    port.setPortOpen(true);
    QString seen;
    bool first = true;
    connect(&port, &SerialPort::OnComm, [&](int) {
        if (first) {
            first = false;
            port.receiveLater("XY"); // arrives while the first byte is handled
        }
        seen += port.Input();
    });
    port.receive("ab");
    // Bytes queued during a pass are not handled in it: only "ab" is seen when receive() returns,
    // and "XY" comes once the event loop runs.
    QCOMPARE(seen, QString("ab"));
    QCoreApplication::processEvents();
    QCOMPARE(seen, QString("abXY"));
}

void TestSerialComponent::polledReadRaisesNoEvents() {
    FakeSerialPort port;
    port.setPortOpen(true);
    int events = 0;
    connect(&port, &SerialPort::OnComm, [&](int) { ++events; });
    port.pollable = "0028\r\n";
    port.InputLen = 1;
    QString answer;
    // The loop stops at six characters or after 20 reads, so reads that return nothing cannot hang
    // the test.
    for (int i = 0; i < 20 && answer.size() < 6; ++i)
        answer += port.Input();
    QCOMPARE(answer, QString("0028\r\n"));
    QCoreApplication::processEvents();
    // Bytes fetched by polling raise no OnComm, even after the event loop runs.
    QCOMPARE(events, 0);
}

// What waits is handled within receiveNow(); called from a handler of the
// running pass it leaves the bytes to that pass, so no pass nests.
void TestSerialComponent::receiveNowRunsThePassAtOnce() {
    FakeSerialPort port;
    port.setPortOpen(true);
    QString seen;
    // depth counts handlers running at the same time; deepest records the most seen, which must
    // stay 1.
    int depth = 0;
    int deepest = 0;
    connect(&port, &SerialPort::OnComm, [&](int) {
        deepest = std::max(deepest, ++depth);
        seen += port.Input();
        port.receiveNow();
        --depth;
    });
    port.receiveLater("abc");
    port.receiveNow();
    QCOMPARE(seen, QString("abc"));
    QCOMPARE(deepest, 1);
    // Once the port is closed, receiveNow() delivers nothing and seen is unchanged.
    port.setPortOpen(false);
    port.receiveNow();
    QCOMPARE(seen, QString("abc"));
}

// Each row gives a full settings text and whether setSettings() accepts it. The refused rows are a
// speed of letters, an empty speed and 1152.
void TestSerialComponent::settingsRefusedKeepPrevious_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("4800") << "4800,N,8,1" << true;
    QTest::newRow("57600") << "57600,N,8,1" << true;
    QTest::newRow("partial") << "1152,N,8,1" << false;
    QTest::newRow("letters") << "abc,N,8,1" << false;
    QTest::newRow("empty") << ",N,8,1" << false;
}

void TestSerialComponent::settingsRefusedKeepPrevious() {
    QFETCH(QString, text);
    QFETCH(bool, taken);
    FakeSerialPort port;
    // An accepted text is set first, so a refused one can be seen to leave it in place.
    QVERIFY(port.setSettings("115200,N,8,1"));
    QCOMPARE(port.setSettings(text), taken);
    QCOMPARE(port.Settings(), taken ? text : QString("115200,N,8,1"));
}

void TestSerialComponent::closedPortRefusesWrites() {
    FakeSerialPort port;
    // Output() on a port that was never opened reports DeviceNotOpen, and the fake records no
    // write.
    QCOMPARE(errorOf([&port] { port.Output("W0028\r"); }), err::DeviceNotOpen);
    QVERIFY(port.writes.isEmpty());
}

void TestSerialComponent::portNumberRules() {
    FakeSerialPort port;
    // missingPorts makes port 3 absent in the fake, so opening it fails with InvalidPortNumber and
    // the port stays closed.
    port.missingPorts = {3};
    port.setCommPort(3);
    QCOMPARE(errorOf([&port] { port.setPortOpen(true); }), err::InvalidPortNumber);
    QVERIFY(!port.PortOpen());
    // The port number can be changed while the port is closed. Once it is open, a change is
    // refused with PortAlreadyOpen and the number stays 2.
    port.setCommPort(2);
    port.setPortOpen(true);
    QCOMPARE(errorOf([&port] { port.setCommPort(4); }), err::PortAlreadyOpen);
    QCOMPARE(port.CommPort(), 2);
}

void TestSerialComponent::unplugClosesQuietly() {
    FakeSerialPort port;
    port.setPortOpen(true);
    int lost = 0;
    connect(&port, &SerialPort::deviceLost, [&] { ++lost; });
    port.receiveLater("abc");
    // Unplugging closes the port, drops the bytes queued by receiveLater() and emits deviceLost
    // once.
    port.unplug();
    QVERIFY(!port.PortOpen());
    QCOMPARE(port.InBufferCount(), 0);
    QCOMPARE(lost, 1);
    // A second unplug of the closed port emits no further deviceLost.
    port.unplug();
    QCOMPARE(lost, 1);
}

QTEST_MAIN(TestSerialComponent)
#include "tst_serial_component.moc"
