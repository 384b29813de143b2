// The ZB61 receiver panel on the doubles: its start state, the settings of
// every word, the entries, the scroll-bar pairs, the revision switch, the
// tabs and the window's life.

#include "ilse_v1_rig.h"
#include "panels/control_word/system_separator_check.h"
#include "support/ism_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace corvina;
using namespace corvina::test;

namespace {

// The receiver rig on the IsmFixture doubles, with two helpers added: the items of a list, and
// which of the seven frames are showing.
struct Panel : IlseV1Rig<IsmFixture> {
    QStringList items(const QString &combo) const { return ui.items<ComboBox>(combo); }
    // Returns the numbers of Frame(1) to Frame(7) that are not hidden, in ascending order; the tab
    // tests expect exactly one.
    QList<int> shownFrames() const {
        QList<int> frames;
        for (int i = 1; i <= 7; ++i)
            if (!c<QWidget>(QString("Frame(%1)").arg(i))->isHidden())
                frames << i;
        return frames;
    }
};

// The two lists are parallel: the i-th box shows the i-th four-digit hexadecimal word when the
// panel opens, so Ctrlw starts at 813C and FIFOw at CE88.
const QStringList kWordBoxes{"Ctrlw", "Freqw", "Recw",      "Wkupw",     "Dutyw",
                             "LBDw",  "AFCw",  "Dataratew", "Datafiltw", "FIFOw"};
const QStringList kStartWords{"813C", "A7D0", "C081", "E196", "CC08",
                              "C200", "C6FF", "C823", "C42C", "CE88"};

} // namespace

class TestIlseV1 : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void wordFromSettings_data();
    void wordFromSettings();
    void frequencyEntry_data();
    void frequencyEntry();
    void bandChangeKeepsFrequencyWord();
    void stepButtonsAndToggle();
    void stepButtonsTakeTheFocus();
    void numberEntries_data();
    void numberEntries();
    void entryRunsOnEnterAndFocusLossOnly();
    void wakeUpUnits_data();
    void wakeUpUnits();
    void arrowsStepOnlyANumber();
    void dutyCycleDisplay_data();
    void dutyCycleDisplay();
    void displaysUseTheSystemSeparator();
    void scrollBarPairsSettle_data();
    void scrollBarPairsSettle();
    void revisionEAndBack();
    void tabsShowExactlyOneFrame();
    void hideAndShowKeepSettings();
    void closeAndReopenStartsAfresh();
};

