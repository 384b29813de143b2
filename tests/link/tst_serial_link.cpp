// The serial link on the fake serial component: the receive handler, the
// port and baud boxes, the hidden connect toolbar and ReopenPort.

#include "link/serial_link.h"
#include "platform/platform_error.h"
#include "support/ism_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace corvina;
using namespace corvina::test;

namespace {

// An echo window: records what reached it, in a log shared with the other
// sink so the order between the two shows.
struct EchoLog : EchoSink {
    // order may be null; in that case only text is kept.
    EchoLog(QString name, QStringList *order) : name(std::move(name)), order(order) {}
    // Appends to text first, then logs the name, then runs onAppend, so a hook that throws or
    // changes state does so after this text is recorded.
    void appendEcho(const QString &text) override {
        this->text += text;
        if (order)
            *order << name;
        if (onAppend)
            onAppend(text);
    }
    QString name;
    // Not owned; two EchoLogs share it so the log shows how their appends interleave.
    QStringList *order;
    QString text;
    // Optional hook run after each append; tests use it to drop the window or to throw from inside
    // the echo.
    std::function<void(const QString &)> onAppend;
};

// Expected box texts: the first for choosing a port that cannot be opened, the second for a failed
// Connect.
const QString kInvalidPort = QStringLiteral("Invalid operation! COM port is not available!");
const QString kCommportError =
    QStringLiteral("Error during commport operation. Commport not available!");

// A clock whose every monotonic reading is a step later, and which can run a
// hook at a given reading (a device that comes back during the retries).
class SteppingClock : public FakeClock {
public:
    // Counts monotonic readings. The hook runs when the count equals hookAt, which can happen only
    // once because the count only grows; -1 never matches.
    int readings = 0;
    int hookAt = -1;
    std::function<void()> hook;
    double monotonicSeconds() override {
        if (++readings == hookAt && hook)
            hook();
        return FakeClock::monotonicSeconds();
    }
};

} // namespace

class TestSerialLink : public QObject {
    Q_OBJECT

private slots:
    void setUpGivesStartValues();

    // Receive handler cases: the tails, the status box, the echo windows, polled reads, line
    // events and errors thrown by an echo.
    void receive_data();
    void receive();
    void echoFollowsSwitchesAndOrder_data();
    void echoFollowsSwitchesAndOrder();
    void windowClosingInsideEchoStopsItsEcho();
    void tailsStayBounded();
    void emptyEventChangesNothing();
    void polledReadBypassesHandler();
    void lineEventsShowBoxesOnly_data();
    void lineEventsShowBoxesOnly();
    void failureInEchoWindowDoesNotStopReceiving();

    // Choices in the port box: only an exact COM name acts.
    void selectPortExactMatch_data();
    void selectPortExactMatch();
    void selectOpenPortReopensIt();
    void selectMissingPortLeavesClosed();

    void applyBaudRate_data();
    void applyBaudRate();

    void connectAndDisconnect();
    void connectFailureKeepsButtons();

    // ReopenPort cases: its pause, its retries, its time limit and the box it shows on failure.
    void reopenWorkingPort_data();
    void reopenWorkingPort();
    void reopenMissingPortGivesUp();
    void reopenAfterInvalidPortFailures();
    void reopenOtherFailureShowsBox();
};

