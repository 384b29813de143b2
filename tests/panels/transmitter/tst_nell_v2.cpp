/*
 * Drives the ZA61 panel through NellV2Rig on the IsmFixture fakes, covering its start state and
 * how band, frequency, power, low-battery and wake-up entries rebuild the hex control words and
 * byte boxes. It also checks what Update, calibration, SLEEP, status read, IRQ poll and supply
 * voltage send, and how a closed, busy or lost port is reported. The shared CommState is the link
 * claim: a test sets it to 20 to stand for another window holding the link, and checks that an
 * exchange moves it through 1, 2 and 100 and back to 0. Timer handlers are called by hand, so each
 * step of an exchange runs at a known point.
 */
#include "nell_v2_rig.h"
#include "support/ism_fixture.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace corvina;
using namespace corvina::test;

namespace {

const QString kBusy = "Commport is busy. Please retry later!";
const QString kNotConnected = "Commport not available, Loadboard not connected!";

// The panel loaded through the host, on the fakes.
struct Panel : NellV2Rig<IsmFixture> {
    using NellV2Rig::NellV2Rig;
    QString text(const QString &name) const { return c(name)->Text(); }
    bool shown(const QString &name) const { return !c<QWidget>(name)->isHidden(); }
    void type(const QString &box, const QString &text) { c(box)->setText(text); }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            w->Timer3_Timer();
    }
};

// A port whose device goes away after a number of writes.
class LosingPort : public FakeSerialPort {
public:
    // The countdown to the unplug. With the value 1, the first write is recorded and then the port
    // is unplugged. Later writes drive the count below zero, so the port is unplugged only once.
    int writesBeforeLoss = 1;

protected:
    // The write is recorded before the count drops, so the write that causes the loss still shows
    // up in writes.
    void writeBytes(const QByteArray &bytes) override {
        FakeSerialPort::writeBytes(bytes);
        if (--writesBeforeLoss == 0)
            unplug();
    }
};

// Each word becomes "SW" + word + CR LF, followed by one HH. For example, {"8000"} gives
// "SW8000\r\n", "HH\r\n". These writes end in CR LF, while the ZE61/ZE62 panel's end in CR alone.
QStringList updateBytes(const QStringList &words) {
    QStringList out;
    for (const QString &word : words)
        out << "SW" + word + "\r\n";
    out << "HH\r\n";
    return out;
}

} // namespace

class TestNellV2 : public QObject {
    Q_OBJECT
private slots:
    void loadsStartState();
    void bandChangeKeepsFrequencyWord();
    void frequencyEntryByEnterAndStepButtons();
    void automaticUpdateSendsOnEveryStep();
    void settingListsMatchExactly_data();
    void settingListsMatchExactly();
    void revisionC_shortensPowerList();
    void powerManagementInterlocksAndBold();
    void lowBatteryAndWakeUpEntries();
    void powerPairOfExportFollowsLowBatteryChange();
    void updateSendsSixWordsThenHH();
    void updateOnClosedPort();
    void calibration_data();
    void calibration();
    void portLostOnTheWay_data();
    void portLostOnTheWay();
    void sleepPresetSendsNothing();
    void statusReadLightsBoxes();
    void statusReadBusyAndClosed();
    void irqPoll();
    void closingReleasesClaimAndHides_data();
    void closingReleasesClaimAndHides();
    void supplyVoltageReportsClosedPortOnce();
    void showStatusToggle();
};

