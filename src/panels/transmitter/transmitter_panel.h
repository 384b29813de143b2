#pragma once

#include "panels/control_word/control_word_panel.h"
#include "panels/control_word/control_words.h"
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

// A settings list of the panel: name, label caption, text shown at start.
struct SettingRow {
    QString name;
    QString caption;
    QString startText;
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
    // The band option chosen at design.
    int startBand = 0;
    // The revision selector's entries (it shows the last one at design) and
    // the preference Load puts into it.
    QStringList revisionEntries;
    QString IsmState::*revisionPreference = nullptr;
    // The rule, or none.
    std::optional<TransmitterRevisionRule> revisionRule;
    QList<TransmitterLoadStep> loadSteps;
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
    QList<SampleBytes> sampleBytes;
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
    TextBox *Yellow = nullptr;
    TextBox *Green = nullptr;
    QList<TextBox *> m_status; // status(1) .. status(8)
    QList<ComboBox *> m_settings;
};

} // namespace corvina