// The fixture's start state: sixteen COM entries, port 1 closed at 115200,N,8,1 with InputLen and
// both thresholds at 1, empty tails, CommState 0, and the two prompt strings.
void TestSerialLink::setUpGivesStartValues() {
    IsmFixture fx;
    QCOMPARE(fx.CommPort->ListCount(), 16);
    QCOMPARE(fx.CommPort->List(0), QStringLiteral("COM1"));
    QCOMPARE(fx.CommPort->List(15), QStringLiteral("COM16"));
    QCOMPARE(fx.serial.CommPort(), 1);
    QCOMPARE(fx.serial.Settings(), QStringLiteral("115200,N,8,1"));
    QCOMPARE(fx.serial.InputLen, 1);
    QCOMPARE(fx.serial.RThreshold, 1);
    QCOMPARE(fx.serial.SThreshold, 1);
    QCOMPARE(fx.serial.Handshaking, 0);
    QVERIFY(!fx.serial.PortOpen());
    // The OK prompt uses LF CR and the BD prompt uses CR LF; both end in >.
    QCOMPARE(fx.state.Last7OK, QString::fromLatin1("\x0a\x0dOK\x0a\x0d>"));
    QCOMPARE(fx.state.Last7BD, QString::fromLatin1("\x0d\x0a"
                                                   "BD\x0d\x0a>"));
    QVERIFY(fx.state.Last7.isEmpty());
    QVERIFY(fx.state.Last15.isEmpty());
    QCOMPARE(fx.state.CommState, 0);
}

void TestSerialLink::receive_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("last7");
    QTest::addColumn<QString>("last15");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("echo");

    const QString ok = LinkState::okPrompt();
    const QString bd = LinkState::bdPrompt();
    // An LF goes into the tails but is never echoed and leaves the status as it was; a CR is
    // stored alone and echoed as CR LF. Other text sets event read... unless the last seven
    // characters match a prompt exactly.
    QTest::newRow("LF reaches the tails only") << QByteArray("\n") << "\n"
                                               << "\n"
                                               << "No comm."
                                               << "";
    QTest::newRow("CR is stored alone, shown as CR LF") << QByteArray("\r") << "\r"
                                                        << "\r"
                                                        << "event read..."
                                                        << "\r\n";
    QTest::newRow("fewer than seven characters") << QByteArray("\n\rOK\n\r") << "\n\rOK\n\r"
                                                 << "\n\rOK\n\r"
                                                 << "event read..."
                                                 << "\r\nOK\r\n";
    QTest::newRow("OK prompt") << QByteArray("\n\rOK\n\r>") << ok << ok << "Comm. OK"
                               << "\r\nOK\r\n>";
    QTest::newRow("OK prompt after other text")
        << QByteArray("abc\n\rOK\n\r>") << ok << "abc" + ok << "Comm. OK"
        << "abc\r\nOK\r\n>";
    // One character after the prompt pushes it out of the last seven: Last7 loses the leading LF
    // and the status falls back to event read...
    QTest::newRow("character after the OK prompt")
        << QByteArray("\n\rOK\n\r>x") << "\rOK\n\r>x" << ok + "x"
        << "event read..."
        << "\r\nOK\r\n>x";
    QTest::newRow("LF after the OK prompt keeps the status")
        << QByteArray("\n\rOK\n\r>\n") << "\rOK\n\r>\n"
        << ok + "\n"
        << "Comm. OK"
        << "\r\nOK\r\n>";
    QTest::newRow("BD prompt") << QByteArray("\r\nBD\r\n>") << bd << bd << "Comm. Failed"
                               << "\r\nBD\r\n>";
    // Matching is exact: OK with CR LF line ends is not the OK prompt, which needs LF CR.
    QTest::newRow("line ends of the prompts swapped") << QByteArray("\r\nOK\r\n>") << "\r\nOK\r\n>"
                                                      << "\r\nOK\r\n>"
                                                      << "event read..."
                                                      << "\r\nOK\r\n>";
    // 36 characters: Last7 keeps the final 7 and Last15 the final 15, while the echo gets the
    // whole text.
    QTest::newRow("long traffic keeps the last 7 and 15")
        << QByteArray("0123456789abcdefghijklmnopqrstuvwxyz") << "tuvwxyz"
        << "lmnopqrstuvwxyz"
        << "event read..."
        << "0123456789abcdefghijklmnopqrstuvwxyz";
    // Each byte becomes one character, as in Latin-1, so 0xB5 and 0xFF are two characters.
    QTest::newRow("high Latin-1 bytes are single characters")
        << QByteArray("\xb5\xff") << QString::fromLatin1("\xb5\xff")
        << QString::fromLatin1("\xb5\xff") << "event read..." << QString::fromLatin1("\xb5\xff");
}