void TestNellV2::loadsStartState() {
    Panel p;
    QVERIFY(p.w);
    QCOMPARE(p.w->Caption(), QString("ZA61  Transmitter Design Assistant"));
    QCOMPARE(p.w->Height(), 9100);
    QCOMPARE(p.w->Width(), 14145);
    QCOMPARE(p.fx.state.CurrentPath, QString("C:\\"));
    const QStringList words{"8000", "A7D0", "B0", "C000", "C200", "E000"};
    const QStringList boxes{"Ctrlw", "Freqw", "OutPowerw", "PowerMw", "LBDw", "Wkupw"};
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(p.text(boxes[i]), words[i]);
    // Each word's bytes appear in the byte boxes with an H suffix. For example, Freqw A7D0 fills
    // Text4 and Text5 as A7H and D0H, and PowerMw C000 fills Text9 and Text10.
    const QStringList bytes{"80H", "00H", "A7H", "D0H", "B0H", "00H", "C0H", "00H", "C2H", "00H"};
    const QList<int> byteBoxes{1, 2, 4, 5, 7, 8, 9, 10, 11, 12};
    for (int i = 0; i < byteBoxes.size(); ++i)
        QCOMPARE(p.text(QString("Text%1").arg(byteBoxes[i])), bytes[i]);
    QCOMPARE(p.w->var11, QString("B0H"));
    QCOMPARE(p.w->var12, QString("00H"));
    QCOMPARE(p.text("FreqCenter"), QString("315"));
    QCOMPARE(p.text("FreqStep"), QString("2.5"));
    QCOMPARE(p.text("WKUPTIME"), QString("0"));
    QCOMPARE(p.c<Label>("Label7")->Caption(), QString("sec"));
    QCOMPARE(p.text("LBDV"), QString("2.2"));
    QCOMPARE(p.c<ComboBox>("OutputPower")->ListCount(), 8);
    QCOMPARE(p.c<ComboBox>("Cxtal")->List(15), QString("16.0 pF"));
    QCOMPARE(p.w->revFlag(), 1);
    // F equals the low twelve bits of Freqw: A7D0 gives 0x7D0, which is 2000.
    QCOMPARE(p.w->F, 2000.0f);
    QVERIFY(p.shown("LabelUpdate"));
    QVERIFY(!p.shown("LabelCalibration"));
    QVERIFY(p.c<OptionButton>("Band315")->Value());
    QVERIFY(p.c<OptionButton>("Band315")->font().bold());
    QCOMPARE(p.text("Statusline"),
             QString("Update chip control words, and power management settings!"));
    QVERIFY(!p.shown("Statusline") && !p.shown("PowerSupply") && !p.shown("pm7") &&
            !p.shown("pm6") && !p.shown("ShowStatus"));
    QCOMPARE(p.c<TextBox>("WKUPM")->toolTip(), QString("Multiplier of the Wake-up timer period"));
    // At start status(2) is enabled and status(1) is not, before any read.
    QVERIFY(p.c("status(2)")->isEnabled() && !p.c("status(1)")->isEnabled());
    QVERIFY(p.fx.serial.writes.isEmpty());
}

void TestNellV2::bandChangeKeepsFrequencyWord() {
    Panel p;
    p.c<OptionButton>("Band868")->click();
    // The 868 band has centre 870 and a 5 kHz step. Freqw keeps A7D0, while Ctrlw changes and both
    // markers show.
    QCOMPARE(p.text("FreqCenter"), QString("870"));
    QCOMPARE(p.text("FreqStep"), QString("5"));
    QCOMPARE(p.text("Ctrlw"), QString("9000"));
    QCOMPARE(p.text("Freqw"), QString("A7D0"));
    QVERIFY(p.shown("LabelUpdate") && p.shown("LabelCalibration"));
    QVERIFY(p.c<OptionButton>("Band868")->font().bold());
    QVERIFY(!p.c<OptionButton>("Band315")->font().bold());
    // The panel computes on the new band's constants.
    p.type("FreqCenter", "868.0025");
    p.w->FreqCenter_LostFocus();
    QCOMPARE(p.text("Freqw"), QString("A640"));
    QCOMPARE(p.text("FreqCenter"), QString("868"));
}

void TestNellV2::frequencyEntryByEnterAndStepButtons() {
    Panel p;
    p.type("FreqCenter", "300");
    QTest::keyClick(p.c("FreqCenter"), Qt::Key_Return);
    // 300 is below the lowest value and clamps to 310.24. That fits 315 − (2000 − 96) × 0.0025,
    // with 96 the low bits of A060.
    QCOMPARE(p.text("FreqCenter"), QString("310.24"));
    QCOMPARE(p.text("Freqw"), QString("A060"));
    QCOMPARE(p.text("Statusline"), QString("Minimum frequency reached!"));

    p.type("FreqCenter", "315");
    p.w->FreqCenter_LostFocus();
    // A valid entry resets the status line to a single space.
    QCOMPARE(p.text("Statusline"), QString(" "));
    p.c<CommandButton>("Command2")->click();
    QCOMPARE(p.text("FreqCenter"), QString("315.0025"));
    QCOMPARE(p.text("Freqw"), QString("A7D1"));

    // 319.7575 is F = 3903, the top value, so stepping up stays there and reports the maximum. No
    // step sends anything while automatic update is off.
    p.type("FreqCenter", "319.7575");
    p.c<CommandButton>("Command2")->click();
    QCOMPARE(p.w->F, 3903.0f);
    QCOMPARE(p.text("Statusline"), QString("Maximum frequency reached!"));
    QVERIFY(p.fx.serial.writes.isEmpty());
}

