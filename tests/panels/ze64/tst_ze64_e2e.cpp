// The ZE64 panel's traffic through the real serial component and a simulated
// loadboard on a pseudo-terminal.

#include "support/e2e_fixture.h"
#include "ze64_driver.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace corvina;
using namespace corvina::test;

using Ze64E2e = Ze64On<E2eFixture>;

namespace {

// Runs the panel against the real serial component and a simulated loadboard on a pseudo-terminal.
// Each slot checks the commands the board received, the status text, the terminal list and the
// message boxes. Every slot builds its own fixture, opened or not by the constructor flag, and
// init skips each slot when no pseudo-terminal is available. Checks mostly wait on the board's
// command count or a status text. Short fixed waits follow only where the test asserts that
// nothing more arrives. This helper gives the first 24 registers of the default image as bytes for
// the board's read answer.
QByteArray defaultRegisterValues() {
    QByteArray values(24, '\0');
    for (int reg = 0; reg < 24; ++reg)
        values[reg] = char(defaultImage()[reg]);
    return values;
}

} // namespace

class TestZE64EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void m2OnceAtCreation();
    void singleSendsAndSendAll();
    void readAllInChunks();
    void shortAnswerEndsInPortError();
    void closedPortPaths();
    void modeLadder_data();
    void modeLadder();
};

void TestZE64EndToEnd::init() {
    // A throwaway board is built before each slot only to find out whether a pseudo-terminal can
    // be opened.
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestZE64EndToEnd::m2OnceAtCreation() {
    Ze64E2e f(true);
    QVERIFY(f.board.waitForCommands(1));
    QCOMPARE(f.board.received(), QByteArray("M2\r"));
    QVERIFY(f.messages.boxes.isEmpty());
    // Opening the port at creation sends M2 once at 57600 baud, no parity, 8 data bits and 1 stop
    // bit.
    QCOMPARE(f.serial().Settings(), QString("57600,N,8,1"));

    // Showing again, closing and re-showing, and Reset send nothing.
    f.host.hideWindow("ZE64");
    f.host.showWindow("ZE64");
    f.host.unloadWindow("ZE64");
    f.host.showWindow("ZE64");
    f.click("cmdReset");
    // Waits until the panel exists again after Reset, then 100 ms more, so any late command would
    // still reach the board before the count is compared.
    QVERIFY(E2eFixture::waitUntil([&f] { return f.panel() != nullptr; }));
    QTest::qWait(100);
    QCOMPARE(f.board.commands(), QStringList{"M2"});
}

void TestZE64EndToEnd::singleSendsAndSendAll() {
    Ze64E2e f(true);
    QVERIFY(f.board.waitForCommands(1));
    f.board.clearReceived();

    f.click("cmdRegisterSend", 0x77);
    QVERIFY(f.board.waitForCommands(1));
    // A single send is "W", the register, its value and a carriage return: register 0x77 goes out
    // with 0x7C.
    QCOMPARE(f.board.received(), QByteArray("W777C\r"));
    QVERIFY(E2eFixture::waitUntil([&f] { return f.CommStatus->Text() == "Comm. OK"; }));

    f.board.clearReceived();
    f.type("txtCh_Num_Value", "100");
    f.click("cmdUpdate", 0);
    // Send-all reports "sent..." at once and lists 25 entries, while the board must receive all 29
    // writes.
    QCOMPARE(f.CommStatus->Text(), QString("sent..."));
    QCOMPARE(f.listed().size(), 25);
    QCOMPARE(f.listed().first(), QString("0   0064"));
    QCOMPARE(f.listed().last(), QString("24   1804"));
    QVERIFY(f.board.waitForCommands(29));
    QStringList expected;
    for (const auto &[reg, value] : kDefaults)
        expected << "SW" + hex2(reg) + hex2(reg == 0 ? 0x64 : value);
    QCOMPARE(f.board.commands(), expected);
    QVERIFY(f.serial().PortOpen());
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f.lamp(0), std::uint32_t(0xFF));
}