// Checks a freshly shown panel before any user action: the window's caption, border and size in
// twips converted to pixels, the dialog's defaults, every word and its controls, the tab state,
// and that nothing reached the serial port.
void TestIlseV1::startState() {
    Panel p;
    QVERIFY(p.w);
    QCOMPARE(p.w->Caption(), QString("ZB61 Design Assestant"));
    QCOMPARE(p.w->border(), ChildWindow::Border::FixedSingle);
    QVERIFY(p.w->hasMinButton() && p.w->hasMaxButton());
    QCOMPARE(p.w->sizeHint(), QSize(twipsToPixels(14160), twipsToPixels(9150)));
    // Creating the panel sets both the current path and the current drive on the shared state to
    // C:\.
    QCOMPARE(p.fx.state.CurrentPath, QString("C:\\"));
    QCOMPARE(p.fx.state.CurrentDrive, QString("C:\\"));
    QCOMPARE(p.dialog->DefaultExt, QString("rc"));
    QCOMPARE(p.dialog->Filter,
             QString("Receiver Configuration files (*.rc)|*.rc|All files (*.*)|*.*"));
    QVERIFY(p.dialog->InitDir.endsWith("\\..\\Project_Configurations"));

    for (int i = 0; i < kWordBoxes.size(); ++i)
        QCOMPARE(p.text(kWordBoxes[i]), kStartWords[i]);
    // The word fields hold the same values as their boxes, so CtrlwData 0x813C matches "813C". F
    // starts at count 2000, which the frequency rows tie to 315 in the 315 band.
    QCOMPARE(p.w->CtrlwData, 0x813C);
    QCOMPARE(p.w->FreqwData, 0xA7D0);
    QCOMPARE(p.w->RecwData, 0xC081);
    QCOMPARE(p.w->FFcmd_value, 0xCE88);
    QCOMPARE(p.w->F, 2000.0f);

    // Sample-code bytes of the first three words.
    const QStringList bytes{"81H", "3CH", "A7H", "D0H", "C0H", "81H"};
    // Each of the first three words is split into its high and low byte with an H suffix, so 813C
    // gives 81H and 3CH. var1 to var6 hold the same six texts.
    const QStringList byteBoxes{"Text1", "Text4", "Text5", "Text6", "Text7", "Text8"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(p.text(byteBoxes[i]), bytes[i]);
    QCOMPARE((QStringList{p.w->var1, p.w->var2, p.w->var3, p.w->var4, p.w->var5, p.w->var6}),
             bytes);

    // Frequency, enables and the settings column.
    QVERIFY(p.c<OptionButton>("Band315")->Value());
    // The chosen band's option and the ticked enable boxes are bold; unchosen or unticked ones are
    // not.
    QVERIFY(p.c<OptionButton>("Band315")->font().bold());
    QVERIFY(!p.c<OptionButton>("Band433")->font().bold());
    QCOMPARE(p.text("FreqCenter"), QString("315"));
    QCOMPARE(p.text("FreqStep"), QString("2.5"));
    QVERIFY(p.ticked("enx") && p.ticked("enrec"));
    QVERIFY(!p.ticked("enb") && !p.ticked("ent") && !p.ticked("disclk"));
    QVERIFY(p.c<CheckBox>("enx")->font().bold() && !p.c<CheckBox>("enb")->font().bold());
    QCOMPARE(p.text("Cxtal"), QString("10.0 pF"));
    QCOMPARE(p.text("BasebandBW"), QString("67 kHz"));
    QCOMPARE(p.text("VDI"), QString("Clock Recovery locked"));
    QCOMPARE(p.text("LNAgain"), QString("max."));
    QCOMPARE(p.text("DRSSI"), QString("-103 dBm"));
    QCOMPARE(p.items("VDI"),
             (QStringList{"DRSSI", "Data Quality Detect", "Clock Recovery locked", "Always"}));
    QCOMPARE(p.items("LNAgain"), (QStringList{"max.", "-6 dB", "-14 dB", "-20 dB"}));
    QCOMPARE(p.items("BasebandBW").first(), QString("67 kHz"));
    QCOMPARE(p.items("Cxtal").size(), 16);
    QCOMPARE(p.items("Revision"), (QStringList{"'E' or below", "'F' or above"}));
    QCOMPARE(p.c<CommandButton>("Command4")->text(), QString("Automatic Update"));

    // Wake-up, duty cycle, battery.
    QCOMPARE(p.text("WKUPM"), QString("150"));
    QCOMPARE(p.text("WKUPR"), QString("1"));
    QCOMPARE(p.text("WKUPTIME"), QString("0.3"));
    QCOMPARE(p.text("Label8"), QString("sec"));
    QVERIFY(!p.ticked("enlowdc"));
    QCOMPARE(p.text("DUTY_USEM"), QString("150"));
    QCOMPARE(p.text("DUTY"), QString("4"));
    QCOMPARE(p.text("DUTY_CALC"), QString("6"));
    QCOMPARE(p.text("CLKout"), QString("1 MHz"));
    QCOMPARE(p.text("LBD"), QString("0"));
    QCOMPARE(p.text("LBDV"), QString("2.2"));

    // AFC, data rate, data filter, FIFO.
    for (const char *box : {"afcen", "afcst", "afcfi", "afcoen"})
        QVERIFY(p.ticked(box));
    QCOMPARE(p.text("AFCauto"), QString("Auto, keep Foffset"));
    QVERIFY(p.c<QWidget>("AFCauto")->isEnabled());
    QCOMPARE(p.text("AFCres"), QString("+3/-4 Fs"));
    // afcst starts ticked but disabled in revision F; revisionEAndBack shows it enabled in
    // revision E.
    QVERIFY(!p.c<QWidget>("afcst")->isEnabled());
    QVERIFY(!p.ticked("dataratepresc") && p.c<QWidget>("dataratepresc")->isEnabled());
    QCOMPARE(p.text("DATARATEDIV"), QString("35"));
    QCOMPARE(p.text("DATARATE"), QString("9.579"));
    QCOMPARE(p.text("ClkRecMode"), QString("Slow"));
    QCOMPARE(p.text("FILTTYPE"), QString("Digital LPF"));
    QCOMPARE(p.items("FILTTYPE"), (QStringList{"Digital LPF (ASK)", "Digital LPF", "Analog LPF"}));
    QCOMPARE(p.c<ScrollBar>("STATEFILT")->Value(), 4);
    // The number box beside each scroll bar shows the value with a leading space, so STATEFILT at
    // 4 gives " 4".
    QCOMPARE(p.text("StatefiltNr"), QString(" 4"));
    // DFILTbit5 stays ticked while hidden, and every Datafiltw value in the rows below keeps that
    // bit.
    QVERIFY(p.ticked("DFILTbit5") && !p.shown("DFILTbit5"));
    QVERIFY(!p.ticked("fmodeen") && !p.ticked("ffillen"));
    QCOMPARE(p.text("FIFOstrt"), QString("VDI & Synchron pattern"));
    QVERIFY(p.c<QWidget>("ffillen")->isEnabled() && p.c<QWidget>("FFreset")->isEnabled());
    QCOMPARE(p.c<ScrollBar>("ITLEVEL")->Value(), 8);
    QCOMPARE(p.text("ITlevelNr"), QString(" 8"));

    // Window: tab 1, markers, status row, hidden controls.
    QCOMPARE(p.c<TabStrip>("TabStrip1")->selectedIndex(), 1);
    QCOMPARE(p.c<TabStrip>("TabStrip1")->tabCaption(2), QString("Duty Cycle "));
    // Only Frame(1) shows at the start, matching tab 1.
    QCOMPARE(p.shownFrames(), QList<int>{1});
    QCOMPARE(p.c<Frame>("Frame(1)")->title(), QString());
    QVERIFY(p.shown("LabelUpdate"));
    QVERIFY(!p.shown("LabelCalibration") && !p.shown("Label81"));
    QCOMPARE(p.text("status(9)"), QString("ATGL"));
    QCOMPARE(p.text("status(10)"), QString("AFA "));
    // All sixteen status boxes start in the shadow colour; of the two checked, status(2) is
    // enabled and status(1) is not.
    for (int n = 1; n <= 16; ++n)
        QCOMPARE(backColor(p.c(QString("status(%1)").arg(n))), vb::ButtonShadow);
    QVERIFY(p.c("status(2)")->isEnabled() && !p.c("status(1)")->isEnabled());
    QCOMPARE(p.text("Foffset"), QString());
    QVERIFY(p.shown("Foffset") && p.shown("status(16)"));
    QCOMPARE(backColor(p.c<QWidget>("Revision")), vb::LightGreen);
    // These controls exist but stay hidden; QVERIFY2 names the one that fails.
    for (const char *hidden : {"Statusline", "PowerSupply", "ConfSave", "ConfLoad", "ShowStatus",
                               "OnColor", "OffColor", "Green", "Yellow"})
        QVERIFY2(!p.shown(hidden), hidden);
    // The Revision list sits on a hidden parent, so it is not on screen even though it is not
    // hidden itself.
    QVERIFY(p.c<QWidget>("Revision")->parentWidget()->isHidden());
    QCOMPARE(p.text("Statusline"),
             QString("Update chip control words, and power management settings!"));
    // Placed below the visible height, but ordinary controls.
    QVERIFY(p.shown("IRQpoll") && p.c<QWidget>("IRQpoll")->y() > p.w->sizeHint().height());

    // Rev 1 goes with the LightGreen Revision list above; both timers are set to 200 ms and are
    // stopped until something starts them.
    QCOMPARE(p.w->Rev, 1);
    QCOMPARE(p.w->CurrentTab, 1);
    QCOMPARE(p.w->automatic_update, std::int16_t(0));
    QCOMPARE(p.w->suppress_update_mark, 0);
    QVERIFY(!p.w->Timer1->isActive() && !p.w->Timer3->isActive());
    QCOMPARE(p.w->Timer1->interval(), 200);
    QCOMPARE(p.w->Timer3->interval(), 200);
    QVERIFY(p.fx.serial.writes.isEmpty());
}

// Each row applies its steps in order through set and names the one word box that must change.
// Unmatched rows type a text that is not in the list after a valid one: Cxtal and the filter type
// keep the earlier code (81FC, C43C), while for clock recovery the word is back at its start
// value, C42C.
void TestIlseV1::wordFromSettings_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("word");
    // Configuration word.
    QTest::newRow("clock output off") << QStringList{"disclk=1"} << "Ctrlw"
                                      << "813D";
    QTest::newRow("battery, timer, clock off")
        << QStringList{"enb=1", "ent=1", "disclk=1"} << "Ctrlw"
        << "873D";
    QTest::newRow("xtal off") << QStringList{"enx=0"} << "Ctrlw"
                              << "803C";
    QTest::newRow("load 16 pF") << QStringList{"Cxtal=16.0 pF"} << "Ctrlw"
                                << "81FC";
    QTest::newRow("load unmatched") << QStringList{"Cxtal=16.0 pF", "Cxtal=10 pF"} << "Ctrlw"
                                    << "81FC";
    QTest::newRow("bandwidth 405, code 1") << QStringList{"BasebandBW=405 kHz"} << "Ctrlw"
                                           << "8132";
    QTest::newRow("band 915") << QStringList{"Band915="} << "Ctrlw"
                              << "993C";
    // Receiver word: LNA codes differ from positions, two texts give 3.
    QTest::newRow("LNA -6 dB is 2") << QStringList{"LNAgain=-6 dB"} << "Recw"
                                    << "C0A1";
    QTest::newRow("LNA -14 dB is 1") << QStringList{"LNAgain=-14 dB"} << "Recw"
                                     << "C091";
    QTest::newRow("LNA -20 dB") << QStringList{"LNAgain=-20 dB"} << "Recw"
                                << "C0B1";
    QTest::newRow("chain off") << QStringList{"enrec=0"} << "Recw"
                               << "C080";
    QTest::newRow("VDI DRSSI") << QStringList{"VDI=DRSSI"} << "Recw"
                               << "C001";
    QTest::newRow("VDI Always") << QStringList{"VDI=Always"} << "Recw"
                                << "C0C1";
    // DQD and DRSSI, the last VDI entry in revision E, is accepted in revision F and gives the
    // same word as Always, C0C1. The lower-case "always" matches nothing, so the word stays C081.
    QTest::newRow("VDI alias of the other revision") << QStringList{"VDI=DQD and DRSSI"} << "Recw"
                                                     << "C0C1";
    QTest::newRow("VDI lower case") << QStringList{"VDI=always"} << "Recw"
                                    << "C081";
    QTest::newRow("DRSSI -61 dBm") << QStringList{"DRSSI=-61 dBm"} << "Recw"
                                   << "C08F";
    // Duty cycle and battery/clock.
    QTest::newRow("duty limited") << QStringList{"DUTY=200"} << "Dutyw"
                                  << "CCFE";
    QTest::newRow("duty enabled") << QStringList{"enlowdc=1", "DUTY=200"} << "Dutyw"
                                  << "CCFF";
    QTest::newRow("battery 31") << QStringList{"LBD=31"} << "LBDw"
                                << "C21F";
    QTest::newRow("clock 10 MHz") << QStringList{"CLKout=10 MHz"} << "LBDw"
                                  << "C2E0";
    QTest::newRow("clock and battery") << QStringList{"CLKout=10 MHz", "LBD=31"} << "LBDw"
                                       << "C2FF";
    QTest::newRow("clock unmatched") << QStringList{"CLKout=3 MHz"} << "LBDw"
                                     << "C200";
    // AFC word, revision F layout.
    QTest::newRow("AFC manual") << QStringList{"AFCauto=Manual"} << "AFCw"
                                << "C63F";
    QTest::newRow("AFC off") << QStringList{"afcen=0"} << "AFCw"
                             << "C6FE";
    QTest::newRow("AFC unlimited") << QStringList{"AFCres=Unlimited"} << "AFCw"
                                   << "C6CF";
    QTest::newRow("AFC once at power-on") << QStringList{"AFCauto=Auto, 1x at power-on"} << "AFCw"
                                          << "C67F";
    QTest::newRow("AFC mode half typed") << QStringList{"AFCauto=Auto"} << "AFCw"
                                         << "C6FF";
    // afcst is disabled in revision F, yet unticking it still clears its bit, so C6FF becomes
    // C6F7.
    QTest::newRow("disabled strobe still counts") << QStringList{"afcst=0"} << "AFCw"
                                                  << "C6F7";
    // Data rate.
    QTest::newRow("divider limited") << QStringList{"DATARATEDIV=200"} << "Dataratew"
                                     << "C87F";
    // The prescaler adds the top bit of the low byte to divider 35 (0x23), giving C8A3.
    QTest::newRow("prescaler") << QStringList{"dataratepresc=1"} << "Dataratew"
                               << "C8A3";
    QTest::newRow("negative divider") << QStringList{"DATARATEDIV=-3"} << "Dataratew"
                                      << "C800";
    // Data filter: bit 5 always set.
    QTest::newRow("ASK filter, fast, DQD 1")
        << QStringList{"FILTTYPE=Digital LPF (ASK)", "ClkRecMode=Fast", "StatefiltNr=1"}
        << "Datafiltw"
        << "C461";
    QTest::newRow("analog, auto, DQD 7")
        << QStringList{"FILTTYPE=Analog LPF", "ClkRecMode=Auto", "StatefiltNr=7"} << "Datafiltw"
        << "C4BF";
    QTest::newRow("recovery unmatched gives 0 bits")
        << QStringList{"ClkRecMode=Fast", "ClkRecMode=fast"} << "Datafiltw"
        << "C42C";
    QTest::newRow("filter unmatched keeps type")
        << QStringList{"FILTTYPE=Analog LPF", "FILTTYPE=analog"} << "Datafiltw"
        << "C43C";
    // FIFO word.
    QTest::newRow("FIFO all on") << QStringList{"ITlevelNr=15", "FIFOstrt=Always", "ffillen=1",
                                                "fmodeen=1"}
                                 << "FIFOw"
                                 << "CEFF";
    QTest::newRow("fill start synchron") << QStringList{"FIFOstrt=Synchron pattern"} << "FIFOw"
                                         << "CE84";
    QTest::newRow("fill start unmatched") << QStringList{"FIFOstrt=VDI & sync"} << "FIFOw"
                                          << "CE88";
    QTest::newRow("level by scroll bar") << QStringList{"ITLEVEL=3"} << "FIFOw"
                                         << "CE38";
}

