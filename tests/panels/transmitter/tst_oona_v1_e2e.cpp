/*
 * Runs the panel against a simulated loadboard over a pseudo-terminal, checking the exact bytes
 * that Update and CalibratePLL send and the messages shown while the port is closed. init skips
 * each test on a system where no pseudo-terminal can be made. With the port open, Update sends
 * each word as an SW line followed by HH, and CommStatus goes from Sent to Comm. OK. With the port
 * closed, each action raises an exclamation box and nothing is sent once the port opens.
 */
#include "oona_v1_rig.h"
#include "support/e2e_fixture.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// The ZA62 panel on the real serial component, talking to a simulated
// loadboard on a pseudo-terminal.
using Board = OonaV1Rig<E2eFixture>;

} // namespace

class TestOonaV1E2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void updateAndCalibrationRightAfterOpening();
    void closedPortMessages();
};

void TestOonaV1E2e::init() {
    // A throwaway board is built only to probe for a pseudo-terminal; each test makes its own
    // Board afterwards.
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

void TestOonaV1E2e::updateAndCalibrationRightAfterOpening() {
    Board b;
    QVERIFY(b.fx.openPort());
    b.c<CommandButton>("Update")->click();
    QCOMPARE(b.fx.CommStatus->Text(), QString("Sent"));
    const QByteArray update = "SW8880\r\nSWA7D0\r\nSWB0\r\nSWC000\r\nSWC200\r\nSWE000\r\nHH\r\n";
    // Waits until the board has received as many bytes as the expected stream before comparing the
    // whole stream.
    QVERIFY(b.fx.board.waitForBytes(int(update.size())));
    QCOMPARE(b.fx.board.received(), update);
    QVERIFY(E2eFixture::waitUntil([&] { return b.fx.CommStatus->Text() == "Comm. OK"; }));
    QVERIFY(!b.shown("LabelUpdate"));

    // The start state has every enable clear: synthesizer off, then on.
    b.fx.board.clearReceived();
    b.c<CommandButton>("CalibratePLL")->click();
    QVERIFY(b.fx.board.waitForCommands(2));
    // Calibration writes PowerMw as C000 and then C010, leaving pm4 checked and PowerMw showing
    // C010.
    QCOMPARE(b.fx.board.received(), QByteArray("SWC000\r\nSWC010\r\n"));
    QCOMPARE(b.c<CheckBox>("pm4")->Value(), 1);
    QCOMPARE(b.text("PowerMw"), QString("C010"));
    QVERIFY(b.fx.messages.boxes.isEmpty());
}

void TestOonaV1E2e::closedPortMessages() {
    Board b;
    // A supply voltage is set and applied while the port is closed, so the first message concerns
    // the PSU setting.
    b.c("PowerSupply")->setText("3");
    b.w()->SetSupplyVoltage();
    b.c<CommandButton>("Update")->click();
    b.c<CommandButton>("CalibratePLL")->click();
    b.c<CommandButton>("ReadStatus")->click();
    b.w()->IRQpollSequence();
    // Five messages in the order of the actions; ReadStatus and IRQ polling share the same text.
    QCOMPARE(b.fx.messages.texts(),
             (QStringList{
                 "Commport not available, please open commport. PSU setting was not updated.",
                 "Commport not available, please open commport. Control words were not updated.",
                 "Commport not available, please open commport. Synthesizer was not calibrated!",
                 "Commport not available, Loadboard not connected!",
                 "Commport not available, Loadboard not connected!"}));
    for (const auto &box : b.fx.messages.boxes)
        QCOMPARE(box.icon, MsgIcon::Exclamation);
    QCOMPARE(b.text("Statusline"), QString("Communication fault."));
    QCOMPARE(b.fx.state.CommState, 0);
    QVERIFY(b.shown("LabelUpdate"));
    // Opening the port afterwards sends nothing within the 50 ms wait, so the failed actions were
    // not queued for later.
    QVERIFY(b.fx.openPort());
    QTest::qWait(50);
    QVERIFY(b.fx.board.received().isEmpty());
}

QTEST_MAIN(TestOonaV1E2e)
#include "tst_oona_v1_e2e.moc"