void TestNellV2::automaticUpdateSendsOnEveryStep() {
    Panel p;
    p.fx.openPort();
    auto *toggle = p.c<CommandButton>("Command4");
    QCOMPARE(toggle->text(), QString("Automatic Update"));
    toggle->click();
    // The first toggle click turns automatic update on. Command3 then steps down one, from A7D0 to
    // A7CF, and sends all six words at once.
    QCOMPARE(p.w->automatic_update, std::int16_t(1));
    QCOMPARE(toggle->text(), QString("Automatic Update ON"));
    p.c<CommandButton>("Command3")->click();
    QCOMPARE(p.fx.serial.writes, updateBytes({"8000", "A7CF", "B0", "C000", "C200", "E000"}));
    QVERIFY(!p.shown("LabelUpdate"));
    // The second click turns it off, so the next step only raises the marker.
    toggle->click();
    QCOMPARE(toggle->text(), QString("Automatic Update OFF"));
    p.fx.serial.clearWrites();
    p.c<CommandButton>("Command3")->click();
    QVERIFY(p.fx.serial.writes.isEmpty());
    QVERIFY(p.shown("LabelUpdate"));
}

void TestNellV2::settingListsMatchExactly_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::newRow("clock") << "CLKout"
                           << "2 MHz"
                           << "8300";
    QTest::newRow("crystal") << "Cxtal"
                             << "12.5 pF"
                             << "8080";
    QTest::newRow("polarity") << "ModPol"
                              << "fo - df"
                              << "8008";
    QTest::newRow("polarity any other text") << "ModPol"
                                             << "x"
                                             << "8008";
    QTest::newRow("deviation") << "ModFreq"
                               << "240 kHz"
                               << "8007";
    QTest::newRow("unlisted keeps field") << "CLKout"
                                          << "3 MHz"
                                          << "8000";
    QTest::newRow("case counts") << "ModFreq"
                                 << "30 KHZ"
                                 << "8000";
}

void TestNellV2::settingListsMatchExactly() {
    QFETCH(QString, combo);
    QFETCH(QString, text);
    Panel p;
    p.fx.openPort();
    // UpdateCycle runs first so the marker is hidden and any change that raises it can be seen.
    p.w->UpdateCycle();
    QVERIFY(!p.shown("LabelUpdate"));
    // Setting the combo's text alone rebuilds Ctrlw. Text that is unlisted, or that differs only
    // in case, leaves the start word 8000. An unlisted ModPol text still gives the same word as
    // "fo - df".
    p.c<ComboBox>(combo)->setText(text);
    QTEST(p.text("Ctrlw"), "word");
    QVERIFY(p.shown("LabelUpdate"));
}

void TestNellV2::revisionC_shortensPowerList() {
    // With revision 'C' or below, the power list has four entries, Pmax is selected and the
    // Revision combo turns light yellow.
    Panel p("'C' or below");
    auto *power = p.c<ComboBox>("OutputPower");
    QCOMPARE(p.w->revFlag(), 0);
    QCOMPARE(power->ListCount(), 4);
    QCOMPARE(power->Text(), QString("Pmax"));
    QCOMPARE(backColor(p.c<ComboBox>("Revision")), vb::LightYellow);
    p.c<ComboBox>("Modulation")->setText("ASK");
    power->setListIndex(3);
    QCOMPARE(p.text("OutPowerw"), QString("B7"));
    QCOMPARE(p.text("Text7"), QString("B7H"));
    // A typed step beyond the four entries stays a power-setting command.
    power->setText("-21 dB");
    QCOMPARE(p.text("OutPowerw"), QString("B7"));

    // Switching back to 'D' or above restores eight entries and recomputes OutPowerw from the
    // current setting, now B8. -21 dB then gives BF.
    p.c<ComboBox>("Revision")->setText("'D' or above");
    QCOMPARE(power->ListCount(), 8);
    QCOMPARE(p.text("OutPowerw"), QString("B8"));
    power->setText("-21 dB");
    QCOMPARE(p.text("OutPowerw"), QString("BF"));
}