void TestIlseV1::wordFromSettings() {
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    Panel p;
    // The marker is hidden first, so the check below proves that the steps showed it again.
    p.w->LabelUpdate->hide();
    p.apply(steps);
    QTEST(p.text(box), "word");
    // Every change shows the marker, also when the word stays.
    QVERIFY(p.shown("LabelUpdate"));
    // The other words stay as they were.
    for (int i = 0; i < kWordBoxes.size(); ++i)
        if (kWordBoxes[i] != box)
            QCOMPARE(p.text(kWordBoxes[i]), kStartWords[i]);
}

// Traced from the rows, the centre box shows base + F × step, where the base is the band's lower
// edge: in the 315 band, 310 + 2049 × 0.0025 = 315.1225; in the 915 band, 900 + 3903 × 0.0075 =
// 929.2725. F stays within 96 to 3903, and an empty or non-numeric entry gives the bottom count.
// The Freqw word keeps F in its low twelve bits: 2000 is 0x7D0, giving A7D0.
void TestIlseV1::frequencyEntry_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("F");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("note");
    const QString none = " ";
    const QString low = "Minimum frequency reached!";
    const QString high = "Maximum frequency reached!";
    QTest::newRow("315") << "Band315"
                         << "315" << 2000.f << "315"
                         << "A7D0" << none;
    QTest::newRow("snaps to a step") << "Band315"
                                     << "315.1233" << 2049.f << "315.1225"
                                     << "A801" << none;
    QTest::newRow("float tie down") << "Band868"
                                    << "868.0025" << 1600.f << "868"
                                    << "A640" << none;
    QTest::newRow("float tie up") << "Band868"
                                  << "868.0075" << 1602.f << "868.01"
                                  << "A642" << none;
    // Halfway counts round to the even count: 315.00125 is count 2000.5 and gives 2000, while
    // 315.00375 is 2001.5 and gives 2002. The 868 ties behave the same way with a 5 kHz step.
    QTest::newRow("tie to even 2000") << "Band315"
                                      << "315.00125" << 2000.f << "315"
                                      << "A7D0" << none;
    QTest::newRow("tie to even 2002") << "Band315"
                                      << "315.00375" << 2002.f << "315.005"
                                      << "A7D2" << none;
    QTest::newRow("empty") << "Band315"
                           << "" << 96.f << "310.24"
                           << "A060" << low;
    QTest::newRow("letters") << "Band315"
                             << "abc" << 96.f << "310.24"
                             << "A060" << low;
    QTest::newRow("above 915 band") << "Band915"
                                    << "930" << 3903.f << "929.2725"
                                    << "AF3F" << high;
    // A value outside float range is still clamped to the top count, and -1e300 to the bottom
    // count.
    QTest::newRow("beyond float range") << "Band433"
                                        << "1e300" << 3903.f << "439.7575"
                                        << "AF3F" << high;
    QTest::newRow("hugely negative") << "Band433"
                                     << "-1e300" << 96.f << "430.24"
                                     << "A060" << low;
}

