/*
 * Builds the ZA62 parameter set for the shared transmitter panel type: three bands, one revision
 * without a rule, its own Load order, placed pm7 and pm6 boxes, a low-battery check on every
 * change and five sample-code blocks. OonaV1's constructor hands za62Params() to TransmitterPanel
 * and adds nothing else.
 */
#include "panels/transmitter/oona_v1.h"

namespace corvina {

TransmitterPanelParams OonaV1::za62Params() {
    TransmitterPanelParams p;
    p.windowName = QStringLiteral("OonaV1");
    p.caption = QStringLiteral("ZA62  Transmitter Design Assistant");
    p.heading = QStringLiteral("ZA62");
    p.headingName = QStringLiteral("Label4");

    // No 315 MHz band: 433 top left (chosen at design), 868 top right, 915
    // below, between them.
    p.link.bands = standardBands().mid(1);
    p.startBand = 0;
    // One place for each of the three bands left after mid(1). buildLayout uses its two-column
    // fallback grid only for bands beyond this list.
    p.bandPlaces = {{120, 300}, {1440, 300}, {780, 660}};
    p.link.calibrationCaption = QStringLiteral("Calibrate  (after update) >>>");

    // One revision and no rule: the selector only keeps the preference for
    // the configuration file; eight power steps, ASK adds 8.
    p.revisionEntries = {QStringLiteral("'B' or below")};
    p.revisionPreference = &IsmState::Pref_OonaRevision;

    // loadStartPowerWord's value is replaced by loadCombinedEnableClear, which recomputes the
    // power-management word from the boxes' ticks. The start band is selected before the centre
    // frequency is written, and the start note comes after the automatic configuration step, so it
    // is the last text in the status line.
    p.loadSteps = {
        &OonaV1::loadPaths,
        &OonaV1::loadDialog,
        &OonaV1::loadPlace,
        &OonaV1::loadStartPowerWord,
        &OonaV1::loadAllLists,
        &OonaV1::loadStartBandSelection,
        &OonaV1::loadHideCalibrationMarker,
        &OonaV1::loadStartCrystal,
        &OonaV1::loadStartCentreFrequency,
        &OonaV1::loadStartOutputPower,
        &OonaV1::loadCombinedEnableClear,
        &OonaV1::loadLowBatteryEntry,
        &OonaV1::loadWakeUpStart,
        &OonaV1::loadRevisionPreference,
        &OonaV1::loadAutoConfiguration,
        &OonaV1::loadStartNote,
    };
    p.startCrystal = QStringLiteral("12.5 pF");
    // Written into the centre-frequency box after the start band is selected, then run through
    // FreqCenter_LostFocus.
    p.startCentre = QStringLiteral("435");
    p.hideOperation = &MainWindowOps::OonaV1_hide;
    p.configExtension = QStringLiteral("tc1");
    p.configFilter = QStringLiteral("LQ8771 Configuration files (*.tc1)|*.tc1|All files (*.*)|*.*");

    p.frequencyCaption = QStringLiteral("Center frequency (fo): ");
    p.settings = {
        {QStringLiteral("CLKout"), QStringLiteral("CLK output:  "), QStringLiteral("1 MHz")},
        {QStringLiteral("Cxtal"), QStringLiteral("Crystal load capacitance: "),
         QStringLiteral("8.5 pF")},
        {QStringLiteral("ModPol"), QStringLiteral("Polarity of modulation : "),
         QStringLiteral("fo + df"), QStringLiteral("LabelModPol")},
        {QStringLiteral("ModFreq"), QStringLiteral("FSK deviation (df): "),
         QStringLiteral("30 kHz")},
        {QStringLiteral("Modulation"), QStringLiteral("Modulation: "), QStringLiteral("FSK")},
        {QStringLiteral("OutputPower"), QStringLiteral("Relative output power: "),
         QStringLiteral("Pmax")},
    };
    p.statusCaption = QStringLiteral("Status Register:");
    p.lowBatteryUnit = QStringLiteral("V");
    p.exportDoneCaption = QStringLiteral("C:/ZA62.txt   Done");
    p.pm0Caption = QStringLiteral("Disable clock output");
    // With both places set, buildLayout places the pm7 and pm6 boxes instead of hiding them, still
    // without keyboard focus.
    p.pm7Place = TwipsPlace{3600, 10320};
    p.pm6Place = TwipsPlace{3600, 10080};
    // Connects LBD's Change to the low-battery check, and loadLowBatteryEntry then relies on that
    // connection to run the check at Load.
    p.lowBatteryOnChange = true;

    // Five pairs, each following its word box; the power-setting command's
    // low byte is always 00H.
    p.sampleBytes = {
        {QStringLiteral("Ctrlw"), QStringLiteral("Ctrlw"), 1, 2, 1, false},
        {QStringLiteral("Freqw"), QStringLiteral("Freqw"), 4, 5, 3, false},
        {QStringLiteral("OutPowerw"), QStringLiteral("OutPowerw"), 6, 7, 5, true},
        {QStringLiteral("PowerMw"), QStringLiteral("PowerMw"), 8, 9, 7, false},
        {QStringLiteral("LBDw"), QStringLiteral("LBDw"), 10, 11, 9, false},
    };

    p.irqPollPlace = {2160, 10320};
    p.irqPlace = {2880, 10320};
    // A set place turns the revision frame into a 120 by 135 twip sliver at that point and takes
    // focus from the selector, which still holds the preference text that the configuration file
    // saves.
    p.revisionFramePlace = TwipsPlace{11280, 10320};
    // With no place, the configuration load button is hidden.
    p.confLoadPlace.reset();

    p.writeFilePlace = {11640, 8040};
    p.sampleCodePath = QStringLiteral("c:\\ZA62.txt");
    p.sampleCodeBanner = QStringLiteral("************* SPI Commands for  ZA62. *************");
    // The five pairs fill var1 to var10, one block for each pair.
    p.sampleCodeBlocks = 5;

    p.configTitle = QStringLiteral("Save LQ8771 Configuration File");
    p.configPattern = QStringLiteral("*.tc1");
    p.configDotExtension = QStringLiteral(".tc1");
    p.configPathRule = SavePathRule::AppendMissingExtension;
    using R = PanelConfigurationFile;
    // Unlike the ZA61's list, there is no fixed header record; one control record follows another
    // in the order listed.
    for (const char *name :
         {"FreqCenter", "Band433",  "Band868",     "Band915", "CLKout", "Cxtal",
          "ModPol",     "ModFreq",  "OutputPower", "pm7",     "pm6",    "pm5",
          "pm4",        "pm3",      "pm2",         "pm1",     "pm0",    "PowerSupply",
          "Modulation", "Revision", "LBD",         "WKUPM",   "WKUPR"})
        p.configRecords << R::control(QString::fromLatin1(name));
    return p;
}

OonaV1::OonaV1(IsmState &ism, QWidget *parent) : TransmitterPanel(ism, za62Params(), parent) {}

OonaV1::~OonaV1() = default;

} // namespace corvina