// Both echo switches are on, so every row checks that both windows get the same text; the handler
// writes nothing back and shows no box.
void TestSerialLink::receive() {
    QFETCH(QByteArray, bytes);
    IsmFixture fx;
    EchoLog rf("rf", nullptr), terminal("terminal", nullptr);
    fx.state.rfLinkEcho = &rf;
    fx.state.terminalEcho = &terminal;
    fx.state.RxLinkOn = true;
    fx.state.Terminalon = true;
    fx.openPort(1);

    fx.serial.receive(bytes);

    QTEST(fx.state.Last7, "last7");
    QTEST(fx.state.Last15, "last15");
    QTEST(fx.CommStatus->Text(), "status");
    QTEST(rf.text, "echo");
    QTEST(terminal.text, "echo");
    // The handler has taken every byte that was waiting.
    QCOMPARE(fx.serial.InBufferCount(), 0);
    QVERIFY(fx.messages.boxes.isEmpty());
    QVERIFY(fx.serial.writes.isEmpty());
}

void TestSerialLink::echoFollowsSwitchesAndOrder_data() {
    QTest::addColumn<bool>("rxLinkOn");
    QTest::addColumn<bool>("terminalOn");
    QTest::addColumn<QStringList>("order");
    // For "a\nb" the LF is not echoed, so each window gets two appends, a and then b, and the RF
    // link window comes before the terminal each time.
    QTest::newRow("both") << true << true << QStringList{"rf", "terminal", "rf", "terminal"};
    QTest::newRow("RF link only") << true << false << QStringList{"rf", "rf"};
    QTest::newRow("terminal only") << false << true << QStringList{"terminal", "terminal"};
    QTest::newRow("none") << false << false << QStringList{};
}

void TestSerialLink::echoFollowsSwitchesAndOrder() {
    QFETCH(bool, rxLinkOn);
    QFETCH(bool, terminalOn);
    IsmFixture fx;
    QStringList order;
    EchoLog rf("rf", &order), terminal("terminal", &order);
    fx.state.rfLinkEcho = &rf;
    fx.state.terminalEcho = &terminal;
    fx.state.RxLinkOn = rxLinkOn;
    fx.state.Terminalon = terminalOn;
    fx.openPort(1);

    fx.serial.receive("a\nb");

    QTEST(order, "order");
    QCOMPARE(rf.text, QString(rxLinkOn ? "ab" : ""));
    QCOMPARE(terminal.text, QString(terminalOn ? "ab" : ""));
}

void TestSerialLink::windowClosingInsideEchoStopsItsEcho() {
    // A switch that is on while its window is gone echoes nowhere; a window
    // that unloads from inside its echo gets nothing more.
    IsmFixture fx;
    EchoLog rf("rf", nullptr);
    fx.state.RxLinkOn = true;
    fx.state.Terminalon = true;
    fx.state.rfLinkEcho = &rf;
    // The hook turns the switch off and drops the window on its first append, so B and C are
    // echoed nowhere, while the tails still take all three characters.
    rf.onAppend = [&](const QString &) {
        fx.state.RxLinkOn = false;
        fx.state.rfLinkEcho = nullptr;
    };
    fx.openPort(1);
    fx.serial.receive("ABC");
    QCOMPARE(rf.text, QStringLiteral("A"));
    QCOMPARE(fx.state.Last7, QStringLiteral("ABC"));
}

