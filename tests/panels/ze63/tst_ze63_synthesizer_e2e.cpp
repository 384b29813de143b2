// The ZE63 synthesizer's sends through the real serial component and a
// simulated loadboard on a pseudo-terminal.

#include "support/e2e_fixture.h"
#include "ze63_driver.h"

#include <QtTest>

using namespace corvina;
using namespace corvina::test;

using Ze63E2e = Ze63On<E2eFixture>;

// Each test builds its own Ze63E2e, so every test gets a fresh panel, port and simulated
// loadboard, with nothing carried over between tests.
class TestZE63SynthesizerEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void enterInAFrequencyBox();
    void frequencyStepSendsSixCommands();
    void trimStepsAtAndBelowTheLimit();
    void closedPortWarnings();
};

// Runs before every test. A probe board that cannot get a pseudo-terminal makes the test skip
// rather than fail, and the probe is dropped again at once.
void TestZE63SynthesizerEndToEnd::init() {
    SimulatedLoadboard probe;
    if (!probe.isValid())
        QSKIP("no pseudo-terminal available");
}

// Right after load: the search for 915 replaces the counters, and the three
// registers go out.
void TestZE63SynthesizerEndToEnd::enterInAFrequencyBox() {
    Ze63E2e f;
    QVERIFY(f.openPort());
    // Enter in the box is enough to send; waitForCommands(3) blocks until the board has seen three
    // command lines, so the comparison below does not race the serial traffic.
    typeKeys(f.require<TextBox>("txtMCFG_Freq1"), "\r");
    QVERIFY(f.board.waitForCommands(3));
    QCOMPARE(f.board.received(), QByteArray("W0647\rW073C\rW0800\r"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE63SynthesizerEndToEnd::frequencyStepSendsSixCommands() {
    Ze63E2e f;
    QVERIFY(f.openPort());
    // Index 0 of the step button lowers the box to 919.999. The six lines are the same three
    // commands twice, one set for each pass of the step.
    f.click("cmdMCFG_Freq2", 0);
    QCOMPARE(f.require<TextBox>("txtMCFG_Freq2")->Text(), QString("919.999"));
    QVERIFY(f.board.waitForCommands(6));
    QCOMPARE(f.board.received(), QByteArray("W0947\rW0A3C\rW0B19\rW0947\rW0A3C\rW0B19\r"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void TestZE63SynthesizerEndToEnd::trimStepsAtAndBelowTheLimit() {
    Ze63E2e f;
    QVERIFY(f.openPort());
    // Sets the trim box directly, so the clicks below start from 2.
    f.require<TextBox>("txtMCFG_Trim_Band")->setText("2");
    f.click("cmdMCFG_Trim_Band", 1);
    f.click("cmdMCFG_Trim_Band", 1);
    // Both clicks send the same register write, but only one of them warns, so the click that
    // gives the Max message still sends.
    QVERIFY(f.board.waitForCommands(2));
    QCOMPARE(f.board.received(), QByteArray("W0026\rW0026\r"));
    QCOMPARE(f.messages.texts(), QStringList{"Reach the Max value!"});
}

void TestZE63SynthesizerEndToEnd::closedPortWarnings() {
    Ze63E2e f;
    // Each pass of a frequency step warns once.
    f.click("cmdMCFG_Freq1", 1);
    // The port was never opened, so the single click above gives two closed-port warnings, one for
    // each pass of the step.
    QCOMPARE(f.messages.texts(), (QStringList{kClosedPort, kClosedPort}));
    QCOMPARE(f.messages.boxes.first().icon, MsgIcon::Exclamation);
    f.messages.clear();
    // Index 0 from the start text gives the Min message first, and the port check still runs after
    // it and warns as well.
    f.click("cmdMCFG_Trim_Band", 0);
    QCOMPARE(f.messages.texts(), (QStringList{"Reach the Min value!", kClosedPort}));
    // The short wait lets any stray bytes reach the pseudo-terminal, so the empty receive below
    // shows that nothing was written, not that bytes were still in flight.
    QTest::qWait(50);
    QVERIFY(f.board.received().isEmpty());
}

QTEST_MAIN(TestZE63SynthesizerEndToEnd)
#include "tst_ze63_synthesizer_e2e.moc"