void TestIlseV1::frequencyEntry() {
    QFETCH(QString, band);
    QFETCH(QString, typed);
    Panel p;
    // The band is chosen before typing, so the entry is read with that band's base and step.
    p.c<OptionButton>(band)->click();
    p.set("FreqCenter", typed);
    QTEST(p.w->F, "F");
    QTEST(p.text("FreqCenter"), "box");
    QTEST(p.text("Freqw"), "word");
    QTEST(p.text("Statusline"), "note");
}

// Changing band keeps the count F and the word A7D0 but moves the centre, the step and the
// configuration word. Each centre is base + 2000 × step, so the 433 band shows 430 + 5 = 435. The
// calibration marker is hidden before each click so that every click must show it again.
void TestIlseV1::bandChangeKeepsFrequencyWord() {
    Panel p;
    const QStringList bands{"Band433", "Band868", "Band915", "Band315"};
    const QStringList centres{"435", "870", "915", "315"};
    const QStringList steps{"2.5", "5", "7.5", "2.5"};
    const QStringList configs{"893C", "913C", "993C", "813C"};
    for (int i = 0; i < bands.size(); ++i) {
        p.w->LabelCalibration->hide();
        p.c<OptionButton>(bands[i])->click();
        QCOMPARE(p.text("FreqCenter"), centres[i]);
        QCOMPARE(p.text("FreqStep"), steps[i]);
        QCOMPARE(p.text("Ctrlw"), configs[i]);
        QCOMPARE(p.text("Freqw"), QString("A7D0"));
        QCOMPARE(p.w->F, 2000.0f);
        QVERIFY(p.shown("LabelCalibration"));
        for (const QString &other : bands)
            QCOMPARE(p.c<OptionButton>(other)->font().bold(), other == bands[i]);
    }
}

