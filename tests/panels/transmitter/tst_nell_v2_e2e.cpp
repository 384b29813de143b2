/*
 * Drives the ZA61 panel end to end over the real serial component against a simulated loadboard,
 * checking the exact bytes the board receives for each button and what the panel shows afterwards.
 * Board combines the shared rig with the end-to-end fixture, so each test opens the port itself
 * before anything is sent. The comm claim in fx.state.CommState goes non-zero while a sequence
 * runs and back to 0 when it ends. claimFree waits for that release. Every test is skipped when no
 * pseudo-terminal can be made.
 */
#include "nell_v2_rig.h"
#include "support/e2e_fixture.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// The ZA61 panel on the real serial component, talking to a simulated
// loadboard on a pseudo-terminal.
struct Board : NellV2Rig<E2eFixture> {
    // Polls until the claim returns to 0, so the checks that follow see a finished sequence rather
    // than one still in flight.
    bool claimFree() {
        return E2eFixture::waitUntil([this] { return fx.state.CommState == 0; });
    }
};

} // namespace

class TestNellV2E2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void updateCalibrationAndSupplyVoltageBytes();
    void statusReadTakesByteFromTail();
    void irqPollSendsNothing();
    void busyClaimSendsNothing();
    void closedPortSendsNothing();
};

void TestNellV2E2e::init() {
    // The probe exists only to test whether a pseudo-terminal can be opened; it is dropped at
    // once, and each test builds its own board.
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestNellV2E2e::updateCalibrationAndSupplyVoltageBytes() {
    Board b;
    QVERIFY(b.fx.openPort());
    b.c<CommandButton>("Update")->click();
    const QByteArray update = "SW8000\r\nSWA7D0\r\nSWB0\r\nSWC000\r\nSWC200\r\nSWE000\r\nHH\r\n";
    // Waits for the full length first, so the comparison never runs against a partly delivered
    // stream.
    QVERIFY(b.fx.board.waitForBytes(int(update.size())));
    QCOMPARE(b.fx.board.received(), update);
    // The status box turns to "Comm. OK" only after the board's answers have been read back, not
    // when the bytes are written.
    QVERIFY(E2eFixture::waitUntil([&] { return b.fx.CommStatus->Text() == "Comm. OK"; }));

    b.fx.board.clearReceived();
    b.c<CheckBox>("pm5")->setValue(1);
    b.c<CommandButton>("CalibratePLL")->click();
    QVERIFY(b.fx.board.waitForCommands(2));
    QCOMPARE(b.fx.board.received(), QByteArray("SWC020\r\nSWC030\r\n"));

    b.fx.board.clearReceived();
    b.c("PowerSupply")->setText("2");
    b.w->SetSupplyVoltage();
    QVERIFY(b.fx.board.waitForCommands(1));
    QCOMPARE(b.fx.board.received(), QByteArray("V64\r\n"));
    // None of the three actions raised a message box.
    QVERIFY(b.fx.messages.boxes.isEmpty());
}

void TestNellV2E2e::statusReadTakesByteFromTail() {
    Board b;
    // The answer to "RR" leaves the status byte at positions 6 and 7 of the
    // receive tail; "LL" is answered with nothing.
    b.fx.board.setResponder([](const QString &command) -> std::optional<QByteArray> {
        if (command == "RR")
            return QByteArray("\r\nSR:A5\r\n\rOK\n\r>"); // 15 characters
        if (command == "LL")
            return QByteArray();
        return std::nullopt;
    });
    QVERIFY(b.fx.openPort());
    b.c<CommandButton>("ReadStatus")->click();
    // The claim is taken as soon as the click runs, before any byte has left.
    QCOMPARE(b.fx.state.CommState, 1);
    QVERIFY(b.claimFree());
    QCOMPARE(b.fx.board.commands(), (QStringList{"HH", "LL", "RR", "LL", "HH"}));
    QCOMPARE(b.fx.board.received(), QByteArray("HH\rLL\rRR\rLL\rHH\r"));
    // A5 is 1010 0101 in binary, so status(1) carries the most significant bit: true, false, true,
    // false, false, true, false, true.
    const QList<bool> expected{true, false, true, false, false, true, false, true};
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(b.lit(QString("status(%1)").arg(n)), expected[n - 1]);
}

void TestNellV2E2e::irqPollSendsNothing() {
    Board b;
    QVERIFY(b.fx.openPort());
    b.fx.board.send("abcdef0ghijklmn");
    // The poll reads the receive tail, so the test waits until all 15 characters have arrived.
    QVERIFY(E2eFixture::waitUntil([&] { return b.fx.state.Last15 == "abcdef0ghijklmn"; }));
    b.w->IRQpollSequence();
    QVERIFY(b.claimFree());
    QVERIFY(b.lit("IRQ"));
    // Lighting the lamp comes from the tail alone; nothing is written to the board.
    QVERIFY(b.fx.board.received().isEmpty());
}

void TestNellV2E2e::busyClaimSendsNothing() {
    Board b;
    QVERIFY(b.fx.openPort());
    // A non-zero claim makes the port busy, and the button then reports that and backs off.
    b.fx.state.CommState = 20;
    b.c<CommandButton>("ReadStatus")->click();
    QCOMPARE(b.fx.messages.texts(), QStringList{"Commport is busy. Please retry later!"});
    // The wait gives any stray write time to reach the board before the check.
    QTest::qWait(300);
    QVERIFY(b.fx.board.received().isEmpty());
    // The refused click leaves the other claim exactly as it was.
    QCOMPARE(b.fx.state.CommState, 20);
}

void TestNellV2E2e::closedPortSendsNothing() {
    Board b;
    b.c<CommandButton>("Update")->click();
    b.c<CommandButton>("ReadStatus")->click();
    QCOMPARE(b.fx.messages.texts(),
             (QStringList{"Commport not available, please open commport. Control words were not "
                          "updated.",
                          "Commport not available, Loadboard not connected!"}));
    // Opening the port only afterwards shows that nothing was queued while it was closed and sent
    // later.
    QVERIFY(b.fx.openPort());
    QTest::qWait(50);
    QVERIFY(b.fx.board.received().isEmpty());
}

QTEST_MAIN(TestNellV2E2e)
#include "tst_nell_v2_e2e.moc"
