// The control-word base on a small panel of its own, shaped like the
// receiver and transceivers where they differ from the ZA61: CR after every
// command, no "Sent" after the supply voltage, three bands, the ZE61/ZE62
// low-battery base with a clock divider, and a duty-cycle entry that follows
// the wake-up entry.

#include "panels/control_word/control_word_panel.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "shell/state/ism_state.h"
#include "support/ism_fixture.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

// Parameters the base reads for this panel. The "Label8" caption is where the wake-up unit
// appears, and the wake-up test reads "sec" from it. The closed-port text is the message the
// update test expects once the port is shut. Because sentAfterSupplyVoltage is false, the comm
// status keeps its text after a supply-voltage command.
ControlWordPanelParams receiverLikeParams() {
    ControlWordPanelParams p;
    p.terminator = "\r";
    p.updateClosedText = linktext::controlCommandsNotUpdated();
    p.sentAfterSupplyVoltage = false;
    p.bands = standardBands().mid(1); // 433, 868, 915
    p.lowBatteryBase = ze6x::kLowBatteryBase;
    p.wakeUpUnitName = "Label8";
    return p;
}

// Adds the panel's own word boxes and overrides to the base. It records each load step and counts
// config rebuilds, so the tests can see what the base called and in what order.
class TestPanel : public ControlWordPanel {
public:
    // The initialiser list follows the declaration order of the members below. That matters
    // because members are built in declaration order, and the lambdas capture this only after
    // every box exists.
    explicit TestPanel(IsmState &ism)
        : ControlWordPanel(ism, "TestPanel", receiverLikeParams()),
          Ctrlw(addWordBox("Ctrlw", this)), Dutyw(addWordBox("Dutyw", this)),
          DUTY(new TextBox(this, "DUTY")), DUTY_CALC(new TextBox(this, "DUTY_CALC")) {
        // Enter in DUTY runs the same handler as leaving the box, which the last part of the
        // wake-up test depends on.
        onEntry(DUTY, [this] { DUTY_LostFocus(); });
        // UpdateCycle sends the words in exactly this order. The update test's expected writes
        // SW8013, SWA620, SWE196, SWC80E, SWC000 follow it one for one.
        setUpdateOrder({Ctrlw, Freqw, Wkupw, Dutyw, LBDw});
        // Form_Load runs these in list order. Each one goes through step(), which logs the name
        // before running it, so stepsRun shows both the order and that every step ran.
        setLoadSteps({
            [this] { step("paths", [this] { setDefaultPaths(); }); },
            [this] { step("start frequency", [this] { F = 1568; }); },
            [this] { step("start band", [this] { SelectBand(0); }); },
            [this] { step("frequency", [this] { FreqCenter_LostFocus(); }); },
            [this] { step("calibration marker", [this] { LabelCalibration->hide(); }); },
            [this] {
                // DUTY is set before WKUPM_LostFocus because the base then calls wakeUpEntered,
                // which reads DUTY and WKUPM. Here 150 × 2^1 ms gives 0.3 sec and the word E196,
                // which is E000 + 1·0x100 + 150 (0x96).
                step("wake-up", [this] {
                    WKUPM->setText("150");
                    WKUPR->setText("1");
                    DUTY->setText("7");
                    WKUPM_LostFocus();
                });
            },
            [this] {
                // LBD 0 with divider D 0 gives LBDw C000, the last word of the update cycle.
                step("battery", [this] {
                    LBD->setText("0");
                    LBD_LostFocus();
                });
            },
        });
    }

    // Names of the load steps, in the order they ran.
    QStringList stepsRun;
    // Increased on every CalcConfigCommand call, so a test can count the rebuilds a click causes.
    int configRuns = 0;
    // Returned as the low-battery clock divider. Tests set it before calling LBD_LostFocus.
    int D = 0;
    TextBox *Ctrlw;
    TextBox *Dutyw;
    TextBox *DUTY;
    TextBox *DUTY_CALC;

    // wholeNumber clamps the typed value to 0..127 and the clamped value is written back, so 200
    // becomes 127. The duty value sits one bit up in the word: 7 gives C80E and 127 gives C8FE.
    // The percentage reads the current WKUPM, and the rows fit (2·DUTY+1)/WKUPM·100: 15/150 gives
    // 10 and 3/7 gives 42.857.
    void DUTY_LostFocus() {
        const int DUTYC = wholeNumber(Val(DUTY->Text()), 127);
        DUTY->setText(QString::number(DUTYC));
        showWord(Dutyw, dutyCycleWord(ze6x::kDutyCycleBase, DUTYC, 0));
        DUTY_CALC->setText(numText(dutyCyclePercent(DUTYC, Val(WKUPM->Text()))));
        showUpdateNeeded();
    }
    // An operation that leaves the status line alone before its port test.
    void sendWithoutBlank() {
        // With the port open, BlankStatusFirst::No keeps whatever the status line showed. With it
        // closed, the test sees the status line become communicationFault and exactly one
        // not-updated message, with nothing written.
        if (portReadyFor(linktext::controlCommandsNotUpdated(), BlankStatusFirst::No))
            SendControlWord(Dutyw);
    }

protected:
    // B is the index of the selected band in this panel's table. 433 (B 0) gives 8013 and 915 (B
    // 2) gives 8033, so each band index adds 0x10.
    void CalcConfigCommand() override {
        ++configRuns;
        showWord(Ctrlw, ze6x::configurationWord(0, 0, B, 3));
        showUpdateNeeded();
    }
    // The base uses this when it builds LBDw. The divider lands five bits up, so 7 with code 31
    // gives 0xE0 + 0x1F, that is C0FF.
    int lowBatteryClockDivider() const override { return D; }
    // The base calls this after a wake-up entry, which keeps the duty word and percentage in step
    // with WKUPM.
    void wakeUpEntered() override { DUTY_LostFocus(); }

private:
    void step(const QString &name, const std::function<void()> &run) {
        stepsRun << name;
        run();
    }
};