// Command2 adds one count and Command3 removes one; at either end of the range the count stays and
// the status line names the limit.
void TestIlseV1::stepButtonsAndToggle() {
    Panel p;
    auto *up = p.c<CommandButton>("Command2");
    auto *down = p.c<CommandButton>("Command3");

    up->click();
    QCOMPARE(p.text("FreqCenter"), QString("315.0025"));
    QCOMPARE(p.w->F, 2001.0f);
    QCOMPARE(p.text("Freqw"), QString("A7D1"));

    // 319.7575 is count 3903 in the 315 band, the top, so the step up that follows cannot move it.
    p.set("FreqCenter", "319.7575");
    up->click();
    QCOMPARE(p.w->F, 3903.0f);
    QCOMPARE(p.text("Statusline"), QString("Maximum frequency reached!"));
    p.set("FreqCenter", "310.24");
    down->click();
    QCOMPARE(p.w->F, 96.0f);
    QCOMPARE(p.text("Statusline"), QString("Minimum frequency reached!"));

    // In the 915 MHz band a step is 7.5 kHz, one count.
    p.c<OptionButton>("Band915")->click();
    p.set("FreqCenter", "915");
    down->click();
    QCOMPARE(p.text("FreqCenter"), QString("914.9925"));
    QCOMPARE(p.w->F, 1999.0f);

    // The toggle: off, the marker stays; on, every step sends all words.
    auto *toggle = p.c<CommandButton>("Command4");
    // With the port open and automatic update off, a step sends nothing and leaves the update
    // marker shown.
    p.fx.openPort();
    down->click();
    QVERIFY(p.fx.serial.writes.isEmpty());
    QVERIFY(p.shown("LabelUpdate"));
    toggle->click();
    QCOMPARE(toggle->text(), QString("Automatic Update ON"));
    QCOMPARE(p.w->automatic_update, std::int16_t(1));
    up->click();
    // With automatic update on, one step up from count 1998 makes eleven writes. The second write
    // carries A7CF for count 1999 (0x7CF), and the last is HH.
    QCOMPARE(p.fx.serial.writes.size(), 11);
    QCOMPARE(p.fx.serial.writes.value(1), QString("SWA7CF\r"));
    QCOMPARE(p.fx.serial.writes.last(), QString("HH\r\n"));
    QVERIFY(!p.shown("LabelUpdate"));
    toggle->click();
    QCOMPARE(toggle->text(), QString("Automatic Update OFF"));
    QCOMPARE(p.w->automatic_update, std::int16_t(0));
}

// The step buttons take the focus like every button, so the box being typed
// in takes its entry before the step; with automatic update on, nothing is
// left pending after the step's Update.
void TestIlseV1::stepButtonsTakeTheFocus() {
    // Automatic update is switched on before the window is shown. The typed 316 is count 2400 in
    // the 315 band, and the click must apply it on focus loss before stepping, so the word sent is
    // 2401 (A961).
    Panel p;
    p.fx.openPort();
    p.ui.click("Command4");
    p.w->show();
    QVERIFY(QTest::qWaitForWindowActive(p.w));
    auto *centre = p.c("FreqCenter");
    centre->setFocus(Qt::OtherFocusReason);
    centre->clear();
    QTest::keyClicks(centre, "316");
    auto *up = p.c<CommandButton>("Command2");
    QTest::mouseClick(up, Qt::LeftButton);
    QVERIFY(up->hasFocus());
    QCOMPARE(p.text("FreqCenter"), QString("316.0025"));
    QVERIFY(p.fx.serial.writes.contains("SWA961\r"));
    QVERIFY(!p.shown("LabelUpdate"));
    // Moving the focus on to WKUPM must not show the marker, since the frequency box has nothing
    // left to apply.
    QTest::mouseClick(p.c("WKUPM"), Qt::LeftButton);
    QVERIFY(p.c("WKUPM")->hasFocus());
    QVERIFY(!p.shown("LabelUpdate"));
}

void TestIlseV1::numberEntries_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordBox");
    QTest::newRow("M above") << "WKUPM"
                             << "300"
                             << "255"
                             << "E1FF"
                             << "Wkupw";
    QTest::newRow("M negative") << "WKUPM"
                                << "-7"
                                << "0"
                                << "E100"
                                << "Wkupw";
    QTest::newRow("M letters") << "WKUPM"
                               << "abc"
                               << "0"
                               << "E100"
                               << "Wkupw";
    QTest::newRow("M empty") << "WKUPM"
                             << ""
                             << "0"
                             << "E100"
                             << "Wkupw";
    QTest::newRow("M half down") << "WKUPM"
                                 << "12.5"
                                 << "12"
                                 << "E10C"
                                 << "Wkupw";
    QTest::newRow("M half up") << "WKUPM"
                               << "13.5"
                               << "14"
                               << "E10E"
                               << "Wkupw";
    QTest::newRow("M huge") << "WKUPM"
                            << "1e20"
                            << "255"
                            << "E1FF"
                            << "Wkupw";
    QTest::newRow("R above") << "WKUPR"
                             << "40"
                             << "31"
                             << "FF96"
                             << "Wkupw";
    QTest::newRow("D above") << "DUTY"
                             << "200"
                             << "127"
                             << "CCFE"
                             << "Dutyw";
    QTest::newRow("D half") << "DUTY"
                            << "2.5"
                            << "2"
                            << "CC04"
                            << "Dutyw";
    // 31.5 rounds to 32, above the limit, so it shows 31; -0.5 rounds to zero.
    QTest::newRow("T half over the top") << "LBD"
                                         << "31.5"
                                         << "31"
                                         << "C21F"
                                         << "LBDw";
    QTest::newRow("T minus half") << "LBD"
                                  << "-0.5"
                                  << "0"
                                  << "C200"
                                  << "LBDw";
    QTest::newRow("R 35.5") << "DATARATEDIV"
                            << "35.5"
                            << "36"
                            << "C824"
                            << "Dataratew";
    QTest::newRow("R 34.5") << "DATARATEDIV"
                            << "34.5"
                            << "34"
                            << "C822"
                            << "Dataratew";
    QTest::newRow("R empty") << "DATARATEDIV"
                             << ""
                             << "0"
                             << "C800"
                             << "Dataratew";
    // Twelve digits are clamped to 127 like any other large value.
    QTest::newRow("R twelve digits") << "DATARATEDIV"
                                     << "123456789012"
                                     << "127"
                                     << "C87F"
                                     << "Dataratew";
}

