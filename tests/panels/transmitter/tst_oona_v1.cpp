/*
 * Drives the OonaV1 transmitter panel through an OonaV1Rig over an IsmFixture and checks what a
 * user can see: the six control-word boxes, the byte boxes that mirror them, the lists, labels,
 * fonts and layout. Each test builds a fresh Panel, acts on controls by name through c<>() or the
 * host, then compares texts, bold fonts, visibility and fixture records such as serial writes and
 * message boxes. The data-driven slots pair a _data table with a QFETCH or QTEST body, so the row
 * name identifies the failing case. Hiding the window keeps its edits, while unloading destroys it
 * and the next show starts again from the start state.
 */
#include "oona_v1_rig.h"
#include "platform/twips.h"
#include "support/ism_fixture.h"

#include <QTest>

using namespace corvina;
using namespace corvina::test;

namespace {

using Panel = OonaV1Rig<IsmFixture>;

// Names of the boxes that hold the six control words, in the order words() reads them; kStartWords
// gives each box's text right after loading, index for index.
const QStringList kWordBoxes{"Ctrlw", "Freqw", "OutPowerw", "PowerMw", "LBDw", "Wkupw"};
const QStringList kStartWords{"8880", "A7D0", "B0", "C000", "C200", "E000"};

// Collects the current text of each word box in kWordBoxes order, so a whole panel state can be
// compared with kStartWords in one QCOMPARE.
QStringList words(const Panel &p) {
    QStringList out;
    for (const QString &box : kWordBoxes)
        out << p.text(box);
    return out;
}

// Reads Text1 to Text11 except Text3, which is a label captioned Status Register, giving ten byte
// texts: the high and low bytes of the first five words in kWordBoxes, in pairs. For example,
// Ctrlw 8880 gives 88H and 80H, and OutPowerw B0 gives B0H and 00H.
QStringList sampleBytes(const Panel &p) {
    QStringList out;
    for (int n : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
        out << p.text(QString("Text%1").arg(n));
    return out;
}

} // namespace

class TestOonaV1 : public QObject {
    Q_OBJECT
private slots:
    void loadsStartState_data();
    void loadsStartState();
    void textsAndPlaces();
    void bands_data();
    void bands();
    void frequencyEntries_data();
    void frequencyEntries();
    void powerSettings_data();
    void powerSettings();
    void lowBatteryTypedKeyByKey();
    void clockOutputEnableAndSleep();
    void hideKeepsCloseResets();
};

// Three revision preferences: the only entry in the Revision list, a revision that is not in the
// list, and text that is no revision at all.
void TestOonaV1::loadsStartState_data() {
    QTest::addColumn<QString>("revision");
    QTest::newRow("start-up revision") << "'B' or below";
    QTest::newRow("another chip's revision") << "'D' or above";
    QTest::newRow("no revision at all") << "xyz";
}

// Whatever revision the preference names, it is only kept for the
// configuration file: the words and lists stay.
void TestOonaV1::loadsStartState() {
    QFETCH(QString, revision);
    // The rig passes the revision text to the panel as it loads; whatever the text, it shows
    // unchanged in the Revision box while revFlag stays 0.
    Panel p(revision);
    QVERIFY(p.w());
    QCOMPARE(words(p), kStartWords);
    QCOMPARE(sampleBytes(p),
             (QStringList{"88H", "80H", "A7H", "D0H", "B0H", "00H", "C0H", "00H", "C2H", "00H"}));
    // var1 mirrors the first sample byte and var10 the last; var11 and var12 stay empty for every
    // revision row.
    QCOMPARE(p.w()->var1, QString("88H"));
    QCOMPARE(p.w()->var10, QString("00H"));
    QVERIFY(p.w()->var11.isEmpty() && p.w()->var12.isEmpty());

    QCOMPARE(p.text("FreqCenter"), QString("435"));
    QCOMPARE(p.text("FreqStep"), QString("2.5"));
    QCOMPARE(p.w()->F, 2000.0f);
    QCOMPARE(p.w()->C2, 43);
    QVERIFY(p.c<OptionButton>("Band433")->Value());
    QVERIFY(p.c<OptionButton>("Band433")->font().bold());
    QVERIFY(!p.c<OptionButton>("Band868")->font().bold());
    // Band315 is looked up through ui.control, which can return null, because on this panel it is
    // expected to be absent.
    QVERIFY(!p.ui.control<OptionButton>("Band315"));
    // Each list is paired by index with the text it shows after loading.
    const QStringList lists{"CLKout", "Cxtal", "ModPol", "ModFreq", "Modulation", "OutputPower"};
    const QStringList shownTexts{"1 MHz", "12.5 pF", "fo + df", "30 kHz", "FSK", "Pmax"};
    for (int i = 0; i < lists.size(); ++i)
        QCOMPARE(p.c<ComboBox>(lists[i])->Text(), shownTexts[i]);
    QCOMPARE(p.c<ComboBox>("OutputPower")->ListCount(), 8);
    // The Revision list offers a single entry, yet its text is whatever the preference gave, even
    // text that is not in the list.
    QCOMPARE(p.ui.items<ComboBox>("Revision"), QStringList{"'B' or below"});
    QCOMPARE(p.c<ComboBox>("Revision")->Text(), revision);
    QCOMPARE(p.w()->revFlag(), 0);
    for (int n = 0; n <= 7; ++n)
        QCOMPARE(p.c<CheckBox>(QString("pm%1").arg(n))->Value(), 0);
    QCOMPARE(p.text("LBD"), QString("0"));
    QCOMPARE(p.text("LBDV"), QString("2.2"));
    QCOMPARE(p.text("WKUPTIME"), QString("0"));
    QVERIFY(p.shown("LabelUpdate"));
    QVERIFY(!p.shown("LabelCalibration"));
    QCOMPARE(p.text("Statusline"),
             QString("Update chip control words, and power management settings!"));
    // The window size is given in twips, the unit that twipsToPixels converts from.
    QCOMPARE(p.w()->Height(), 9100);
    QCOMPARE(p.w()->Width(), 14145);
    QCOMPARE(p.fx.state.CurrentPath, QString("C:\\"));
    // Loading on its own writes nothing to the serial port and raises no message box.
    QVERIFY(p.fx.serial.writes.isEmpty());
    QVERIFY(p.fx.messages.boxes.isEmpty());
}

void TestOonaV1::textsAndPlaces() {
    Panel p;
    QCOMPARE(p.w()->Caption(), QString("ZA62  Transmitter Design Assistant"));
    QCOMPARE(p.c<Label>("Label4")->Caption(), QString("ZA62"));
    QCOMPARE(p.c<Label>("LabelModPol")->Caption(), QString("Polarity of modulation : "));
    QCOMPARE(p.c<Label>("LabelCalibration")->Caption(), QString("Calibrate  (after update) >>>"));
    QCOMPARE(p.c<Label>("Text3")->Caption(), QString("Status Register:"));
    QCOMPARE(p.c<Label>("Label81")->Caption(), QString("C:/ZA62.txt   Done"));
    QVERIFY(!p.shown("Label81"));
    QCOMPARE(p.c<CheckBox>("pm0")->text(), QString("Disable clock output"));
    // Neither za61ck nor Text12 is created on this panel.
    QVERIFY(!p.ui.control<Label>("za61ck"));
    QVERIFY(!p.ui.control<TextBox>("Text12"));
    // Gathers the caption of every Label child once, so that labels can be found by their text
    // alone, whatever their names.
    const QStringList labels = [&] {
        QStringList out;
        for (const Label *l : p.w()->findChildren<Label *>())
            out << l->Caption();
        return out;
    }();
    for (const char *caption : {"CLK output:  ", "Modulation: ", "Relative output power: ",
                                "Center frequency (fo): ", "FSK deviation (df): ", "V"})
        QVERIFY2(labels.contains(caption), caption);

    // Hidden, or visible but below the window's 9100 twips.
    for (const char *name :
         {"ConfSave", "ConfLoad", "ShowStatus", "Statusline", "PowerSupply", "OnColor", "OffColor"})
        QVERIFY2(!p.shown(name), name);
    for (const char *name : {"pm6", "pm7", "IRQpoll", "IRQ", "Frame1"}) {
        QVERIFY2(p.shown(name), name);
        // twipsToPixels turns the twip limit into the pixel coordinate that y() reports.
        QVERIFY2(p.c<QWidget>(name)->y() >= twipsToPixels(10080), name);
    }
}

// Each band option with the control word, centre and step texts it sets. The 433 row comes last,
// to show that clicking back to the start band restores the start texts.
void TestOonaV1::bands_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("step");
    QTest::newRow("868") << "Band868"
                         << "9080"
                         << "870"
                         << "5";
    QTest::newRow("915") << "Band915"
                         << "9880"
                         << "915"
                         << "7.5";
    QTest::newRow("433 again") << "Band433"
                               << "8880"
                               << "435"
                               << "2.5";
}

