/*
 * Builds the ZA61 parameter set that the shared transmitter panel type is constructed from:
 * captions, setting lists, word and sample-byte tables, the two-entry revision rule, the Load step
 * order and the configuration-file records. The constructor passes za61Params() straight to
 * TransmitterPanel, so the panel's behaviour comes from that type reading these values.
 */
#include "panels/transmitter/nell_v2.h"

namespace corvina {

TransmitterPanelParams NellV2::za61Params() {
    TransmitterPanelParams p;
    p.windowName = QStringLiteral("NellV2");
    p.caption = QStringLiteral("ZA61  Transmitter Design Assistant");
    p.heading = QStringLiteral("ZA61");
    p.startBand = 0;

    const QString revisionC = QStringLiteral("'C' or below");
    const QString revisionD = QStringLiteral("'D' or above");
    p.revisionEntries = {revisionC, revisionD};
    p.revisionPreference = &IsmState::Pref_NellRevision;
    // 'C' or below: four power steps, ASK adds 4; 'D' or above: eight, 8.
    TransmitterRevisionRule rule;
    // ApplyRevision matches the selector's text against these entries. It refills the output-power
    // list only when the matched entry's flag differs from the revision already in force, and it
    // colours the selector from the entry's last field.
    rule.revisions = {{revisionC, 0, 4, 4, false}, {revisionD, 1, 8, 8, true}};
    rule.startFlag = 1;
    p.revisionRule = rule;

    // loadStartRevision runs before loadRevisionRule, so the revision whose flag equals startFlag
    // is already in force when the stored preference is applied. If the preferred entry has that
    // flag, no refill happens and the eight entries from loadSettingLists stay. Otherwise the list
    // is refilled with that entry's count of power steps.
    p.loadSteps = {
        &NellV2::loadPaths,
        &NellV2::loadDialog,
        &NellV2::loadPlace,
        &NellV2::loadStartBandConstants,
        &NellV2::loadStartWords,
        &NellV2::loadLowBatteryStart,
        &NellV2::loadStartFrequency,
        &NellV2::loadStartRevision,
        &NellV2::loadSettingLists,
        &NellV2::loadStartNote,
        &NellV2::loadRevisionAndModulationLists,
        &NellV2::loadRevisionRule,
        &NellV2::loadWakeUpStart,
        &NellV2::loadAutoConfiguration,
    };
    p.hideOperation = &MainWindowOps::NellV2_hide;
    p.configExtension = QStringLiteral("tc");
    p.configFilter =
        QStringLiteral("Transmitter Configuration files (*.tc) | *.tc |All files (*.*)| *.*");

    p.frequencyCaption = QStringLiteral("Center frequency (fo):");
    // Each row gives the list's name, its caption and its start text. TransmitterPanel lays the
    // rows out 420 twips apart in this order and looks all six lists up by these names, so none of
    // them may be renamed or dropped.
    p.settings = {
        {QStringLiteral("CLKout"), QStringLiteral("CLK output: "), QStringLiteral("1 MHz")},
        {QStringLiteral("Cxtal"), QStringLiteral("Crystal load capacitance: "),
         QStringLiteral("8.5 pF")},
        {QStringLiteral("ModPol"), QStringLiteral("Polarity of modulation (for logic 1):"),
         QStringLiteral("fo + df")},
        {QStringLiteral("ModFreq"), QStringLiteral("FSK deviation (df):"),
         QStringLiteral("30 kHz")},
        {QStringLiteral("Modulation"), QStringLiteral("Modulation:"), QStringLiteral("FSK")},
        {QStringLiteral("OutputPower"), QStringLiteral("Relative output power:"),
         QStringLiteral("Pmax")},
    };
    p.statusCaption = QStringLiteral("Status register:");
    p.lowBatteryUnit = QStringLiteral("Vdc");
    p.exportDoneCaption = QStringLiteral("C:/ZA61.txt   Done");
    // With a label name set, buildLayout creates this label beside the pm0 box. A pm0 click then
    // makes this label bold instead of the box.
    p.pm0LabelName = QStringLiteral("za61ck");
    p.pm0LabelCaption = QStringLiteral("Disable clock output");

    // The power-setting pair follows its computation; the low-battery word's
    // change also copies it into the sixth pair, as it stands then.
    p.sampleBytes = {
        {QStringLiteral("Ctrlw"), QStringLiteral("Ctrlw"), 1, 2, 1, false},
        {QStringLiteral("Freqw"), QStringLiteral("Freqw"), 4, 5, 3, false},
        {QString(), QStringLiteral("OutPowerw"), 7, 8, 5, true},
        {QStringLiteral("PowerMw"), QStringLiteral("PowerMw"), 9, 10, 7, false},
        {QStringLiteral("LBDw"), QStringLiteral("LBDw"), 11, 12, 9, false},
        {QStringLiteral("LBDw"), QStringLiteral("OutPowerw"), 7, 8, 11, true},
    };

    // The file holds six blocks read from var1 to var12, but the panel shows five. The sixth pair
    // reuses boxes 7 and 8, so buildSampleCode skips it, while its bytes still go into var11 and
    // var12 whenever LBDw changes.
    p.sampleCodePath = QStringLiteral("c:\\ZA61.txt");
    p.sampleCodeBanner = QStringLiteral("*********** SPI Commands for  ZA61. ***********");
    p.sampleCodeBlocks = 6;

    p.configTitle = QStringLiteral("Save Transmitter Configuration File");
    p.configPattern = QStringLiteral("*.tc");
    p.configDotExtension = QStringLiteral(".tc");
    p.configPathRule = SavePathRule::DropDoubledExtension;
    using R = PanelConfigurationFile;
    // The fixed header line comes first, then one record for each control in the order listed
    // below.
    p.configRecords = {
        R::fixed(QStringLiteral("# Corvina ZA61 configuration file. Version 1.0.0"))};
    for (const char *name :
         {"WKUPM",   "WKUPR",  "FreqCenter",  "Band315",    "Band433",  "Band868",
          "Band915", "CLKout", "Cxtal",       "ModPol",     "ModFreq",  "OutputPower",
          "pm7",     "pm6",    "pm5",         "pm4",        "pm3",      "pm2",
          "pm1",     "pm0",    "PowerSupply", "Modulation", "Revision", "LBD"})
        p.configRecords << R::control(QString::fromLatin1(name));
    return p;
}

NellV2::NellV2(IsmState &ism, QWidget *parent) : TransmitterPanel(ism, za61Params(), parent) {}

NellV2::~NellV2() = default;

} // namespace corvina