void TestIlseV1::numberEntries() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, wordBox);
    Panel p;
    p.set(box, typed);
    QTEST(p.text(box), "shown");
    QTEST(p.text(wordBox), "word");
}

void TestIlseV1::entryRunsOnEnterAndFocusLossOnly() {
    Panel p;
    auto *m = p.c("WKUPM");
    // Other keys only type.
    m->setText("30");
    QTest::keyClicks(m, "0x");
    QCOMPARE(m->Text(), QString("300x"));
    QCOMPARE(p.text("Wkupw"), QString("E196"));
    // Enter in the exponent box reads both boxes.
    QTest::keyClick(p.c("WKUPR"), Qt::Key_Return);
    // The pending 300x is read by its leading number, 300, and clamped to 255.
    QCOMPARE(m->Text(), QString("255"));
    QCOMPARE(p.text("Wkupw"), QString("E1FF"));
    // Enter keeps the focus where it is; leaving the box applies it too.
    p.w->show();
    QVERIFY(QTest::qWaitForWindowActive(p.w));
    auto *rate = p.c("DATARATEDIV");
    rate->setFocus(Qt::OtherFocusReason);
    rate->setText("200");
    QTest::keyClick(rate, Qt::Key_Return);
    QCOMPARE(rate->Text(), QString("127"));
    QVERIFY(rate->hasFocus());
    rate->setText("10");
    // A letter key only types and does not apply, so the word stays C87F until the focus leaves
    // the box.
    QTest::keyClick(rate, Qt::Key_A);
    QCOMPARE(p.text("Dataratew"), QString("C87F"));
    p.c("DUTY")->setFocus(Qt::OtherFocusReason);
    QCOMPARE(rate->Text(), QString("10"));
    QCOMPARE(p.text("Dataratew"), QString("C80A"));
    // Traced from the values, the rate shown is about 344.83 / (divider + 1): 344.83 / 11 ≈ 31.348
    // and 344.83 / 36 ≈ 9.579. The prescaler divides by 8 more, so 344.83 / 36 / 8 ≈ 1.197.
    QCOMPARE(p.text("DATARATE"), QString("31.348"));
    // The prescaler click applies the text too.
    rate->setText("35");
    p.set("dataratepresc", "1");
    QCOMPARE(p.text("Dataratew"), QString("C8A3"));
    QCOMPARE(p.text("DATARATE"), QString("1.197"));
}

void TestIlseV1::wakeUpUnits_data() {
    QTest::addColumn<QString>("M");
    QTest::addColumn<QString>("R");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("unit");
    QTest::newRow("zero") << "0"
                          << "0"
                          << "0"
                          << "sec";
    QTest::newRow("below 600 s") << "255"
                                 << "11"
                                 << "522.24"
                                 << "sec";
    QTest::newRow("past 600 s") << "75"
                                << "13"
                                << "10.24"
                                << "min";
    QTest::newRow("minutes") << "255"
                             << "12"
                             << "17.408"
                             << "min";
    QTest::newRow("hours below 60") << "255"
                                    << "19"
                                    << "37.137"
                                    << "hrs";
    QTest::newRow("past 60 hours") << "255"
                                   << "20"
                                   << "3.095"
                                   << "days";
    QTest::newRow("longest") << "255"
                             << "31"
                             << "6338.059"
                             << "days";
}

void TestIlseV1::wakeUpUnits() {
    QFETCH(QString, M);
    QFETCH(QString, R);
    Panel p;
    // M is set without Enter, so the Enter in WKUPR reads both boxes.
    p.c("WKUPM")->setText(M);
    p.set("WKUPR", R);
    QTEST(p.text("WKUPTIME"), "time");
    QTEST(p.text("Label8"), "unit");
}

// The arrow images change the text by one without clamping, taking the focus or applying it. WKUPM
// therefore shows 256 while the word stays E1FF and the marker stays hidden; the Enter that
// follows clamps it to 255.
void TestIlseV1::arrowsStepOnlyANumber() {
    Panel p;
    p.w->show();
    QVERIFY(QTest::qWaitForWindowActive(p.w));
    p.c("DUTY")->setFocus(Qt::OtherFocusReason);
    p.set("WKUPM", "255");
    p.c("DUTY")->setFocus(Qt::OtherFocusReason);
    p.w->LabelUpdate->hide();
    p.ui.click("ImgWKUPM_Up");
    QCOMPARE(p.text("WKUPM"), QString("256"));
    QVERIFY(p.c("DUTY")->hasFocus());
    QCOMPARE(p.text("Wkupw"), QString("E1FF"));
    QVERIFY(!p.shown("LabelUpdate"));
    QTest::keyClick(p.c("WKUPM"), Qt::Key_Return);
    QCOMPARE(p.text("WKUPM"), QString("255"));

    p.ui.click("ImgWKUPR_Down");
    p.ui.click("ImgWKUPR_Down");
    // From the start value 1, two steps down give -1, because arrows do not clamp. A text that is
    // not a whole number, such as 12abc, or an empty box is left unchanged.
    QCOMPARE(p.text("WKUPR"), QString("-1"));
    p.c("WKUPR")->setText("12abc");
    p.ui.click("ImgWKUPR_Up");
    QCOMPARE(p.text("WKUPR"), QString("12abc"));
    p.c("WKUPM")->setText("");
    p.ui.click("ImgWKUPM_Down");
    QCOMPARE(p.text("WKUPM"), QString(""));

    // The duty cycle takes the multiplier the box shows after an arrow.
    p.c("WKUPR")->setText("1");
    p.set("WKUPM", "150");
    p.ui.click("ImgWKUPM_Up");
    QTest::keyClick(p.c("DUTY"), Qt::Key_Return);
    QCOMPARE(p.text("DUTY_USEM"), QString("151"));
    QCOMPARE(p.text("DUTY_CALC"), QString("5.96"));
    QCOMPARE(p.text("Wkupw"), QString("E196"));
}