// A band keeps F and the frequency word, and asks for an update and a
// calibration.
void TestOonaV1::bands() {
    QFETCH(QString, band);
    Panel p;
    // The port is opened and an update cycle is run first, so the two labels checked below are
    // raised by the band click and not left over from loading.
    p.fx.openPort();
    p.w()->UpdateCycle();
    p.c<OptionButton>(band)->click();
    QTEST(p.text("Ctrlw"), "configuration");
    QTEST(p.text("FreqCenter"), "centre");
    QTEST(p.text("FreqStep"), "step");
    // Freqw keeps its start text A7D0 in every band, while FreqCenter changes.
    QCOMPARE(p.text("Freqw"), QString("A7D0"));
    QVERIFY(p.shown("LabelUpdate") && p.shown("LabelCalibration"));
    // Only the clicked option is bold; the other options lose their bold.
    for (const char *option : {"Band433", "Band868", "Band915"})
        QCOMPARE(p.c<OptionButton>(option)->font().bold(), band == option);
}

// Each row gives an entry typed in a band and the centre, word and status note that result.
// Out-of-range entries are clamped to the band's ends: in 433 these are 430.24 with word A060 and
// 439.7575 with word AF3F. Text with no number is taken as the minimum. The note is a single space
// when no limit is hit.
void TestOonaV1::frequencyEntries_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("note");
    QTest::newRow("433.92") << "Band433"
                            << "433.92"
                            << "433.92"
                            << "A620"
                            << " ";
    QTest::newRow("below the band") << "Band433"
                                    << "300"
                                    << "430.24"
                                    << "A060"
                                    << "Minimum frequency reached!";
    QTest::newRow("above the band") << "Band433"
                                    << "440"
                                    << "439.7575"
                                    << "AF3F"
                                    << "Maximum frequency reached!";
    QTest::newRow("no number") << "Band433"
                               << "abc"
                               << "430.24"
                               << "A060"
                               << "Minimum frequency reached!";
    QTest::newRow("915 above") << "Band915"
                               << "1000"
                               << "929.2725"
                               << "AF3F"
                               << "Maximum frequency reached!";
    // 868.0025 resolves to 868 with word A640, which the row name gives as a half step going to
    // the even step.
    QTest::newRow("868 half step to even") << "Band868"
                                           << "868.0025"
                                           << "868"
                                           << "A640"
                                           << " ";
}