void TestNellV2::powerManagementInterlocksAndBold() {
    Panel p;
    p.c<CheckBox>("pm5")->setValue(1);
    p.c<CheckBox>("pm4")->setValue(1);
    QCOMPARE(p.text("PowerMw"), QString("C030"));
    QVERIFY(p.c<CheckBox>("pm5")->font().bold());
    // Ticking pm7 clears pm5 and pm4 and removes pm5's bold, so PowerMw changes from C030 to C080.
    p.c<CheckBox>("pm7")->setValue(1);
    QCOMPARE(p.c<CheckBox>("pm5")->Value(), 0);
    QCOMPARE(p.c<CheckBox>("pm4")->Value(), 0);
    QVERIFY(!p.c<CheckBox>("pm5")->font().bold());
    QCOMPARE(p.text("PowerMw"), QString("C080"));
    // pm0 also bolds the za61ck label, and its bit shows in PowerMw and in the byte boxes Text9
    // and Text10.
    p.c<CheckBox>("pm0")->click();
    QVERIFY(p.c<Label>("za61ck")->font().bold());
    QCOMPARE(p.text("PowerMw"), QString("C081"));
    QCOMPARE(p.text("Text9"), QString("C0H"));
    QCOMPARE(p.text("Text10"), QString("81H"));
}

void TestNellV2::lowBatteryAndWakeUpEntries() {
    Panel p;
    // An LBD of 40 clamps to 31, which is 0x1F in LBDw. LBDV follows 2.2 + 31 × 0.1 = 5.3.
    p.type("LBD", "40");
    QTest::keyClick(p.c("LBD"), Qt::Key_Return);
    QCOMPARE(p.text("LBD"), QString("31"));
    QCOMPARE(p.text("LBDw"), QString("C21F"));
    QCOMPARE(p.text("LBDV"), QString("5.3"));

    // WKUPM 300 clamps to 255. 255 × 2^12 ms is 1044.48 s, shown as 17.408 with the unit label
    // switched to min; Wkupw carries 12 and FF.
    p.type("WKUPM", "300");
    p.type("WKUPR", "12");
    QTest::keyClick(p.c("WKUPR"), Qt::Key_Return);
    QCOMPARE(p.text("WKUPM"), QString("255"));
    QCOMPARE(p.text("WKUPTIME"), QString("17.408"));
    QCOMPARE(p.c<Label>("Label7")->Caption(), QString("min"));
    QCOMPARE(p.text("Wkupw"), QString("ECFF"));
}

void TestNellV2::powerPairOfExportFollowsLowBatteryChange() {
    Panel p;
    // Picking power index 1 changes var5 to B1H, but var11 keeps B0H until the low-battery entry
    // changes. The LBD change then refreshes var11 and var12 and sets var9 and var10 from LBDw.
    p.c<ComboBox>("OutputPower")->setListIndex(1);
    QCOMPARE(p.w->var5, QString("B1H"));
    QCOMPARE(p.w->var11, QString("B0H"));
    p.type("LBD", "3");
    p.w->LBD_LostFocus();
    QCOMPARE(p.w->var11, QString("B1H"));
    QCOMPARE(p.w->var12, QString("00H"));
    QCOMPARE(p.w->var9, QString("C2H"));
    QCOMPARE(p.w->var10, QString("03H"));
}

void TestNellV2::updateSendsSixWordsThenHH() {
    Panel p;
    p.fx.openPort();
    p.c<CommandButton>("Update")->click();
    QCOMPARE(p.fx.serial.writes, updateBytes({"8000", "A7D0", "B0", "C000", "C200", "E000"}));
    QCOMPARE(p.fx.CommStatus->Text(), QString("Sent"));
    QVERIFY(!p.shown("LabelUpdate"));
    QVERIFY(p.fx.messages.boxes.isEmpty());
}

