#pragma once

#include "panels/control_word/control_word_panel.h"
#include "panels/control_word/control_words.h"
#include "panels/control_word/panel_configuration_file.h"
#include "shell/state/ism_state.h"
#include "shell/state/main_window_ops.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace corvina {

class CheckBox;
class ComboBox;
class TransmitterPanel;

// The chip-revision rule of a transmitter panel, whole: the revision named in
// the hidden selector decides how many output-power entries the list offers
// (and so the highest step) and what ASK adds to the power setting. A panel
// without a rule (ZA62) always offers eight steps, ASK adds 8, and its
// selector runs nothing.
struct TransmitterRevisionRule {
    struct Revision {
        QString text;
        int flag = 0; // RevFlag while this revision is in force
        int powerEntries = 8;
        int askValue = 8;
        bool green = true; // the selector's back colour: Green, else Yellow
    };
    QList<Revision> revisions;
    // The revision in force from Load on, before the selector is read.
    int startFlag = 1;
};

// A settings list of the panel: name, label caption, text shown at start,
// and the caption label's name where the panel names it.
struct SettingRow {
    QString name;
    QString caption;
    QString startText;
    QString labelName = {};
};

// A place in the window (or, for band options, in the band frame), in twips.
struct TwipsPlace {
    int left = 0;
    int top = 0;
};

// A sample-code byte pair: the source word box's first two characters + "H"
// and its last two + "H" (an 8-bit command's low byte is 00H), written into
// two byte boxes (Text<n>) and two public strings (var<n>, var<n + 1>). The
// pair is written when the trigger box's text changes, or, without a
// trigger, after every power-setting computation.
struct SampleBytes {
    QString trigger;
    QString source;
    int highBox = 0;
    int lowBox = 0;
    int highVar = 0;
    bool commandByte = false;
};

// One step of a transmitter panel's Load.
using TransmitterLoadStep = void (TransmitterPanel::*)();

// What sets one transmitter panel apart: texts, tables and its Load.
struct TransmitterPanelParams {
    QString windowName;
    QString caption;
    QString heading;
    QString headingName = QStringLiteral("Label5");
    // The band option chosen at design, and the options' places in the band
    // frame (none: two per row).
    int startBand = 0;
    QList<TwipsPlace> bandPlaces;
    // The revision selector's entries (it shows the last one at design) and
    // the preference Load puts into it.
    QStringList revisionEntries;
    QString IsmState::*revisionPreference = nullptr;
    // The rule, or none.
    std::optional<TransmitterRevisionRule> revisionRule;
    QList<TransmitterLoadStep> loadSteps;
    // Texts some Load steps write: the crystal load and the centre frequency.
    QString startCrystal;
    QString startCentre;
    // The main window's hide operation, run when the panel closes.
    void (MainWindowOps::*hideOperation)() = nullptr;
    // The configuration-file dialog set up at load.
    QString configExtension;
    QString configFilter;
    // Captions of the panel's own texts.
    QString frequencyCaption;
    QList<SettingRow> settings; // CLKout, Cxtal, ModPol, ModFreq, Modulation, OutputPower
    QString statusCaption;
    QString lowBatteryUnit;
    QString exportDoneCaption;
    // pm0's own caption; or, with a label name, a captionless box and a
    // label beside it that takes the bold while the box is ticked.
    QString pm0Caption;
    QString pm0LabelName;
    QString pm0LabelCaption;
    // The combined enables pm7 and pm6: hidden (none), or placed where the
    // user never sees them.
    std::optional<TwipsPlace> pm7Place;
    std::optional<TwipsPlace> pm6Place;
    // The low-battery entry is also validated on every change of its text.
    bool lowBatteryOnChange = false;
    QList<SampleBytes> sampleBytes;

    // Controls out of the user's reach: places below the visible area, or
    // hidden (the revision frame, the configuration load button).
    TwipsPlace irqPollPlace{2280, 9600};
    TwipsPlace irqPlace{3480, 9480};
    std::optional<TwipsPlace> revisionFramePlace;
    std::optional<TwipsPlace> confLoadPlace{TwipsPlace{10680, 9600}};

    // The sample-code export: the "Write File" button's place, the file and
    // its banner, and how many byte pairs (var1/var2, var3/var4, ...) it
    // writes as blocks.
    TwipsPlace writeFilePlace{11760, 7920};
    QString sampleCodePath;
    QString sampleCodeBanner;
    int sampleCodeBlocks = 0;
    // The configuration save: dialog title, file-name pattern, extension,
    // path rule and records.
    QString configTitle;
    QString configPattern;
    QString configDotExtension;
    SavePathRule configPathRule = SavePathRule::AppendMissingExtension;
    QList<PanelConfigurationFile::Record> configRecords;
    ControlWordPanelParams link;
};