// Traced from the rows, the percentage is (2D + 1) / M × 100 with up to three decimals, capped at
// 100. M 0 also gives 100, so M 7 with D 1 gives 3 / 7 = 42.857, and M 2 with D 3 gives 350,
// capped to 100.
void TestIlseV1::dutyCycleDisplay_data() {
    QTest::addColumn<QString>("M");
    QTest::addColumn<QString>("D");
    QTest::addColumn<QString>("percent");
    QTest::newRow("M 0") << "0"
                         << "5"
                         << "100";
    QTest::newRow("exactly 100") << "1"
                                 << "0"
                                 << "100";
    QTest::newRow("above 100") << "2"
                               << "3"
                               << "100";
    QTest::newRow("three decimals") << "7"
                                    << "1"
                                    << "42.857";
}

void TestIlseV1::dutyCycleDisplay() {
    QFETCH(QString, M);
    QFETCH(QString, D);
    Panel p;
    p.c("DUTY")->setText(D);
    p.set("WKUPM", M);
    QTEST(p.text("DUTY_CALC"), "percent");
}

void TestIlseV1::displaysUseTheSystemSeparator() {
    checkDisplaysUseTheSystemSeparator<Panel>();
}

// Each number box and scroll bar pair settles on one value: DQD from 1 to 7, the level from 1 to
// 15. Typed values round half to even and are then clamped; zero, letters, an empty box or a bar
// moved to 0 give 1. DQD n gives Datafiltw C428 + n, so 5 gives C42D. The level fills the upper
// four bits of FIFOw's low byte, so 15 gives CEF8.
void TestIlseV1::scrollBarPairsSettle_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("word");
    QTest::newRow("DQD above") << "StatefiltNr"
                               << "9"
                               << " 7" << 7 << "C42F";
    QTest::newRow("DQD zero") << "StatefiltNr"
                              << "0"
                              << " 1" << 1 << "C429";
    QTest::newRow("DQD letter") << "StatefiltNr"
                                << "x"
                                << " 1" << 1 << "C429";
    QTest::newRow("DQD emptied") << "StatefiltNr"
                                 << ""
                                 << " 1" << 1 << "C429";
    QTest::newRow("DQD between") << "StatefiltNr"
                                 << "5"
                                 << " 5" << 5 << "C42D";
    QTest::newRow("DQD half to even") << "StatefiltNr"
                                      << "2.5"
                                      << " 2" << 2 << "C42A";
    QTest::newRow("DQD fraction above") << "StatefiltNr"
                                        << "7.4"
                                        << " 7" << 7 << "C42F";
    QTest::newRow("DQD fraction below") << "StatefiltNr"
                                        << "0.6"
                                        << " 1" << 1 << "C429";
    QTest::newRow("DQD bar to 0") << "STATEFILT"
                                  << "0"
                                  << " 1" << 1 << "C429";
    QTest::newRow("level 20") << "ITlevelNr"
                              << "20"
                              << " 15" << 15 << "CEF8";
    QTest::newRow("level 16") << "ITlevelNr"
                              << "16"
                              << " 15" << 15 << "CEF8";
    QTest::newRow("level 15.5") << "ITlevelNr"
                                << "15.5"
                                << " 15" << 15 << "CEF8";
    QTest::newRow("level bar to 0") << "ITLEVEL"
                                    << "0"
                                    << " 1" << 1 << "CE18";
}

void TestIlseV1::scrollBarPairsSettle() {
    QFETCH(QString, control);
    QFETCH(QString, value);
    Panel p;
    // Names starting with S belong to the DQD pair, StatefiltNr and STATEFILT; all others belong
    // to the level pair.
    const bool dqd = control.startsWith("S");
    p.set(control, value);
    QTEST(p.text(dqd ? "StatefiltNr" : "ITlevelNr"), "box");
    QTEST(p.c<ScrollBar>(dqd ? "STATEFILT" : "ITLEVEL")->Value(), "bar");
    QTEST(p.text(dqd ? "Datafiltw" : "FIFOw"), "word");
}

