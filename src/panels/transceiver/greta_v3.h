#pragma once

#include "panels/control_word/receiver_family_panel.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace corvina {

// The ZE61/ZE62 transceiver panel on the receiver-family floor: the chip it
// presents is read from the main window's Trans at every load; its own are
// the power-management, transmitter-configuration, pin-8 and (ZE62) synch
// pattern and PLL commands, the sensitive-reset and synch-character bits of
// its FIFO command, calibration, the synchron-latch reset, the SLEEP preset
// and its sample-code file and *.trc configuration file.
class GretaV3 : public ReceiverFamilyPanel {
    Q_OBJECT
public:
    explicit GretaV3(IsmState &ism, QWidget *parent = nullptr);
    ~GretaV3() override;

    static ControlWordPanelParams ze6xParams();

    // ---- Public members beside the floor's
    std::int32_t PowerMwData = 0, TXCtrlwData = 0;
    std::int32_t el = 0, ef = 0;
    std::int32_t er = 0, ebb = 0, et = 0, es = 0, ex = 0, eb = 0, ew = 0, dc = 0;
    std::int16_t slew = 0, lowpower = 0, dither = 0, pllbw = 0;
    QString pllval;
    std::int32_t p8 = 0, G = 0;
    std::int32_t M = 0, Mp = 0, P = 0;
    // The sample-code bytes of the configuration, frequency, power-management,
    // receiver and transmitter-configuration words.
    QString var1, var2, var3, var4, var5, var6, var7, var8, var9, var10;

    // ---- Public entry operations (also Enter and focus loss of their boxes)
    void text14_LostFocus();
    void DATARATEDIV_LostFocus() override;

    // ---- Handlers, public so the other windows and tests can run them
    void Text14_Click();
    void chkSynchChar_Click();
    void Combo1_Click();
    void BasebandBW_Click() override;
    void FIFOstrt_Click() override;
    void CalibrateSynthesizer() override;
    void ApplySleepPreset() override;

protected:
    void CalcConfigCommand() override;
    int afcCommandWord() const override;
    int fifoCommandWord() const override;
    void latchResetStep(int on) override;
    QList<TextBox *> statusBoxesOfByte(int byteNumber) const override;
    bool sampleCodeTarget(QString &path, QString &banner) const override;
    PanelConfigurationFile configurationFile() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<SampleWord> sampleWords() override;
    void buildMainArea() override;
    void buildOwnControls() override;
    void connectOwnHandlers() override;
    void setLoadSequence();
    // Applies the chip named by Trans; `second` is the run after the defaults.
    void applyChipVariant(bool second);

    // Word computations.
    void CalcPowerCommand();
    void showReceiverCaptions(bool receiverOn);
    void CalcPllCommand();
    void CalcReceiverCommand() override;
    std::int32_t &lnaGainCode() override { return G; }
    void CalcTxConfigCommand();
    void pin8Click(int function);

    // Controls of this panel only.
    Label *Label80 = nullptr;
    CheckBox *chb_er = nullptr, *chb_ebb = nullptr, *chb_ew = nullptr, *chb_eb = nullptr,
             *chb_dc = nullptr, *chb_es = nullptr, *chb_ex = nullptr, *chb_et = nullptr;
    CheckBox *EnTXLatch = nullptr, *EnRxFIFO = nullptr;
    CheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    OptionButton *Pin8IsInt = nullptr, *Pin8IsVDI = nullptr;
    ComboBox *ModFreq = nullptr, *OutputPower = nullptr, *ModPol = nullptr, *Combo1 = nullptr;
    TextBox *Text14 = nullptr;
    Label *Label82 = nullptr, *Label83 = nullptr, *Label84 = nullptr, *Label85 = nullptr;
    TextBox *PowerW = nullptr, *TXCtrlw = nullptr, *Text13 = nullptr, *Text15 = nullptr;
    CheckBox *SensResEn = nullptr, *chkSynchChar = nullptr;
    Label *lblSynchChar = nullptr;
    TextBox *txtSychChar = nullptr;
};

} // namespace corvina