void TestNellV2::updateOnClosedPort() {
    Panel p;
    p.c<CommandButton>("Update")->click();
    QVERIFY(p.fx.serial.writes.isEmpty());
    // With the port closed, Update writes nothing and shows one exclamation warning. The status
    // line reports a fault, CommStatus reads "No comm." and the marker stays.
    QCOMPARE(p.fx.messages.texts(),
             QStringList{"Commport not available, please open commport. Control words were not "
                         "updated."});
    QCOMPARE(p.fx.messages.boxes[0].icon, MsgIcon::Exclamation);
    QCOMPARE(p.fx.messages.boxes[0].title, QString("Corvina"));
    QCOMPARE(p.text("Statusline"), QString("Communication fault."));
    QVERIFY(p.shown("LabelUpdate"));
    QCOMPARE(p.fx.CommStatus->Text(), QString("No comm."));
}

// Every row sends the same two words and leaves pm4 ticked with PowerMw C030. Only the row where
// pm4 was already ticked and an Update had run clears the calibration marker.
void TestNellV2::calibration_data() {
    QTest::addColumn<bool>("synthesizerTicked");
    QTest::addColumn<bool>("updatedBefore");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("calibrationMarker");
    QTest::newRow("synthesizer clear")
        << false << true << QStringList{"SWC020\r\n", "SWC030\r\n"} << true;
    QTest::newRow("synthesizer ticked, updated")
        << true << true << QStringList{"SWC020\r\n", "SWC030\r\n"} << false;
    QTest::newRow("update pending")
        << true << false << QStringList{"SWC020\r\n", "SWC030\r\n"} << true;
}

void TestNellV2::calibration() {
    QFETCH(bool, synthesizerTicked);
    QFETCH(bool, updatedBefore);
    Panel p;
    p.fx.openPort();
    p.c<CheckBox>("pm5")->setValue(1);
    p.c<CheckBox>("pm4")->setValue(synthesizerTicked ? 1 : 0);
    // Choosing Band433 raises the calibration marker before the optional Update.
    p.c<OptionButton>("Band433")->click();
    if (updatedBefore)
        p.w->UpdateCycle();
    p.fx.serial.clearWrites();
    p.c<CommandButton>("CalibratePLL")->click();
    QTEST(p.fx.serial.writes, "sent");
    QCOMPARE(p.c<CheckBox>("pm4")->Value(), 1);
    QCOMPARE(p.text("PowerMw"), QString("C030"));
    QTEST(p.shown("LabelCalibration"), "calibrationMarker");
    QCOMPARE(p.fx.CommStatus->Text(), QString("Sent"));

    // With the port closed, a direct CalibrateSynthesizer call writes nothing and shows the
    // synthesizer warning.
    p.fx.serial.setPortOpen(false);
    p.fx.serial.clearWrites();
    p.w->CalibrateSynthesizer();
    QVERIFY(p.fx.serial.writes.isEmpty());
    QCOMPARE(
        p.fx.messages.lastText(),
        QString("Commport not available, please open commport. Synthesizer was not calibrated!"));
}

void TestNellV2::portLostOnTheWay_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("warning");
    QTest::newRow("update") << "Update"
                            << "Commport not available, please open commport. Control words were "
                               "not updated.";
    QTest::newRow("calibration")
        << "CalibratePLL"
        << "Commport not available, please open commport. Synthesizer was not calibrated!";
}

void TestNellV2::portLostOnTheWay() {
    QFETCH(QString, button);
    Panel p;
    LosingPort port;
    port.setPortOpen(true);
    // The panel writes through MSComm1, so the losing port is swapped in there and a single write
    // is recorded before the unplug.
    p.fx.state.MSComm1 = &port;
    p.c<OptionButton>("Band433")->click();
    p.c<CommandButton>(button)->click();
    QCOMPARE(port.writes.size(), 1);
    QTEST(p.fx.messages.lastText(), "warning");
    QCOMPARE(p.text("Statusline"), QString("Communication fault."));
    QCOMPARE(p.fx.CommStatus->Text(), QString("No comm."));
    // After the loss both markers remain shown, so nothing counts as sent.
    QVERIFY(p.shown("LabelUpdate") && p.shown("LabelCalibration"));
    // MSComm1 is pointed back at the fixture's port before the local port goes out of scope ahead
    // of p.
    p.fx.state.MSComm1 = &p.fx.serial;
}