void TestIlseV1::revisionEAndBack() {
    // Settings are changed in revision F first, so the switch shows which ones revision E resets
    // and which it keeps.
    Panel p;
    p.set("VDI", "DRSSI");
    p.set("FILTTYPE", "Analog LPF");
    p.set("AFCauto", "Manual");
    p.set("dataratepresc", "1");
    p.set("DATARATEDIV", "100");
    p.set("ffillen", "1");
    p.set("FIFOstrt", "VDI");
    QCOMPARE(p.text("FIFOw"), QString("CE82"));

    // In revision E the status row shrinks to status(1) to status(9), the prescaler is unticked
    // and disabled, the AFC mode is kept but disabled, and VDI and the filter type return to their
    // start texts.
    p.set("Revision", "'E' or below");
    QCOMPARE(p.w->Rev, 0);
    QCOMPARE(p.text("status(9)"), QString("SYNC"));
    for (int n = 10; n <= 16; ++n)
        QVERIFY(!p.shown(QString("status(%1)").arg(n)));
    QVERIFY(!p.shown("Foffset") && !p.shown("Labe35") && !p.shown("Labe36"));
    QCOMPARE(backColor(p.c<QWidget>("Revision")), vb::LightYellow);
    QVERIFY(!p.ticked("dataratepresc") && !p.c<QWidget>("dataratepresc")->isEnabled());
    // Without the prescaler, divider 100 (0x64) gives C864.
    QCOMPARE(p.text("Dataratew"), QString("C864"));
    QCOMPARE(p.text("AFCauto"), QString("Manual"));
    QVERIFY(!p.c<QWidget>("AFCauto")->isEnabled() && p.c<QWidget>("afcst")->isEnabled());
    QCOMPARE(p.text("AFCw"), QString("C66F"));
    QCOMPARE(p.text("VDI"), QString("Clock Recovery locked"));
    QCOMPARE(p.items("VDI").last(), QString("DQD and DRSSI"));
    QCOMPARE(p.text("Recw"), QString("C081"));
    QCOMPARE(p.text("FILTTYPE"), QString("Digital LPF"));
    QCOMPARE(p.items("FILTTYPE"), (QStringList{"Digital LPF", "Analog LPF"}));
    QCOMPARE(p.text("Datafiltw"), QString("C42C"));
    // Fill start VDI: the latch box is disabled but its tick still counts.
    QVERIFY(!p.c<QWidget>("ffillen")->isEnabled() && !p.c<QWidget>("FFreset")->isEnabled());
    // FIFO start VDI disables ffillen and FFreset, yet the ticked latch keeps its bit, so the word
    // stays CE82.
    QCOMPARE(p.text("FIFOw"), QString("CE82"));
    // The divider reaches 255; typed ASK filter text still gives code 0.
    p.set("DATARATEDIV", "300");
    QCOMPARE(p.text("Dataratew"), QString("C8FF"));
    // With the prescaler gone, 344.83 / 256 ≈ 1.347.
    QCOMPARE(p.text("DATARATE"), QString("1.347"));
    p.set("FILTTYPE", "Digital LPF (ASK)");
    QCOMPARE(p.text("Datafiltw"), QString("C424"));
    // Always is not in revision E's VDI list, whose last entry is DQD and DRSSI, but it still
    // gives C0C1.
    p.set("VDI", "Always");
    QCOMPARE(p.text("Recw"), QString("C0C1"));

    // Any other text changes nothing.
    p.set("Revision", "'G'");
    QCOMPARE(p.w->Rev, 0);

    // Back in revision F, the divider 255 is clamped to 127 (C87F) and Manual AFC gives C63F under
    // F's layout. VDI and the filter type return to their start texts again.
    p.set("Revision", "'F' or above");
    QCOMPARE(p.w->Rev, 1);
    QCOMPARE(p.text("status(9)"), QString("ATGL"));
    for (int n = 10; n <= 16; ++n)
        QVERIFY(p.shown(QString("status(%1)").arg(n)));
    QVERIFY(p.shown("Foffset") && p.shown("Labe35") && p.shown("Labe36"));
    QCOMPARE(backColor(p.c<QWidget>("Revision")), vb::LightGreen);
    QVERIFY(p.c<QWidget>("dataratepresc")->isEnabled());
    QCOMPARE(p.text("DATARATEDIV"), QString("127"));
    QCOMPARE(p.text("Dataratew"), QString("C87F"));
    QVERIFY(p.c<QWidget>("AFCauto")->isEnabled());
    QCOMPARE(p.text("AFCauto"), QString("Manual"));
    QCOMPARE(p.text("AFCw"), QString("C63F"));
    QCOMPARE(p.text("VDI"), QString("Clock Recovery locked"));
    QCOMPARE(p.items("VDI").last(), QString("Always"));
    QCOMPARE(p.items("FILTTYPE").size(), 3);
    QCOMPARE(p.text("Datafiltw"), QString("C42C"));
    QVERIFY(p.c<QWidget>("ffillen")->isEnabled() && p.c<QWidget>("FFreset")->isEnabled());
}

// Tabs are chosen in a mixed order with a repeat, so each choice must hide the previous frame and
// showing the same tab twice must still leave one frame.
void TestIlseV1::tabsShowExactlyOneFrame() {
    Panel p;
    p.w->show();
    for (int k : {3, 7, 7, 1, 6, 2, 4, 5}) {
        p.chooseTab(k);
        QCOMPARE(p.shownFrames(), QList<int>{k});
        QCOMPARE(p.w->CurrentTab, k);
    }
    // Every frame lies on the tab strip's area.
    const QRect area = p.c<TabStrip>("TabStrip1")->clientRect();
    for (int i = 1; i <= 7; ++i)
        QCOMPARE(p.c<QWidget>(QString("Frame(%1)").arg(i))->geometry(), area);
}

// Hiding through the host keeps the same window along with its tick, its word (853C with enb) and
// its chosen tab; only RXon changes on hide.
void TestIlseV1::hideAndShowKeepSettings() {
    Panel p;
    p.w->show();
    p.set("enb", "1");
    p.chooseTab(3);
    IlseV1 *first = p.w;
    p.host.IlseV1_hide();
    QVERIFY(p.w->isHidden() && !p.fx.state.RXon);
    p.host.IlseV1_show();
    QCOMPARE(p.ui.window(), first);
    QVERIFY(p.ticked("enb"));
    QCOMPARE(p.text("Ctrlw"), QString("853C"));
    QCOMPARE(p.shownFrames(), QList<int>{3});
}

// Before the unload the panel has a changed setting, automatic update on, the help window open,
// and a claim held after ReadStatus with the port open. The unload must close the help window,
// call IlseV1_hide once, clear RXon and leave CommState at 0. The next show then builds a new
// window with the start values.
void TestIlseV1::closeAndReopenStartsAfresh() {
    Panel p;
    p.set("enb", "1");
    p.ui.click("Command4");
    p.ui.click("H_R1");
    QVERIFY(p.help.window() && !p.help.window()->isHidden());
    p.fx.openPort();
    p.ui.click("ReadStatus");
    QVERIFY(p.w->holdsClaim());

    p.host.unloadWindow("IlseV1");
    QVERIFY(!p.ui.window());
    QVERIFY(!p.help.window());
    QVERIFY(!p.fx.state.RXon);
    QCOMPARE(p.host.calls.filter("IlseV1_hide").size(), 1);
    QCOMPARE(p.fx.state.CommState, 0);

    p.host.IlseV1_show();
    // w still points at the unloaded window, so it is fetched again from the driver.
    p.w = p.ui.window();
    QVERIFY(!p.ticked("enb"));
    QCOMPARE(p.text("Ctrlw"), QString("813C"));
    QCOMPARE(p.w->automatic_update, std::int16_t(0));
    QCOMPARE(p.c<CommandButton>("Command4")->text(), QString("Automatic Update"));
}

QTEST_MAIN(TestIlseV1)
#include "tst_ilse_v1.moc"