void TestOonaV1::frequencyEntries() {
    QFETCH(QString, band);
    QFETCH(QString, entry);
    Panel p;
    p.c<OptionButton>(band)->click();
    p.c("FreqCenter")->setText(entry);
    // The Return key commits the typed entry, as a user would.
    QTest::keyClick(p.c("FreqCenter"), Qt::Key_Return);
    QTEST(p.text("FreqCenter"), "centre");
    QTEST(p.text("Freqw"), "word");
    QTEST(p.text("Statusline"), "note");
    // Text4 and Text5 spell Freqw as two bytes; for example, A620 reads as A6H followed by 20H.
    QCOMPARE(p.text("Text4") + p.text("Text5"),
             p.text("Freqw").left(2) + "H" + p.text("Freqw").right(2) + "H");
}

// The word depends on both the modulation and the power step. Under FSK the steps run from B0 at
// Pmax to B7 at -21 dB, the last of the eight, and ASK adds 8, so -21 dB under ASK gives BF.
// Lower-case ask does not match and counts as FSK. A power typed past the list stays at B7, and
// one typed above Pmax under ASK stays at B8.
void TestOonaV1::powerSettings_data() {
    QTest::addColumn<QString>("modulation");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("word");
    QTest::newRow("ASK Pmax") << "ASK"
                              << "Pmax"
                              << "B8";
    QTest::newRow("ASK -21 dB") << "ASK"
                                << "-21 dB"
                                << "BF";
    QTest::newRow("FSK -21 dB") << "FSK"
                                << "-21 dB"
                                << "B7";
    QTest::newRow("FSK -9 dB") << "FSK"
                               << "-9 dB"
                               << "B3";
    QTest::newRow("ask in lower case is FSK") << "ask"
                                              << "-3 dB"
                                              << "B1";
    QTest::newRow("typed beyond the list") << "FSK"
                                           << "-30 dB"
                                           << "B7";
    QTest::newRow("typed above Pmax") << "ASK"
                                      << "+6 dB"
                                      << "B8";
}

void TestOonaV1::powerSettings() {
    QFETCH(QString, modulation);
    QFETCH(QString, power);
    QFETCH(QString, word);
    Panel p;
    // Setting the text of each list is enough to recompute OutPowerw; no further event is sent.
    p.c<ComboBox>("Modulation")->setText(modulation);
    p.c<ComboBox>("OutputPower")->setText(power);
    QCOMPARE(p.text("OutPowerw"), word);
    // The pair follows the word box; the low byte is always 00H.
    QCOMPARE(p.text("Text6"), word + "H");
    QCOMPARE(p.text("Text7"), QString("00H"));
    // var5 holds the same byte text as Text6.
    QCOMPARE(p.w()->var5, word + "H");
    QVERIFY(p.w()->var11.isEmpty());
    QVERIFY(p.shown("LabelUpdate"));
}