// fx is declared first, so it is built before panel and panel can take its state. CurrentPath is
// cleared before Form_Load so the paths step is seen to set it.
struct Rig {
    IsmFixture fx;
    TestPanel panel{fx.state};
    Rig() {
        fx.state.CurrentPath.clear();
        panel.Form_Load();
    }
    // Looks up a box by its object name, so the tests read the same widgets the panel created.
    QString text(const char *name) const { return panel.findChild<TextBox *>(name)->Text(); }
};

} // namespace

class TestControlWordPanel : public QObject {
    Q_OBJECT
private slots:
    void loadRunsThePanelsStepsInOrder();
    void bandsComeFromThePanelsTable();
    void frequencyEntryAndStepsOnThePanelsBand();
    void wakeUpEntryRunsThePanelsFollowUp();
    void lowBatteryWordTakesBaseAndDivider_data();
    void lowBatteryWordTakesBaseAndDivider();
    void updateAndSupplyVoltageInTheReceiverForm();
    void statusLineBlankIsTheOperationsChoice();
};

// The load fills the boxes but writes nothing to the serial port.
void TestControlWordPanel::loadRunsThePanelsStepsInOrder() {
    Rig r;
    QCOMPARE(r.panel.stepsRun, (QStringList{"paths", "start frequency", "start band", "frequency",
                                            "calibration marker", "wake-up", "battery"}));
    QCOMPARE(r.fx.state.CurrentPath, QString("C:\\"));
    QCOMPARE(r.text("Ctrlw"), QString("8013"));
    QCOMPARE(r.text("FreqCenter"), QString("433.92"));
    QVERIFY(r.panel.LabelCalibration->isHidden());
    QVERIFY(r.fx.serial.writes.isEmpty());
}

// The 315 button is absent because this panel's table starts at 433. Clicking 915 rebuilds the
// config once and keeps F at 1568. At the 915 band's 7.5 step that F shows as 911.76, and Freqw
// stays A620.
void TestControlWordPanel::bandsComeFromThePanelsTable() {
    Rig r;
    QVERIFY(!r.panel.findChild<OptionButton *>("Band315"));
    auto *band915 = r.panel.findChild<OptionButton *>("Band915");
    QVERIFY(band915);
    QCOMPARE(r.panel.BandFrame->title(), QString("Band Selection"));
    const int runs = r.panel.configRuns;
    band915->click();
    QCOMPARE(r.panel.configRuns, runs + 1);
    QCOMPARE(r.text("Ctrlw"), QString("8033"));
    QCOMPARE(r.text("FreqStep"), QString("7.5"));
    QCOMPARE(r.text("FreqCenter"), QString("911.76"));
    QCOMPARE(r.text("Freqw"), QString("A620"));
    QVERIFY(!r.panel.LabelCalibration->isHidden());
    QVERIFY(band915->font().bold());
    QVERIFY(!r.panel.findChild<OptionButton *>("Band433")->font().bold());
}

// On the 433 band, 440 lies above the top, so it clamps to F 3903 (AF3F) and sets the maximum
// status text. Command3 then lowers the word by one step to AF3E, sends it as the second write and
// hides the update marker.
void TestControlWordPanel::frequencyEntryAndStepsOnThePanelsBand() {
    Rig r;
    r.fx.openPort();
    r.panel.FreqCenter->setText("440");
    QTest::keyClick(r.panel.FreqCenter, Qt::Key_Return);
    QCOMPARE(r.text("FreqCenter"), QString("439.7575"));
    QCOMPARE(r.text("Freqw"), QString("AF3F"));
    QCOMPARE(r.text("Statusline"), QString("Maximum frequency reached!"));

    r.panel.Command4->click();
    r.fx.serial.clearWrites();
    r.panel.Command3->click();
    QCOMPARE(r.text("Freqw"), QString("AF3E"));
    QCOMPARE(r.fx.serial.writes.value(1), QString("SWAF3E\r"));
    QVERIFY(r.panel.LabelUpdate->isHidden());
}