// 5000 characters in one receive: the status changes once, from No comm. to event read..., and
// both tails stay at their fixed lengths. The capacity check shows the handler trims Last15
// instead of letting it grow.
void TestSerialLink::tailsStayBounded() {
    IsmFixture fx;
    fx.openPort(1);
    QSignalSpy statusChanges(fx.CommStatus, &TextBox::Change);
    QByteArray traffic;
    for (int i = 0; i < 5000; ++i)
        traffic += char('A' + i % 26);
    fx.serial.receive(traffic);
    // The status box is written only when its text changes.
    QCOMPARE(statusChanges.size(), 1);
    QCOMPARE(fx.state.Last7, QString::fromLatin1(traffic.right(7)));
    QCOMPARE(fx.state.Last15, QString::fromLatin1(traffic.right(15)));
    QVERIFY(fx.state.Last15.capacity() < 64);
    // The EEPROM programmer empties Last7 after a command; the tail refills.
    fx.state.Last7.clear();
    fx.serial.receive("xy");
    QCOMPARE(fx.state.Last7, QStringLiteral("xy"));
}

// A receive event with nothing to read, whether on a closed or an open port and whether it arrives
// by a direct call or through OnComm, leaves the tails, the status and the boxes untouched.
void TestSerialLink::emptyEventChangesNothing() {
    IsmFixture fx;
    fx.state.Last7 = "abc";
    fx.state.Last15 = "abcdef";
    fx.CommStatus->setText("Sent");
    // On a closed port and on an open one with nothing waiting.
    fx.link.MSComm1_OnComm(SerialPort::comEvReceive);
    fx.openPort(1);
    fx.link.MSComm1_OnComm(SerialPort::comEvReceive);
    emit fx.serial.OnComm(SerialPort::comEvReceive);
    QCOMPARE(fx.state.Last7, QStringLiteral("abc"));
    QCOMPARE(fx.state.Last15, QStringLiteral("abcdef"));
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("Sent"));
    QVERIFY(fx.messages.boxes.isEmpty());
}

// Input() takes the waiting bytes itself; the loop stops at 12 characters or after 100 calls.
void TestSerialLink::polledReadBypassesHandler() {
    IsmFixture fx;
    fx.openPort(1);
    fx.CommStatus->setText("Sent");
    fx.serial.pollable = "0011\r\n0122\r\n";
    QString answer;
    for (int i = 0; i < 100 && answer.size() < 12; ++i)
        answer += fx.serial.Input();
    QCOMPARE(answer, QStringLiteral("0011\r\n0122\r\n"));
    // The receive pass that the bytes scheduled finds nothing left.
    QCoreApplication::processEvents();
    QVERIFY(fx.state.Last7.isEmpty());
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("Sent"));
}

// Code 1001 (break) and code 1008 (overflow) each show a plain OK box; any other code shows none.
// The port, the tails and the status are kept in every case.
void TestSerialLink::lineEventsShowBoxesOnly_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("box");
    QTest::newRow("break") << 1001 << "Communication fault, please close and reopen the COM port.";
    QTest::newRow("overflow") << 1008
                              << "Receive buffer overflow, please close and reopen the COM port.";
    QTest::newRow("other code") << 3 << "";
}

void TestSerialLink::lineEventsShowBoxesOnly() {
    QFETCH(int, code);
    QFETCH(QString, box);
    IsmFixture fx;
    fx.openPort(1);
    fx.serial.receive("\n\rOK\n\r>");
    fx.serial.lineEvent(code);
    // Lets any queued handling run before the checks.
    QCoreApplication::processEvents();
    if (box.isEmpty()) {
        QVERIFY(fx.messages.boxes.isEmpty());
    } else {
        QCOMPARE(fx.messages.texts(), QStringList{box});
        QCOMPARE(fx.messages.boxes[0].icon, MsgIcon::None);
        QCOMPARE(fx.messages.boxes[0].buttons, MsgButtons::OK);
    }
    QCOMPARE(fx.state.Last7, LinkState::okPrompt());
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("Comm. OK"));
    QVERIFY(fx.serial.PortOpen());
}

