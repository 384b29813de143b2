// The ZE61/ZE62 transceiver panel on the doubles: the start state of each
// chip, the words its settings give, the PLL and synch-pattern texts, the
// tabs and a reload by the TRX list.

#include "greta_v3_rig.h"
#include "panels/control_word/system_separator_check.h"
#include "support/ism_fixture.h"

#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace corvina;
using namespace corvina::test;

namespace {

using Panel = GretaV3Rig<IsmFixture>;

// Same order as the words column in startState_data: the fourteen boxes pair index by index with
// its fourteen expected words, the last two (Text13, Text15) being empty for ZE61.
const QStringList kWordBoxes{"Ctrlw",     "Freqw", "PowerW", "Recw",  "TXCtrlw",
                             "Wkupw",     "Dutyw", "LBDw",   "AFCw",  "Dataratew",
                             "Datafiltw", "FIFOw", "Text13", "Text15"};

} // namespace

// Each slot builds its own Panel, so a load, a tab or a setting from one test never carries into
// the next.
class TestGretaV3 : public QObject {
    Q_OBJECT
private slots:
    void startState_data();
    void startState();
    void unknownChipKeepsDesignState();
    void wordFromSettings_data();
    void wordFromSettings();
    void pllCommand_data();
    void pllCommand();
    void pllListRunsOnAPickOnly_data();
    void pllListRunsOnAPickOnly();
    void synchByte_data();
    void synchByte();
    void synchCharacterDisplay();
    void wakeUpArrowsEnterAtOnce();
    void displaysUseTheSystemSeparator();
    void tabsShowExactlyOneFrame();
    void choosingAChipStartsAfresh();
};

void TestGretaV3::startState_data() {
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("band");
    // ZE61 leaves the synch command and PLL boxes empty; its Ctrlw 8003 and Freqw A7D0 are the
    // only ZE61-only words.
    QTest::newRow("ZE61") << "ZE61"
                          << QStringList{"8003", "A7D0", "8200", "92C0", "9800", "E196", "C80E",
                                         "C000", "C465", "C623", "C22C", "CA80", "",     ""}
                          << "315"
                          << "Band315";
    // ZE62 differs from ZE61 in Ctrlw (8013 against 8003), Freqw (A620 against A7D0) and the
    // filled Text13/Text15 commands; the other ten words are shared.
    QTest::newRow("ZE62") << "ZE62"
                          << QStringList{"8013", "A620", "8200", "92C0", "9800", "E196", "C80E",
                                         "C000", "C465", "C623", "C22C", "CA80", "CED4", "CC67"}
                          << "433.92"
                          << "Band433";
}