// The box is validated at every keystroke: each row is typed on top of the
// state the row before left.
void TestOonaV1::lowBatteryTypedKeyByKey() {
    // One batch of keystrokes, with the box text, the LBDw word and the voltage text expected
    // after it.
    struct Step {
        bool selectAll;
        const char *keys;
        const char *box;
        const char *word;
        const char *volts;
    };
    // LBDw is C2 followed by the box value in two hex digits, so 31 gives C21F. The voltage is 2.2
    // plus 0.1 per unit in these rows, so 4 gives 2.6 and 31 gives 5.3.
    const Step steps[] = {
        {true, "4", "4", "C204", "2.6"},   // over the selected old text
        {false, "0", "31", "C21F", "5.3"}, // 40 is clamped at once
        {false, "\b", "3", "C203", "2.5"}, // one character deleted
        {false, "\b", "0", "C200", "2.2"}, // the last one deleted
        {false, "2", "2", "C202", "2.4"},  // "02" is rewritten "2"
        {false, ".", "2", "C202", "2.4"},  // the decimal point goes again
        {true, "x", "0", "C200", "2.2"},   // no number at all
    };
    Panel p;
    auto *box = p.c("LBD");
    // Focus lets typeKeys deliver its key events to the box.
    box->setFocus();
    for (const Step &step : steps) {
        // Rows with selectAll replace the whole text; the other rows type at the cursor the
        // previous row left.
        if (step.selectAll)
            box->selectAll();
        typeKeys(box, QString::fromLatin1(step.keys));
        QCOMPARE(box->Text(), QString(step.box));
        QCOMPARE(p.text("LBDw"), QString(step.word));
        QCOMPARE(p.text("LBDV"), QString(step.volts));
        QCOMPARE(p.text("Text10") + p.text("Text11"),
                 QString(step.word).left(2) + "H" + QString(step.word).right(2) + "H");
        QVERIFY(p.shown("LabelUpdate"));
    }
}

void TestOonaV1::clockOutputEnableAndSleep() {
    Panel p;
    auto *pm0 = p.c<CheckBox>("pm0");
    // pm0 alone moves PowerMw from C000 to C001, a second click restores it, and its bold font
    // follows its value.
    pm0->click();
    QCOMPARE(p.text("PowerMw"), QString("C001"));
    QVERIFY(pm0->font().bold());
    pm0->click();
    QVERIFY(!pm0->font().bold());
    QCOMPARE(p.text("PowerMw"), QString("C000"));

    // The port is opened, five enables are set and an update is run; the write log is then cleared
    // so that any traffic from the sleep command would show.
    p.fx.openPort();
    for (const char *name : {"pm5", "pm4", "pm3", "pm2", "pm1"})
        p.c<CheckBox>(name)->setValue(1);
    p.w()->UpdateCycle();
    p.fx.serial.clearWrites();
    // Sleep clears pm1 to pm7 and sets pm0, leaving C001 with Text8 and Text9 as its two bytes.
    // Even with the port open it sends nothing and only raises the update label.
    p.c<CommandButton>("cmdSLEEP")->click();
    QCOMPARE(p.text("PowerMw"), QString("C001"));
    QCOMPARE(p.text("Text8") + p.text("Text9"), QString("C0H01H"));
    for (int n = 1; n <= 7; ++n)
        QCOMPARE(p.c<CheckBox>(QString("pm%1").arg(n))->Value(), 0);
    QVERIFY(pm0->Value() == 1 && pm0->font().bold());
    QVERIFY(p.shown("LabelUpdate"));
    QVERIFY(p.fx.serial.writes.isEmpty());
}

void TestOonaV1::hideKeepsCloseResets() {
    Panel p;
    p.c<OptionButton>("Band915")->click();
    p.c("LBD")->setText("7");
    p.c<ComboBox>("Modulation")->setText("ASK");
    // The band, the low-battery entry and the modulation each change a word box, so this snapshot
    // differs from the start words.
    const QStringList changed = words(p);
    QVERIFY(changed != kStartWords);

    // Hiding keeps the window object, so showing it again brings back the same edits and band.
    p.fx.host.hideWindow("OonaV1");
    p.show();
    QCOMPARE(words(p), changed);
    QVERIFY(p.c<OptionButton>("Band915")->Value());

    // Unloading runs the panel's hide handler, which the host records as OonaV1_hide, and destroys
    // the window; w() is null until show builds a fresh one in the start state.
    p.fx.host.unloadWindow("OonaV1");
    QVERIFY(p.fx.host.calls.contains("OonaV1_hide"));
    QVERIFY(!p.w());
    p.show();
    QCOMPARE(words(p), kStartWords);
    QCOMPARE(sampleBytes(p).first(), QString("88H"));
    QVERIFY(p.c<OptionButton>("Band433")->Value());
    QCOMPARE(p.text("LBD"), QString("0"));
}

QTEST_MAIN(TestOonaV1)
#include "tst_oona_v1.moc"