// An exception thrown by the echo on "!" becomes one box naming the error; the handler carries on,
// so b reaches the tails, and later traffic reaches the echo as well.
void TestSerialLink::failureInEchoWindowDoesNotStopReceiving() {
    IsmFixture fx;
    EchoLog rf("rf", nullptr);
    rf.onAppend = [](const QString &text) {
        if (text == "!")
            throw PlatformError(err::DeviceNotOpen);
    };
    fx.state.rfLinkEcho = &rf;
    fx.state.RxLinkOn = true;
    fx.openPort(1);
    fx.serial.receive("a!b");
    QCOMPARE(fx.messages.boxes.size(), 1);
    QVERIFY(fx.messages.lastText().contains("The device is not open"));
    QCOMPARE(fx.state.Last7, QStringLiteral("a!b"));
    // Later traffic still runs through the handler.
    fx.serial.receive("c");
    QCOMPARE(rf.text, QStringLiteral("a!bc"));
}

// Only the exact texts COM1 to COM16 select a port. Lower case, blanks, leading zeros, 0, 17 and
// empty text are ignored, which leaves port 2 open and shows no box.
void TestSerialLink::selectPortExactMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port"); // 0: nothing happens
    QTest::newRow("COM1") << "COM1" << 1;
    QTest::newRow("COM9") << "COM9" << 9;
    QTest::newRow("COM16") << "COM16" << 16;
    QTest::newRow("lower case") << "com3" << 0;
    QTest::newRow("trailing blank") << "COM3 " << 0;
    QTest::newRow("leading blank") << " COM3" << 0;
    QTest::newRow("leading zero") << "COM03" << 0;
    QTest::newRow("above 16") << "COM17" << 0;
    QTest::newRow("zero") << "COM0" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSerialLink::selectPortExactMatch() {
    QFETCH(QString, text);
    QFETCH(int, port);
    IsmFixture fx;
    fx.openPort(2);
    fx.CommStatus->setText("Comm. OK");
    fx.CommPort->setText(text);
    // Typing alone changes nothing; the choice handler acts on the text.
    QVERIFY(fx.serial.PortOpen());
    QCOMPARE(fx.serial.CommPort(), 2);
    emit fx.CommPort->Click();

    QVERIFY(fx.serial.PortOpen());
    QCOMPARE(fx.serial.CommPort(), port ? port : 2);
    // A match opens the chosen port once more, for two opens in all; no match leaves only the open
    // from openPort.
    QCOMPARE(fx.serial.opens, port ? 2 : 1);
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("Comm. OK"));
    QVERIFY(fx.messages.boxes.isEmpty());
}

// Index 3 is COM4. Clearing the choice with -1 makes the second setListIndex(3) a new choice, so
// Click runs again and reopens the port, closing it once first.
void TestSerialLink::selectOpenPortReopensIt() {
    IsmFixture fx;
    fx.CommPort->setListIndex(3); // a list choice runs Click
    QVERIFY(fx.serial.PortOpen());
    QCOMPARE(fx.serial.CommPort(), 4);
    fx.CommPort->setListIndex(-1);
    fx.CommPort->setListIndex(3);
    QVERIFY(fx.serial.PortOpen());
    QCOMPARE(fx.serial.opens, 2);
    QCOMPARE(fx.serial.closes, 1);
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("No comm."));
}

// A port that cannot be opened still becomes the current port number, 5, but stays closed; an
// exclamation box appears and the status is left as it was.
void TestSerialLink::selectMissingPortLeavesClosed() {
    IsmFixture fx;
    fx.openPort(2);
    fx.serial.missingPorts = {5};
    fx.CommStatus->setText("Comm. OK");
    fx.CommPort->setText("COM5");
    emit fx.CommPort->Click();
    QVERIFY(!fx.serial.PortOpen());
    QCOMPARE(fx.serial.CommPort(), 5);
    QCOMPARE(fx.messages.texts(), QStringList{kInvalidPort});
    QCOMPARE(fx.messages.boxes[0].icon, MsgIcon::Exclamation);
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("Comm. OK"));
}