// Checks the whole panel right after a load through the host, before any user action, for the chip
// given in the row.
void TestGretaV3::startState() {
    QFETCH(QString, chip);
    QFETCH(QStringList, words);
    QFETCH(QString, centre);
    QFETCH(QString, band);
    Panel p(chip);
    const bool ze62 = chip == "ZE62";
    QCOMPARE(p.w->Caption(), chip + " Transceiver Design Assistant");
    QCOMPARE(p.text("Label80"), chip);
    // The design size is kept in twips and compared after conversion, so the check holds at any
    // screen resolution.
    QCOMPARE(p.w->sizeHint(), QSize(twipsToPixels(14160), twipsToPixels(9825)));
    QCOMPARE(p.w->border(), ChildWindow::Border::FixedSingle);
    QVERIFY(!p.w->hasMaxButton());
    for (int i = 0; i < kWordBoxes.size(); ++i)
        QCOMPARE(p.text(kWordBoxes[i]), words[i]);
    QCOMPARE(p.text("FreqCenter"), centre);
    QCOMPARE(p.text("FreqStep"), QString("2.5"));
    QVERIFY(p.c<OptionButton>(band)->Value());
    QCOMPARE(p.shown("Band315"), !ze62);
    // With Band315 hidden on ZE62 (previous check), Band433 sits higher: 500 twips against 700 for
    // ZE61.
    QCOMPARE(p.c<QWidget>("Band433")->y(), twipsToPixels(ze62 ? 500 : 700));
    for (const char *name : {"Text13", "Text14", "Text15", "Combo1", "Check1", "Check2", "Check3",
                             "chkSynchChar", "txtSychChar"})
        QCOMPARE(p.shown(name), ze62);
    // Text14 and txtSychChar hold these texts for both chips, even where hidden; txtSychChar is 2D
    // followed by the synch byte D4.
    QCOMPARE(p.text("Text14"), QString("D4"));
    QCOMPARE(p.text("txtSychChar"), QString("2DD4"));
    QCOMPARE(p.text("Combo1"), QString(">5 MHz"));
    QCOMPARE(p.text("status(1)"), QString("RGIT"));
    QCOMPARE(p.text("status(3)"), QString("RGUR"));
    QCOMPARE(p.text("status(8)"), QString("ATS"));
    QCOMPARE(p.text("DATARATE"), QString("9.579"));
    QCOMPARE(p.text("WKUPTIME"), QString("0.3"));
    QCOMPARE(p.text("DUTY_CALC"), QString("10"));
    QCOMPARE(p.text("LBDV"), QString("2.2"));
    QVERIFY(p.ticked("afcen") && p.ticked("afcfi") && !p.ticked("afcst") && !p.ticked("afcoen"));
    QVERIFY(!p.c<QWidget>("afcst")->isEnabled());
    QVERIFY(p.c<OptionButton>("Pin8IsInt")->Value());
    QVERIFY(p.shown("LabelUpdate"));
    QVERIFY(!p.shown("LabelCalibration"));
    QCOMPARE(p.text("Statusline"),
             QString("Update chip control commands, and power management settings!"));
    QCOMPARE(p.w->CurrentTab, 1);
    // Both timers exist with a 200 ms interval but are idle until something starts them.
    QVERIFY(!p.w->Timer1->isActive() && !p.w->Timer3->isActive());
    QCOMPARE(p.w->Timer1->interval(), 200);
    QCOMPARE(p.w->Timer3->interval(), 200);
    QCOMPARE(p.w->Rev, 1);
    QCOMPARE(p.w->automatic_update, std::int16_t(0));
    // The sample-code result text is already composed for the chip but hidden; Command1 shows it
    // (see the files test).
    QCOMPARE(p.text("Label81"), "C:/" + chip + ".txt   Done");
    QVERIFY(!p.shown("Label81"));
    // Loading the panel sends nothing over the serial double.
    QVERIFY(p.fx.serial.writes.isEmpty());
}

void TestGretaV3::unknownChipKeepsDesignState() {
    // A load while Trans names neither chip (the workspace restore): the
    // ZE61 words, the design captions, the ZE62 controls still showing.
    Panel p{QString()};
    QCOMPARE(p.w->Caption(), QString("ZE61 Transceiver Design Assistant"));
    QCOMPARE(p.text("Ctrlw"), QString("8003"));
    QCOMPARE(p.text("Freqw"), QString("A7D0"));
    QVERIFY(p.shown("Band315") && p.shown("Text15") && p.shown("Text14"));
    QCOMPARE(p.text("Text13"), QString());
    QCOMPARE(p.text("Text15"), QString());
    QVERIFY(!p.shown("chkSynchChar"));
}