void TestControlWordPanel::wakeUpEntryRunsThePanelsFollowUp() {
    Rig r;
    QCOMPARE(r.text("Wkupw"), QString("E196"));
    QCOMPARE(r.text("WKUPTIME"), QString("0.3"));
    QCOMPARE(r.panel.findChild<Label *>("Label8")->Caption(), QString("sec"));
    QCOMPARE(r.text("Dutyw"), QString("C80E"));
    QCOMPARE(r.text("DUTY_CALC"), QString("10"));

    // The multiplier changes the duty cycle through the follow-up.
    r.panel.WKUPM->setText("7");
    r.panel.DUTY->setText("1");
    // Enter in WKUPR rereads both wake-up boxes. 7 × 2^1 gives E107, and the follow-up recomputes
    // the duty from DUTY 1.
    QTest::keyClick(r.panel.WKUPR, Qt::Key_Return);
    QCOMPARE(r.text("Wkupw"), QString("E107"));
    QCOMPARE(r.text("DUTY_CALC"), QString("42.857"));

    // A further entry wired by the panel takes Enter like the shared ones.
    r.panel.DUTY->setText("200");
    QTest::keyClick(r.panel.DUTY, Qt::Key_Return);
    QCOMPARE(r.text("DUTY"), QString("127"));
    QCOMPARE(r.text("Dutyw"), QString("C8FE"));
}

// The divider adds divider·0x20 to the ZE6x base: 2 with 31 gives 0x40 + 0x1F, that is C05F. The
// volts depend only on the code, and 40 is cut to 31.
void TestControlWordPanel::lowBatteryWordTakesBaseAndDivider_data() {
    QTest::addColumn<int>("divider");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("volts");
    QTest::newRow("1 MHz, 0") << 0 << "0"
                              << "0"
                              << "C000"
                              << "2.2";
    QTest::newRow("10 MHz, 31") << 7 << "31"
                                << "31"
                                << "C0FF"
                                << "5.3";
    QTest::newRow("limited") << 2 << "40"
                             << "31"
                             << "C05F"
                             << "5.3";
    QTest::newRow("halves to even") << 0 << "2.5"
                                    << "2"
                                    << "C002"
                                    << "2.4";
}

void TestControlWordPanel::lowBatteryWordTakesBaseAndDivider() {
    QFETCH(int, divider);
    QFETCH(QString, typed);
    Rig r;
    r.panel.D = divider;
    r.panel.LBD->setText(typed);
    r.panel.LBD_LostFocus();
    QTEST(r.text("LBD"), "box");
    QTEST(r.text("LBDw"), "word");
    // LBDC must hold the same clamped code that the box shows.
    QCOMPARE(r.panel.LBDC, r.text("LBD").toInt());
    QTEST(r.text("LBDV"), "volts");
}

// Each word goes out as SW plus its hex text plus CR, and the cycle ends with HH\r\n and sets the
// status to "Sent". The supply-voltage entry sends VA1 with CR and leaves "Comm. OK" in place.
void TestControlWordPanel::updateAndSupplyVoltageInTheReceiverForm() {
    Rig r;
    r.fx.openPort();
    r.panel.UpdateCycle();
    QCOMPARE(r.fx.serial.writes,
             (QStringList{"SW8013\r", "SWA620\r", "SWE196\r", "SWC80E\r", "SWC000\r", "HH\r\n"}));
    QCOMPARE(r.fx.CommStatus->Text(), QString("Sent"));

    r.fx.CommStatus->setText("Comm. OK");
    r.fx.serial.clearWrites();
    r.panel.PowerSupply->setText("3.3");
    QTest::keyClick(r.panel.PowerSupply, Qt::Key_Return);
    QCOMPARE(r.fx.serial.writes, QStringList{"VA1\r"});
    QCOMPARE(r.fx.CommStatus->Text(), QString("Comm. OK"));

    r.fx.serial.setPortOpen(false);
    r.panel.UpdateCycle();
    QCOMPARE(r.fx.messages.lastText(), linktext::controlCommandsNotUpdated());
}

void TestControlWordPanel::statusLineBlankIsTheOperationsChoice() {
    Rig r;
    r.fx.openPort();
    r.panel.Statusline->setText("note");
    r.panel.sendWithoutBlank();
    QCOMPARE(r.text("Statusline"), QString("note"));
    QCOMPARE(r.fx.serial.writes, QStringList{"SWC80E\r"});
    r.panel.UpdateCycle();
    // UpdateCycle, unlike sendWithoutBlank, blanks the status line to a single space.
    QCOMPARE(r.text("Statusline"), QString(" "));

    r.fx.serial.setPortOpen(false);
    r.panel.sendWithoutBlank();
    QCOMPARE(r.text("Statusline"), linktext::communicationFault());
    QCOMPARE(r.fx.messages.texts(), QStringList{linktext::controlCommandsNotUpdated()});
}

QTEST_MAIN(TestControlWordPanel)
#include "tst_control_word_panel.moc"