void TestNellV2::sleepPresetSendsNothing() {
    Panel p;
    p.fx.openPort();
    for (const char *box : {"pm5", "pm4", "pm3", "pm2", "pm1"})
        p.c<CheckBox>(box)->setValue(1);
    p.w->UpdateCycle();
    p.fx.serial.clearWrites();
    p.c<CommandButton>("cmdSLEEP")->click();
    // SLEEP rewrites PowerMw to C001, ticking pm0 and clearing pm3, and sends nothing until the
    // next Update.
    QCOMPARE(p.text("PowerMw"), QString("C001"));
    QCOMPARE(p.c<CheckBox>("pm0")->Value(), 1);
    QCOMPARE(p.c<CheckBox>("pm3")->Value(), 0);
    QVERIFY(p.shown("LabelUpdate"));
    QVERIFY(p.fx.serial.writes.isEmpty());
}

void TestNellV2::statusReadLightsBoxes() {
    Panel p;
    p.fx.openPort();
    p.c<CommandButton>("ReadStatus")->click();
    QCOMPARE(p.fx.state.CommState, 1);
    QVERIFY(p.w->Timer3->isActive());
    // The read runs on Timer3 at 100 ms. The first tick writes the HH LL RR LL request and moves
    // CommState to 2.
    QCOMPARE(p.w->Timer3->interval(), 100);
    p.tick();
    QCOMPARE(p.fx.serial.writes, (QStringList{"HH\r", "LL\r", "RR\r", "LL\r"}));
    QCOMPARE(p.fx.state.CommState, 2);
    // The reply is queued before the second tick. That tick sends HH, moves CommState to 100 and
    // lights the boxes.
    p.fx.serial.receive("\n\rOK>A5\r\nOK>>>>");
    p.tick();
    QCOMPARE(p.fx.serial.writes.last(), QString("HH\r"));
    QCOMPARE(p.fx.state.CommState, 100);
    // A5: POR, PB2, LBD and nIRQ set.
    const QList<bool> expected{true, false, true, false, false, true, false, true};
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(p.lit(QString("status(%1)").arg(n)), expected[n - 1]);
    QCOMPARE(backColor(p.c("status(2)")), vb::ButtonFace);
    // The third tick ends the exchange, stops the timer and releases the claim.
    p.tick();
    QCOMPARE(p.fx.state.CommState, 0);
    QVERIFY(!p.w->Timer3->isActive());
    QVERIFY(!p.w->holdsClaim());
}

void TestNellV2::statusReadBusyAndClosed() {
    Panel p;
    p.c<CommandButton>("ReadStatus")->click();
    // With no port, the read shows the not-connected warning and does not claim the link.
    QCOMPARE(p.fx.messages.lastText(), kNotConnected);
    QCOMPARE(p.fx.state.CommState, 0);

    p.fx.openPort();
    p.fx.state.CommState = 20; // another window holds the link
    p.c<CommandButton>("ReadStatus")->click();
    // While another window holds CommState 20, both requests warn busy, leave the claim at 20 and
    // start no timer. Even a forced tick writes nothing.
    p.w->IRQpollSequence();
    QCOMPARE(p.fx.messages.texts().mid(1), (QStringList{kBusy, kBusy}));
    QCOMPARE(p.fx.messages.boxes.last().icon, MsgIcon::Exclamation);
    QCOMPARE(p.fx.state.CommState, 20);
    QVERIFY(!p.w->Timer3->isActive());
    p.tick();
    QVERIFY(p.fx.serial.writes.isEmpty());

    // A second request during the panel's own exchange is busy too.
    p.fx.state.CommState = 0;
    // One tick moves the panel's own read to CommState 2, so a second click in mid-exchange is
    // refused as busy.
    p.c<CommandButton>("ReadStatus")->click();
    p.tick();
    p.c<CommandButton>("ReadStatus")->click();
    QCOMPARE(p.fx.messages.lastText(), kBusy);
    QCOMPARE(p.fx.state.CommState, 2);
}