// Each step is a control name and a value, given to set() in order; the row's word is what the box
// shows after the last step. For example, EnTXLatch turns Ctrlw 8003 into 8083 (0x80 added),
// EnRxFIFO adds 0x40 for 80C3, and Band915 adds 0x30 more for 80F3.
void TestGretaV3::wordFromSettings_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("word");
    QTest::newRow("TX register") << QStringList{"EnTXLatch=1"} << "Ctrlw"
                                 << "8083";
    QTest::newRow("TX register and RX FIFO") << QStringList{"EnTXLatch=1", "EnRxFIFO=1"} << "Ctrlw"
                                             << "80C3";
    QTest::newRow("915 MHz") << QStringList{"EnTXLatch=1", "EnRxFIFO=1", "Band915=1"} << "Ctrlw"
                             << "80F3";
    QTest::newRow("receiver on") << QStringList{"chb_er=1"} << "PowerW"
                                 << "8280";
    // Unticking returns PowerW to its start 8200, so the bit is cleared and not only set.
    QTest::newRow("receiver on and off") << QStringList{"chb_er=1", "chb_er=0"} << "PowerW"
                                         << "8200";
    QTest::newRow("all enables") << QStringList{"chb_er=1", "chb_ebb=1", "chb_et=1", "chb_es=1",
                                                "chb_ex=1", "chb_eb=1",  "chb_ew=1", "chb_dc=1"}
                                 << "PowerW"
                                 << "82FF";
    QTest::newRow("data detector output") << QStringList{"Pin8IsVDI=1"} << "Recw"
                                          << "96C0";
    QTest::newRow("400 kHz") << QStringList{"BasebandBW=400 kHz"} << "Recw"
                             << "9220";
    // A lower-case value that is not in the list leaves the Recw code at its start 92C0.
    QTest::newRow("lower-case VDI keeps its code") << QStringList{"VDI=fast"} << "Recw"
                                                   << "92C0";
    QTest::newRow("tx largest") << QStringList{"ModFreq=240 kHz", "ModPol=fo - df",
                                               "OutputPower=-21 dB"}
                                << "TXCtrlw"
                                << "99F7";
    QTest::newRow("tx -3 dB") << QStringList{"OutputPower=-3 dB"} << "TXCtrlw"
                              << "9801";
    QTest::newRow("typed polarity") << QStringList{"ModPol=fo-df"} << "TXCtrlw"
                                    << "9900";
    // Typed values between list entries are not rounded to the nearest: -4.5 and -7.5 both give
    // code 2 (9802), while -60 beyond the last entry gives the top code 7 (9807).
    QTest::newRow("power -4.5") << QStringList{"OutputPower=-4.5"} << "TXCtrlw"
                                << "9802";
    QTest::newRow("power -7.5") << QStringList{"OutputPower=-7.5"} << "TXCtrlw"
                                << "9802";
    QTest::newRow("power beyond the list") << QStringList{"OutputPower=-60"} << "TXCtrlw"
                                           << "9807";
    QTest::newRow("battery and clock") << QStringList{"CLKout=10 MHz", "LBD=31"} << "LBDw"
                                       << "C0FF";
    QTest::newRow("data rate limit") << QStringList{"DATARATEDIV=200"} << "Dataratew"
                                     << "C67F";
    QTest::newRow("prescaler") << QStringList{"dataratepresc=1"} << "Dataratew"
                               << "C6A3";
    QTest::newRow("AFC manual") << QStringList{"AFCauto=Manual", "AFCres=+3/-4 Fres", "afcst=1",
                                               "afcoen=1"}
                                << "AFCw"
                                << "C43F";
    // Going back from Manual to an auto mode keeps the bits set while manual: C43F becomes C4FF
    // and is not reset.
    QTest::newRow("AFC keep") << QStringList{"AFCauto=Manual", "afcst=1", "afcoen=1",
                                             "AFCres=+3/-4 Fres", "AFCauto=Auto, keep Foffset"}
                              << "AFCw"
                              << "C4FF";
    QTest::newRow("ASK filter unknown") << QStringList{"FILTTYPE=Digital LPF (ASK)"} << "Datafiltw"
                                        << "C22C";
    QTest::newRow("analog auto DQD 7")
        << QStringList{"FILTTYPE=Analog LPF", "ClkRecMode=Auto", "STATEFILT=7"} << "Datafiltw"
        << "C2BF";
    QTest::newRow("FIFO all") << QStringList{"ITLEVEL=15", "FIFOstrt=Always", "ffillen=1",
                                             "SensResEn=1"}
                              << "FIFOw"
                              << "CAF7";
    // Always gives CA84; a following unknown start mode keeps that code rather than returning to
    // CA80.
    QTest::newRow("fill start unknown keeps")
        << QStringList{"FIFOstrt=Always", "FIFOstrt=VDI"} << "FIFOw"
        << "CA84";
    // A typed 16 gives the same high nibble F as ITLEVEL=15 in the row above.
    QTest::newRow("IT level typed 16") << QStringList{"ITlevelNr=16"} << "FIFOw"
                                       << "CAF0";
}

// Runs on the ZE61 panel, whose start words are those of the ZE61 row in startState_data.
void TestGretaV3::wordFromSettings() {
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    QFETCH(QString, word);
    Panel p;
    // Hiding the update marker first lets the last check prove that the settings showed it again.
    p.c<Label>("LabelUpdate")->hide();
    p.apply(steps);
    QCOMPARE(p.text(box), word);
    QVERIFY(p.shown("LabelUpdate"));
}