// Text that matches a list entry becomes the baud rate with N,8,1, whether it is chosen, typed or
// set by code and whether the port is open or closed. "11", letters or empty text leave the
// settings as they were, and the open state never changes.
void TestSerialLink::applyBaudRate_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("fromList");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("settings");
    QTest::newRow("list choice, closed port") << false << true << "4800"
                                              << "4800,N,8,1";
    QTest::newRow("list choice, open port") << true << true << "57600"
                                            << "57600,N,8,1";
    QTest::newRow("typed, closed port") << false << false << "9600"
                                        << "9600,N,8,1";
    QTest::newRow("written by code, open port") << true << false << "57600"
                                                << "57600,N,8,1";
    QTest::newRow("partial number keeps settings") << true << false << "11"
                                                   << "115200,N,8,1";
    QTest::newRow("letters keep settings") << false << false << "fast"
                                           << "115200,N,8,1";
    QTest::newRow("empty keeps settings") << false << false << ""
                                          << "115200,N,8,1";
}

void TestSerialLink::applyBaudRate() {
    QFETCH(bool, open);
    QFETCH(bool, fromList);
    QFETCH(QString, text);
    IsmFixture fx;
    fx.cmbComPortBaudRate->AddItems(
        {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200", "230400"});
    if (open)
        fx.openPort(1);
    if (fromList)
        fx.cmbComPortBaudRate->setListIndex(fx.cmbComPortBaudRate->findExact(text));
    else
        fx.cmbComPortBaudRate->setText(text);
    QCOMPARE(fx.cmbComPortBaudRate->Text(), text);
    QTEST(fx.serial.Settings(), "settings");
    QCOMPARE(fx.serial.PortOpen(), open);
    QVERIFY(fx.messages.boxes.isEmpty());
}

// Connect opens the port, sends i followed by CR and emits connectButtonsChanged once with false,
// true; a second Connect does nothing. Disconnect closes the port, sets No comm. and emits true,
// false; on a closed port it changes nothing.
void TestSerialLink::connectAndDisconnect() {
    IsmFixture fx;
    QSignalSpy buttons(&fx.link, &SerialLink::connectButtonsChanged);
    fx.link.Connect();
    QVERIFY(fx.serial.PortOpen());
    QCOMPARE(fx.serial.writes, QStringList{"i\r"});
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.takeFirst(), (QVariantList{false, true}));

    fx.link.Connect(); // already open: nothing
    QCOMPARE(fx.serial.opens, 1);
    QCOMPARE(buttons.size(), 0);

    fx.CommStatus->setText("Comm. OK");
    fx.link.Disconnect();
    QVERIFY(!fx.serial.PortOpen());
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("No comm."));
    QCOMPARE(buttons.takeFirst(), (QVariantList{true, false}));

    fx.CommStatus->setText("x");
    fx.link.Disconnect(); // already closed: nothing
    QCOMPARE(fx.CommStatus->Text(), QStringLiteral("x"));
    QCOMPARE(buttons.size(), 0);
    QVERIFY(fx.messages.boxes.isEmpty());
}

// When the port cannot be opened, Connect writes nothing, emits nothing and shows the commport
// error with an exclamation icon.
void TestSerialLink::connectFailureKeepsButtons() {
    IsmFixture fx;
    fx.serial.missingPorts = {1};
    QSignalSpy buttons(&fx.link, &SerialLink::connectButtonsChanged);
    fx.link.Connect();
    QVERIFY(!fx.serial.PortOpen());
    QVERIFY(fx.serial.writes.isEmpty());
    QCOMPARE(buttons.size(), 0);
    QCOMPARE(fx.messages.texts(), QStringList{kCommportError});
    QCOMPARE(fx.messages.boxes[0].icon, MsgIcon::Exclamation);
}

