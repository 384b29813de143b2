#pragma once

#include "panels/control_word/control_word_panel.h"
#include "panels/control_word/control_words.h"
#include "shell/state/main_window_ops.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace corvina {

class CheckBox;
class ComboBox;
class CommandButton;
class CommonDialog;
class Frame;
class Label;
class OptionButton;
class TextBox;

// What sets the transmitter panels apart; the ZA61 panel is the first user.
struct TransmitterPanelParams {
    QString windowName;
    QString caption;
    QString heading;
    QList<FrequencyBand> bands;
    // The band option that Load chooses first.
    int startBand = 0;
    // The chip-revision rule (four or eight power steps, ASK adds 4 or 8);
    // without it the panel always has eight steps and ASK adds 8.
    bool revisionRule = true;
    // The main window's hide operation, run when the panel closes.
    void (MainWindowOps::*hideOperation)() = nullptr;
    // The configuration-file dialog set up at load.
    QString configExtension;
    QString configFilter;
    ControlWordPanelParams link;
};

// The ZA61 transmitter panel: settings turned into six command words, shown
// in hex, sent by Update; calibration, status read, IRQ poll and supply
// voltage over the loadboard link.
class NellV2 : public ControlWordPanel {
    Q_OBJECT
public:
    explicit NellV2(IsmState &ism, QWidget *parent = nullptr);
    ~NellV2() override;

    static TransmitterPanelParams za61Params();
    const TransmitterPanelParams &panelParams() const { return m_panel; }

    // Public members read by the sample-code export, the configuration file
    // and the test-mode window.
    QString var1, var2, var3, var4, var5, var6, var7, var8, var9, var10, var11, var12;
    std::int32_t CtrlwData = 0;
    std::int32_t FreqwData = 0;
    std::int32_t OutputwData = 0;
    std::int32_t PowerMwData = 0;
    std::int32_t a1 = 0, a0 = 0, ex = 0, es = 0, ea = 0, eb = 0, et = 0, dc = 0;
    std::int32_t P = 0;
    std::int32_t C1 = 0, C2 = 0;
    float F = 0;
    std::int32_t B = 0, D = 0, X = 0, m3 = 0, M = 0;
    std::int32_t WM = 0, WR = 0;
    std::int16_t automatic_update = 0;

    // Public entry operations (also the focus-loss handlers of their boxes).
    void FreqCenter_LostFocus();
    void LBD_LostFocus();
    void WKUPM_LostFocus();

    void Form_Load() override;
    void Form_Unload() override;

    // Handlers, public so the other windows and tests can run them.
    void CalibrateSynthesizer();
    void ApplySleepPreset();
    void StepFrequency(int direction);
    void Command4_Click();
    void ShowStatus_Click();
    void SelectBand(int band);
    void ConfLoad_Click() {}

    int revFlag() const { return RevFlag; }
    CommonDialog *commonDialog() const { return CommonDialog1.get(); }

protected:
    NellV2(IsmState &ism, TransmitterPanelParams params, QWidget *parent);

private:
    struct PowerBox {
        const char *name;
        const char *caption;
        std::int32_t NellV2::*member;
        int value;
    };
    static const std::array<PowerBox, 8> kPowerBoxes;

    void buildLayout();
    void buildSampleCode(int left, int top);
    void connectHandlers();

    void CalcConfigCommand();
    void CalcPowerSetting();
    void CalcPowerCommand();
    void powerBoxClick(int index);
    void ApplyRevision();
    void fillOutputPowerList(int entries);
    FrequencyBand currentBand() const;
    CheckBox *powerBox(const char *name) const;

    TransmitterPanelParams m_panel;
    std::int32_t RevFlag = 0;
    std::unique_ptr<CommonDialog> CommonDialog1;

    TextBox *FreqCenter = nullptr;
    TextBox *FreqStep = nullptr;
    CommandButton *Command2 = nullptr;
    CommandButton *Command3 = nullptr;
    CommandButton *Command4 = nullptr;
    QList<OptionButton *> m_bandOptions;
    ComboBox *CLKout = nullptr;
    ComboBox *Cxtal = nullptr;
    ComboBox *ModPol = nullptr;
    ComboBox *ModFreq = nullptr;
    ComboBox *Modulation = nullptr;
    ComboBox *OutputPower = nullptr;
    ComboBox *Revision = nullptr;
    TextBox *Ctrlw = nullptr;
    TextBox *Freqw = nullptr;
    TextBox *OutPowerw = nullptr;
    TextBox *PowerMw = nullptr;
    TextBox *LBDw = nullptr;
    TextBox *Wkupw = nullptr;
    std::array<CheckBox *, 8> m_pm{}; // pm7 .. pm0
    Label *za61ck = nullptr;
    TextBox *LBD = nullptr;
    TextBox *LBDV = nullptr;
    TextBox *WKUPM = nullptr;
    TextBox *WKUPR = nullptr;
    TextBox *WKUPTIME = nullptr;
    Label *Label7 = nullptr;
    CommandButton *ShowStatus = nullptr;
    TextBox *Yellow = nullptr;
    TextBox *Green = nullptr;
    QList<TextBox *> m_status;                 // status(1) .. status(8)
    std::array<TextBox *, 13> m_sampleBytes{}; // Text1 .. Text12 (index 3 unused)
};

} // namespace corvina