// Any recompute replaces the loaded CC67: the start slew entry alone yields CC02. Dithering adds
// 0x04 (CC06). "3 MHz" is a list entry giving 0x20, and an unlisted "4 MHz" afterwards keeps that
// 0x20 (CC22).
void TestGretaV3::pllCommand_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("pll");
    QTest::newRow("dithering") << QStringList{"Check2=1"} << "CC06";
    QTest::newRow("dithering off") << QStringList{"Check2=1", "Check2=0"} << "CC02";
    QTest::newRow("all") << QStringList{"Combo1=<2.5 MHz", "Check1=1", "Check2=1", "Check3=1"}
                         << "CC57";
    QTest::newRow("slowest slew alone") << QStringList{"Combo1=>5 MHz"} << "CC02";
    QTest::newRow("unlisted slew keeps") << QStringList{"Combo1=3 MHz", "Combo1=4 MHz"} << "CC22";
}

// Only ZE62 shows the PLL controls, so the rows run on that chip.
void TestGretaV3::pllCommand() {
    QFETCH(QStringList, steps);
    QFETCH(QString, pll);
    Panel p("ZE62");
    p.c<Label>("LabelUpdate")->hide();
    p.apply(steps);
    QCOMPARE(p.text("Text15"), pll);
    // The PLL command needs no marker.
    QVERIFY(!p.shown("LabelUpdate"));
}

// The slew list has a Click only: typing, even an entry's whole text, and
// leaving the box recompute nothing; a pick does.
void TestGretaV3::pllListRunsOnAPickOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("an entry's text") << ">5 MHz";
    QTest::newRow("another entry's text") << "3 MHz";
    QTest::newRow("no entry") << "1 MHz";
}

// First builds CC57, whose 0x40 comes from "<2.5 MHz" and is the slew value 64 checked below.
void TestGretaV3::pllListRunsOnAPickOnly() {
    QFETCH(QString, typed);
    Panel p("ZE62");
    p.apply({"Combo1=<2.5 MHz", "Check1=1", "Check2=1", "Check3=1"});
    QCOMPARE(p.text("Text15"), QString("CC57"));
    auto *slew = p.c<ComboBox>("Combo1");
    // Edits the combo's line edit directly rather than through set(), so no Click is emitted.
    slew->lineEdit()->clear();
    QTest::keyClicks(slew->lineEdit(), typed);
    QTest::keyClick(slew->lineEdit(), Qt::Key_Return);
    emit slew->lineEdit()->editingFinished();
    QCOMPARE(p.text("Text15"), QString("CC57"));
    // The typed text selects no list entry, even when it equals one, so the index stays -1 and the
    // slew field keeps 64.
    QCOMPARE(slew->ListIndex(), -1);
    QCOMPARE(p.w->slew, std::int16_t(64));
    // Picking ">5 MHz" from the list.
    emit slew->activated(0);
    // Index 0 is ">5 MHz"; picking it removes the 0x40, so CC57 becomes CC17.
    QCOMPARE(p.text("Text15"), QString("CC17"));
}

// Entries go into Text14 after a first "2A". Valid text is upper-cased and put after "CE" without
// padding: "" gives "CE" and "7" gives "CE7". A three-character entry empties the box and resets
// Text13 to CED4 rather than keeping CE2A.
void TestGretaV3::synchByte_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("byte");
    QTest::addColumn<QString>("command");
    QTest::newRow("lower case") << "d4"
                                << "D4"
                                << "CED4";
    QTest::newRow("2a") << "2a"
                        << "2A"
                        << "CE2A";
    QTest::newRow("empty") << ""
                           << ""
                           << "CE";
    QTest::newRow("one character") << "7"
                                   << "7"
                                   << "CE7";
    QTest::newRow("three characters") << "AB1"
                                      << ""
                                      << "CED4";
}

void TestGretaV3::synchByte() {
    QFETCH(QString, entry);
    QFETCH(QString, byte);
    QFETCH(QString, command);
    // The synch byte box is shown only on ZE62.
    Panel p("ZE62");
    // Setting 2A first makes a kept value, a new value and a reset to D4 give different results in
    // each row.
    p.set("Text14", "2A");
    p.set("Text14", entry);
    QCOMPARE(p.text("Text14"), byte);
    QCOMPARE(p.text("Text13"), command);
    QVERIFY(p.shown("LabelUpdate"));
}