void TestSerialLink::reopenWorkingPort_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("closed port") << false;
    QTest::newRow("open port") << true;
}

// With the clock stepping 1 ms per reading, ReopenPort closes the port only if it was open, waits
// once for 0.2 s and opens it again. The result lies within 0.01 of minus the clock's start time,
// so it is at most 0.
void TestSerialLink::reopenWorkingPort() {
    QFETCH(bool, open);
    IsmFixture fx;
    if (open)
        fx.openPort(3);
    fx.clock.stepPerReading = 0.001;
    const double start = fx.clock.now;
    // Characters that arrive during the pause still reach the handler.
    fx.serial.receiveLater("\n\rOK\n\r>");

    const double result = ReopenPort(fx.serial, fx.clock, fx.messages);

    QVERIFY2(result <= 0, qPrintable(QString::number(result)));
    QVERIFY(qAbs(result + start) < 0.01); // minus the start time
    QCOMPARE(fx.clock.waits, 1);
    QCOMPARE(fx.clock.waited, 0.2);
    QVERIFY(fx.serial.PortOpen());
    QCOMPARE(fx.serial.closes, open ? 1 : 0);
    QCOMPARE(fx.serial.opens, open ? 2 : 1);
    QVERIFY(fx.messages.boxes.isEmpty());
}

// Port 7 never opens. Retries follow the single pause one after another until about a second from
// the start, which at 10 ms per reading is more than 50 opens. ReopenPort then returns just over 1
// and shows no box.
void TestSerialLink::reopenMissingPortGivesUp() {
    IsmFixture fx;
    fx.serial.setCommPort(7);
    fx.serial.missingPorts = {7};
    fx.clock.stepPerReading = 0.01;
    const double start = fx.clock.now;

    const double result = ReopenPort(fx.serial, fx.clock, fx.messages);

    QVERIFY2(result > 1 && result < 1.1, qPrintable(QString::number(result)));
    // Retries follow each other without a pause: one wait only.
    QCOMPARE(fx.clock.waits, 1);
    QVERIFY(fx.serial.opens > 50);
    // The limit counts from the start, the pause included.
    QVERIFY(fx.clock.now - start > 1.0 && fx.clock.now - start < 1.2);
    QVERIFY(!fx.serial.PortOpen());
    QVERIFY(fx.messages.boxes.isEmpty());
}

// The hook clears missingPorts at the clock's 30th reading, so a later retry opens port 2 and the
// result falls between 0 and 1.
void TestSerialLink::reopenAfterInvalidPortFailures() {
    IsmFixture fx;
    SteppingClock clock;
    clock.stepPerReading = 0.01;
    fx.serial.setCommPort(2);
    fx.serial.missingPorts = {2};
    // The device comes back after some retries.
    clock.hookAt = 30;
    clock.hook = [&] { fx.serial.missingPorts.clear(); };

    const double result = ReopenPort(fx.serial, clock, fx.messages);

    QVERIFY2(result > 0 && result <= 1, qPrintable(QString::number(result)));
    QVERIFY(fx.serial.PortOpen());
    QVERIFY(fx.messages.boxes.isEmpty());
}

// An open failure other than a missing port ends after one try, with a plain "COM port error!" box
// and the port left closed.
void TestSerialLink::reopenOtherFailureShowsBox() {
    IsmFixture fx;
    fx.serial.openFailure = err::PathFileAccess;
    fx.clock.stepPerReading = 0.001;
    const double result = ReopenPort(fx.serial, fx.clock, fx.messages);
    QVERIFY(result <= 0);
    QCOMPARE(fx.messages.texts(), QStringList{"COM port error!"});
    QCOMPARE(fx.messages.boxes[0].icon, MsgIcon::None);
    QCOMPARE(fx.serial.opens, 1);
    QVERIFY(!fx.serial.PortOpen());
}

QTEST_MAIN(TestSerialLink)
#include "tst_serial_link.moc"