void TestZE64EndToEnd::readAllInChunks() {
    Ze64E2e f(true);
    // The board's answer to "M2" has passed the receive handler.
    QVERIFY(E2eFixture::waitUntil([&f] { return f.CommStatus->Text() == "Comm. OK"; }));
    QByteArray values(24, '\0');
    for (int reg = 0; reg < 24; ++reg)
        values[reg] = char((reg * 13 + 7) % 256);
    values[4] = char(0x2E);
    f.board.setRegisterValues(values);
    f.board.setChunks(7, 2);
    const QString last15 = f.state.Last15;

    f.click("cmdReadConfig");

    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(f.board.commands(), (QStringList{"M2", "R"}));
    QStringList records;
    for (int reg = 0; reg < 24; ++reg)
        records << hex2(reg) + hex2(quint8(values[reg]));
    QCOMPARE(f.listed(), records);
    QCOMPARE(f.require<Label>("lblRSSI_val")->Caption(), QString("E"));
    // The register labels keep the defaults: a read fills only the terminal list and the RSSI
    // label.
    QCOMPARE(f.labels(), kDefaultLabels);
    // The answer never passed the receive handler.
    QTest::qWait(50);
    // After a further 50 ms, Last15 is still unchanged, so the receive handler never saw the
    // read's answer.
    QCOMPARE(f.state.Last15, last15);
}

void TestZE64EndToEnd::shortAnswerEndsInPortError() {
    Ze64E2e f(true);
    QVERIFY(E2eFixture::waitUntil([&f] { return f.CommStatus->Text() == "Comm. OK"; }));
    f.board.setRegisterValues(defaultRegisterValues());
    // The answer to "R" is cut to its first 143 bytes, and any other command gets the board's
    // normal answer.
    const QByteArray shortAnswer = f.board.registerAnswer().left(143);
    f.board.setResponder([shortAnswer](const QString &command) -> std::optional<QByteArray> {
        if (command == "R")
            return shortAnswer;
        return std::nullopt;
    });
    f.require<ListBox>("lstZE64Terminal")->AddItem("earlier");
    QElapsedTimer timer;
    timer.start();
    f.click("cmdReadConfig");
    // The read waits at least 3 s for the missing bytes and must give up within 13 s with a port
    // error, leaving the list empty and the port open.
    QVERIFY(timer.elapsed() >= 3000);
    QVERIFY(timer.elapsed() < 13000);
    QCOMPARE(f.messages.texts(), QStringList{"COM port error!"});
    QVERIFY(f.listed().isEmpty());
    QVERIFY(f.serial().PortOpen());
}

void TestZE64EndToEnd::closedPortPaths() {
    Ze64E2e f;
    QVERIFY(!f.serial().PortOpen());
    f.CommStatus->setText("No comm.");

    f.click("cmdRegisterSend", 0x15);
    QVERIFY(!f.panel()->SendModeCommand("M3"));
    // Both the register send and SendModeCommand on a closed port warn with kClosedPort and an
    // exclamation icon, and neither opens the port.
    QCOMPARE(f.messages.texts(), (QStringList{kClosedPort, kClosedPort}));
    for (const FakeMessageBoxes::Box &box : f.messages.boxes)
        QCOMPARE(box.icon, MsgIcon::Exclamation);
    QVERIFY(!f.serial().PortOpen());
    QCOMPARE(f.lamp(0), std::uint32_t(0xFF));

    // Update warns without an icon, then opens the port and sends nothing.
    f.messages.clear();
    f.click("cmdUpdate", 1);
    QCOMPARE(f.messages.texts(), QStringList{kSendAllClosedPort});
    QCOMPARE(f.messages.boxes[0].icon, MsgIcon::None);
    QVERIFY(f.serial().PortOpen());

    // A read on the closed port fails quietly and opens the port.
    f.serial().setPortOpen(false);
    f.messages.clear();
    f.click("cmdReadConfig");
    QVERIFY(f.messages.boxes.isEmpty());
    QVERIFY(f.serial().PortOpen());
    QVERIFY(f.listed().isEmpty());

    QTest::qWait(50);
    QVERIFY(f.board.received().isEmpty());
    // After 50 ms the board has received nothing, and the status text set above is untouched.
    QCOMPARE(f.CommStatus->Text(), QString("No comm."));
}