// Entering a new byte does not change txtSychChar by itself; only toggling chkSynchChar redraws
// it. Ticked, it shows the byte alone and FIFOw gains 0x08 (CA80 to CA88); unticked, it shows 2D
// plus the byte.
void TestGretaV3::synchCharacterDisplay() {
    Panel p("ZE62");
    // A click into the byte box empties it at once.
    auto *byteBox = p.c<TextBox>("Text14");
    QTest::mouseClick(byteBox, Qt::LeftButton);
    QCOMPARE(p.text("Text14"), QString());
    p.set("Text14", "5a");
    QCOMPARE(p.text("txtSychChar"), QString("2DD4"));
    p.set("chkSynchChar", "1");
    QCOMPARE(p.text("txtSychChar"), QString("5A"));
    QCOMPARE(p.text("FIFOw"), QString("CA88"));
    p.set("chkSynchChar", "0");
    QCOMPARE(p.text("txtSychChar"), QString("2D5A"));
    QCOMPARE(p.text("FIFOw"), QString("CA80"));
}

// Starts WKUPM at 255, so the up arrow must hold it there: Wkupw's low byte becomes FF, and
// DUTY_USEM follows it at once.
void TestGretaV3::wakeUpArrowsEnterAtOnce() {
    Panel p;
    p.set("WKUPM", "255");
    p.c<Label>("LabelUpdate")->hide();
    p.ui.click("ImgWKUPM_Up");
    QCOMPARE(p.text("WKUPM"), QString("255"));
    QCOMPARE(p.text("Wkupw"), QString("E1FF"));
    QCOMPARE(p.text("DUTY_USEM"), QString("255"));
    QVERIFY(p.shown("LabelUpdate"));
    // Two down clicks bring WKUPR to 0, which clears 0x100 in Wkupw (E1FF to E0FF).
    p.ui.click("ImgWKUPR_Down");
    p.ui.click("ImgWKUPR_Down");
    QCOMPARE(p.text("WKUPR"), QString("0"));
    QCOMPARE(p.text("Wkupw"), QString("E0FF"));
    // A zero WKUPM makes the duty shown 100 while the Dutyw word keeps its start C80E.
    p.set("WKUPM", "0");
    QCOMPARE(p.text("DUTY_CALC"), QString("100"));
    QCOMPARE(p.text("Dutyw"), QString("C80E"));
}

void TestGretaV3::displaysUseTheSystemSeparator() {
    checkDisplaysUseTheSystemSeparator<Panel>();
}

// Frames are numbered 1 to 7, and chooseTab takes the same 1-based number, clicking tab index-1 of
// the strip.
void TestGretaV3::tabsShowExactlyOneFrame() {
    Panel p;
    const auto shownFrames = [&p] {
        QList<int> frames;
        for (int i = 1; i <= 7; ++i)
            if (p.shown(QString("Frame(%1)").arg(i)))
                frames << i;
        return frames;
    };
    QCOMPARE(shownFrames(), QList<int>{1});
    p.chooseTab(6);
    QCOMPARE(shownFrames(), QList<int>{6});
    QCOMPARE(p.w->CurrentTab, 6);
    // Choosing the tab already open must not hide its frame or show a second one.
    p.chooseTab(6);
    QCOMPARE(shownFrames(), QList<int>{6});
    p.ui.click("H_R1");
    QVERIFY(p.help.window() && !p.help.window()->isHidden());
}

// Each step below changes state (a tick, a tab, a command, the help window) that the chip change
// must undo.
void TestGretaV3::choosingAChipStartsAfresh() {
    Panel p;
    p.set("chb_er", "1");
    p.chooseTab(3);
    p.ui.click("Command4");
    p.ui.click("H_R1");
    // choose() unloads the panel and shows it anew, so the help window goes, the hide runs once
    // and the show sets TRXon again.
    p.choose("ZE62");
    QVERIFY(!p.help.window());
    QCOMPARE(p.host.calls.filter("GretaV3_hide").size(), 1);
    QVERIFY(p.fx.state.TRXon);
    QVERIFY(!p.ticked("chb_er"));
    QCOMPARE(p.text("PowerW"), QString("8200"));
    QCOMPARE(p.w->CurrentTab, 1);
    QCOMPARE(p.w->automatic_update, std::int16_t(0));
    QCOMPARE(p.text("Text15"), QString("CC67"));
    // A switch back to ZE61 empties the hidden PLL box instead of keeping ZE62's CC67.
    p.choose("ZE61");
    QVERIFY(!p.shown("Text15"));
    QCOMPARE(p.text("Text15"), QString());
}

QTEST_MAIN(TestGretaV3)
#include "tst_greta_v3.moc"