void TestNellV2::irqPoll() {
    Panel p;
    p.fx.openPort();
    // The IRQ poll claims CommState 1 and runs on Timer1 at 100 ms. It only reads and never
    // writes.
    p.w->IRQpollSequence();
    QCOMPARE(p.fx.state.CommState, 1);
    QCOMPARE(p.w->Timer1->interval(), 100);
    // With a '0' as the seventh received character the IRQ box lights; with a '1' there it stays
    // button-face. The third tick ends the poll and stops Timer1.
    p.fx.serial.receive("abcdef0");
    p.w->Timer1_Timer();
    p.w->Timer1_Timer();
    QVERIFY(p.lit("IRQ"));
    p.w->Timer1_Timer();
    QCOMPARE(p.fx.state.CommState, 0);
    QVERIFY(!p.w->Timer1->isActive());

    p.w->IRQpollSequence();
    p.fx.serial.receive("abcdef1ghijklmn");
    p.w->Timer1_Timer();
    p.w->Timer1_Timer();
    QVERIFY(!p.lit("IRQ"));
    QCOMPARE(backColor(p.c("IRQ")), vb::ButtonFace);
    QVERIFY(p.fx.serial.writes.isEmpty());
}

void TestNellV2::closingReleasesClaimAndHides_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("timerName");
    QTest::newRow("status read") << "ReadStatus"
                                 << "Timer3";
    QTest::newRow("IRQ poll") << "IRQpoll"
                              << "Timer1";
}

void TestNellV2::closingReleasesClaimAndHides() {
    QFETCH(QString, button);
    QFETCH(QString, timerName);
    Panel p;
    p.fx.openPort();
    p.c<CommandButton>(button)->click();
    // QPointer lets the check pass if the timer was deleted during unload, as well as if it was
    // stopped.
    QPointer<WindowTimer> timer = p.w->findChild<WindowTimer *>(timerName);
    QVERIFY(timer && timer->isActive());
    QVERIFY(QMetaObject::invokeMethod(p.w, qPrintable(timerName + "_Timer")));
    QCOMPARE(p.fx.state.CommState, 2);
    // Unloading in mid-exchange releases the claim to 0, stops the timer, calls NellV2_hide on the
    // host and clears TX0on.
    p.fx.host.unloadWindow("NellV2");
    QCOMPARE(p.fx.state.CommState, 0);
    QVERIFY(!timer || !timer->isActive());
    QVERIFY(p.fx.host.calls.contains("NellV2_hide"));
    QVERIFY(!p.fx.state.TX0on);

    // Closing while idle leaves someone else's claim alone.
    Panel q;
    // An idle panel must not clear a claim it does not hold, so 20 survives the unload.
    q.fx.state.CommState = 20;
    q.fx.host.unloadWindow("NellV2");
    QCOMPARE(q.fx.state.CommState, 20);
}

void TestNellV2::supplyVoltageReportsClosedPortOnce() {
    Panel p;
    auto *supply = p.c("PowerSupply");
    supply->setText("2.45");
    // The second call on a closed port adds no second warning, so only one message is expected.
    p.w->SetSupplyVoltage();
    supply->setText("2.5");
    p.w->SetSupplyVoltage();
    QCOMPARE(
        p.fx.messages.texts(),
        QStringList{"Commport not available, please open commport. PSU setting was not updated."});
    QCOMPARE(p.text("Statusline"), QString("Communication fault."));

    p.fx.openPort();
    // Above the limit, the box is reset to 5.4 with a maximum message while the send still goes
    // out.
    supply->setText("6");
    p.w->SetSupplyVoltage();
    QCOMPARE(p.fx.serial.writes, QStringList{"VC6\r\n"});
    QCOMPARE(supply->Text(), QString("5.4"));
    QCOMPARE(p.text("Statusline"), QString("Maximum supply voltage is 5.4 V!"));
    QCOMPARE(p.fx.CommStatus->Text(), QString("Sent"));

    // Return on the box also applies the entry. "3.0" is sent but reported as a format error.
    supply->setText("3.0");
    QTest::keyClick(supply, Qt::Key_Return);
    QCOMPARE(p.fx.serial.writes.last(), QString("V98\r\n"));
    QCOMPARE(p.text("Statusline"), QString("Incorrect Power Supply voltage format!  (3.0 V)"));
}

void TestNellV2::showStatusToggle() {
    Panel p;
    auto *button = p.c<CommandButton>("ShowStatus");
    // Each click toggles the window between 9100 and 9800 twips high and flips the button's
    // caption.
    button->click();
    QCOMPARE(p.w->Height(), 9800);
    QCOMPARE(button->text(), QString("Hide Status"));
    button->click();
    QCOMPARE(p.w->Height(), 9100);
    QCOMPARE(button->text(), QString("Show Status"));
}

QTEST_MAIN(TestNellV2)
#include "tst_nell_v2.moc"