void TestZE64EndToEnd::modeLadder_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("clicks"); // mode buttons; "SLEEP cancel" answers Cancel
    QTest::addColumn<QStringList>("commands");
    // Character i is '1' when mode button i must be enabled. "highlighted" is the button expected
    // in the highlight colour, and "updates" is the expected state of the three Update buttons.
    QTest::addColumn<QString>("enabled"); // ACTIVE, STANDBY, SLEEP, STOP as 0/1
    QTest::addColumn<int>("highlighted"); // -1: none
    QTest::addColumn<bool>("updates");
    using L = QStringList;
    QTest::newRow("start") << true << L{} << L{} << "1100" << -1 << true;
    QTest::newRow("ACTIVE") << true << L{"ACTIVE"} << L{"M1"} << "1100" << 0 << true;
    QTest::newRow("ACTIVE, STANDBY")
        << true << L{"ACTIVE", "STANDBY"} << L{"M1", "M2"} << "1101" << 1 << true;
    // SLEEP is not reachable from STANDBY.
    QTest::newRow("STANDBY, SLEEP")
        << true << L{"STANDBY", "SLEEP"} << L{"M2"} << "1101" << 1 << true;
    // After STOP, ACTIVE is disabled and SLEEP becomes reachable, and Update is disabled.
    QTest::newRow("STANDBY, STOP")
        << true << L{"STANDBY", "STOP"} << L{"M2", "M4"} << "0111" << 3 << false;
    QTest::newRow("STANDBY, STOP, SLEEP")
        << true << L{"STANDBY", "STOP", "SLEEP"} << L{"M2", "M4", "M3"} << "0011" << 2 << false;
    // Cancelling the SLEEP confirmation sends nothing and leaves the STOP state in place.
    QTest::newRow("SLEEP cancelled")
        << true << L{"STANDBY", "STOP", "SLEEP cancel"} << L{"M2", "M4"} << "0111" << 3 << false;
    QTest::newRow("SLEEP, STOP, STANDBY")
        << true << L{"STANDBY", "STOP", "SLEEP", "STOP", "STANDBY"}
        << L{"M2", "M4", "M3", "M4", "M2"} << "1101" << 1 << true;
    // A closed port warns; the buttons move all the same.
    QTest::newRow("closed port") << false << L{"STANDBY", "STOP"} << L{} << "0111" << 3 << false;
}

void TestZE64EndToEnd::modeLadder() {
    QFETCH(bool, open);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, commands);
    QFETCH(QString, enabled);
    QFETCH(int, highlighted);
    QFETCH(bool, updates);
    const QStringList modes{"ACTIVE", "STANDBY", "SLEEP", "STOP"};
    Ze64E2e f(open);
    if (open)
        QVERIFY(f.board.waitForCommands(1));
    f.board.clearReceived();
    QStringList expectedBoxes;
    for (const QString &click : clicks) {
        const bool cancel = click.endsWith(" cancel");
        const int index = modes.indexOf(click.section(' ', 0, 0));
        auto *button = f.require<CommandButton>("cmdMODE", index);
        // Disabled buttons are skipped without a click, so "SLEEP" from STANDBY adds no command
        // and no message.
        if (!button->isEnabled())
            continue;
        if (index == 2) {
            // SLEEP asks for confirmation, so its answer is queued before the click.
            f.messages.answers << (cancel ? MsgResult::Cancel : MsgResult::OK);
            expectedBoxes << "Register configurations will be lost. OK to proceed?";
        }
        // On a closed port, each click that is not cancelled also warns with kClosedPort.
        if (!open && !cancel)
            expectedBoxes << kClosedPort;
        button->click();
    }
    QCOMPARE(f.messages.texts(), expectedBoxes);
    for (const FakeMessageBoxes::Box &box : f.messages.boxes) {
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        if (box.text.startsWith("Register")) {
            QCOMPARE(box.title, QString("Mode Configuration"));
            QCOMPARE(box.buttons, MsgButtons::OKCancel);
        }
    }
    if (!commands.isEmpty())
        QVERIFY(f.board.waitForCommands(int(commands.size())));
    // 30 ms more, so any extra command would arrive before the exact comparison.
    QTest::qWait(30);
    QCOMPARE(f.board.commands(), commands);
    for (int i = 0; i < 4; ++i) {
        auto *button = f.require<CommandButton>("cmdMODE", i);
        QCOMPARE(button->isEnabled(), enabled[i] == '1');
        QCOMPARE(backColor(button),
                 i == highlighted ? std::uint32_t(0x00C0FFC0) : std::uint32_t(0x8000000F));
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.require<CommandButton>("cmdUpdate", i)->isEnabled(), updates);
    QCOMPARE(f.serial().PortOpen(), open);
}

QTEST_MAIN(TestZE64EndToEnd)
#include "tst_ze64_e2e.moc"