// The transmitter panels (ZA61, ZA62): settings turned into six command words,
// shown in hex, sent by Update; calibration, status read, IRQ poll and supply
// voltage over the loadboard link. One type; a panel is its parameters.
class TransmitterPanel : public ControlWordPanel {
    Q_OBJECT
public:
    TransmitterPanel(IsmState &ism, TransmitterPanelParams params, QWidget *parent = nullptr);
    ~TransmitterPanel() override;

    // Public members read by the sample-code export, the configuration file
    // and the test-mode window.
    QString var1, var2, var3, var4, var5, var6, var7, var8, var9, var10, var11, var12;
    std::int32_t CtrlwData = 0;
    std::int32_t OutputwData = 0;
    std::int32_t PowerMwData = 0;
    std::int32_t a1 = 0, a0 = 0, ex = 0, es = 0, ea = 0, eb = 0, et = 0, dc = 0;
    std::int32_t P = 0;
    std::int32_t D = 0, X = 0, m3 = 0, M = 0;

    void Form_Unload() override;

    // Handlers, public so the other windows and tests can run them.
    void CalibrateSynthesizer();
    void ApplySleepPreset();
    void ShowStatus_Click();
    // "Write File": the sample-code file, then the done label.
    void ExportSampleCode();
    // The hidden "Save current configuration".
    Q_INVOKABLE void SaveConfigurationFile();
    // "Load a previous configuration": nothing reads a configuration file.
    void ConfLoad_Click() {}

    // The revision flag while a rule is present (0 without one).
    int revFlag() const { return m_revision ? m_revision->flag : 0; }

protected:
    void CalcConfigCommand() override;

    // ---- Load steps (a panel lists the ones it runs, in its order)
    void loadPaths();
    void loadDialog();
    void loadPlace();
    void loadStartBandConstants();
    void loadStartWords();
    void loadLowBatteryStart();
    void loadStartFrequency();
    // The rule's start revision (a panel with a rule).
    void loadStartRevision();
    void loadSettingLists();
    void loadStartNote();
    void loadRevisionAndModulationLists();
    // The rule applied to the preferred revision (a panel with a rule).
    void loadRevisionRule();
    void loadWakeUpStart();
    // The power-management word C000 alone.
    void loadStartPowerWord();
    // Every list at once: clock output, polarity, deviation, crystal load,
    // output power, revision, modulation.
    void loadAllLists();
    // F 2000, then the design band's selection runs.
    void loadStartBandSelection();
    void loadHideCalibrationMarker();
    void loadStartCrystal();
    // The centre-frequency entry applied to the start text.
    void loadStartCentreFrequency();
    // "Pmax", with the power-setting computation.
    void loadStartOutputPower();
    // pm7's handler on the unticked box.
    void loadCombinedEnableClear();
    // "0" in the low-battery box, with its validation.
    void loadLowBatteryEntry();
    // The preferred revision into the selector (which runs the rule where
    // there is one).
    void loadRevisionPreference();
    // The configuration load when the preference asks for it.
    void loadAutoConfiguration();

private:
    struct PowerBox {
        const char *name;
        const char *caption;
        std::int32_t TransmitterPanel::*member;
        int value;
    };
    static const std::array<PowerBox, 8> kPowerBoxes;

    void buildLayout();
    void buildSampleCode(int left, int top);
    void connectHandlers();
    void connectSampleBytes();
    void writeSampleBytes(const SampleBytes &pair);
    QString &var(int number);

    void CalcPowerSetting();
    void CalcPowerCommand();
    void powerBoxClick(int index);
    void ApplyRevision();
    void fillOutputPowerList(int entries);
    ComboBox *setting(const QString &name) const;
    // Writes the text; when the control already shows it (no change runs),
    // runs the handler itself.
    template <typename Control, typename Handler>
    void writeRunning(Control *control, const QString &text, Handler handler);

    TransmitterPanelParams m_panel;
    // The revision in force; none without a rule.
    const TransmitterRevisionRule::Revision *m_revision = nullptr;

    ComboBox *CLKout = nullptr;
    ComboBox *Cxtal = nullptr;
    ComboBox *ModPol = nullptr;
    ComboBox *ModFreq = nullptr;
    ComboBox *Modulation = nullptr;
    ComboBox *OutputPower = nullptr;
    ComboBox *Revision = nullptr;
    TextBox *Ctrlw = nullptr;
    TextBox *OutPowerw = nullptr;
    TextBox *PowerMw = nullptr;
    std::array<CheckBox *, 8> m_pm{}; // pm7 .. pm0
    QWidget *m_pm0Bold = nullptr;     // what shows pm0's tick in bold
    CommandButton *ShowStatus = nullptr;
    Label *Label81 = nullptr;
    TextBox *Yellow = nullptr;
    TextBox *Green = nullptr;
    QList<TextBox *> m_status; // status(1) .. status(8)
    QList<ComboBox *> m_settings;
};

} // namespace corvina
