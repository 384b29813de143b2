#pragma once

#include "panels/control_word/control_word_panel.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace corvina {

class CheckBox;
class ComboBox;
class ScrollBar;
class TabStrip;

// The ZE61/ZE62 transceiver panel: RF settings turned into the transceivers'
// fourteen commands on the control-word base. The chip it presents is read
// from the main window's Trans at every load; the ZE62 adds the synch-pattern
// and PLL commands and the one-byte synch character. Seven tabs hold the
// wake-up, duty-cycle, battery/clock, AFC, data-rate, data-filter and
// FIFO/reset settings.
class GretaV3 : public ControlWordPanel {
    Q_OBJECT
public:
    explicit GretaV3(IsmState &ism, QWidget *parent = nullptr);
    ~GretaV3() override;

    static ControlWordPanelParams ze6xParams();
    // The client area the window is designed for.
    QSize sizeHint() const override;

    // ---- Public members
    // The tab whose frame is shown (1..7).
    std::int32_t CurrentTab = 0;
    // Chip revision; nothing in this panel reads it.
    std::int32_t Rev = 0;
    std::int32_t CtrlwData = 0, PowerMwData = 0, RecwData = 0, TXCtrlwData = 0;
    std::int32_t el = 0, ef = 0, X = 0;
    std::int32_t er = 0, ebb = 0, et = 0, es = 0, ex = 0, eb = 0, ew = 0, dc = 0;
    std::int16_t slew = 0, lowpower = 0, dither = 0, pllbw = 0;
    QString pllval;
    std::int32_t p8 = 0, V = 0, BW = 0, G = 0, R = 0;
    std::int32_t M = 0, Mp = 0, P = 0;
    std::int32_t DUTYC = 0, enldc = 0, D = 0;
    std::int32_t AFCautod = 0, AFCresd = 0, AFCstd = 0, AFCfid = 0, AFCoend = 0, AFCend = 0;
    std::int32_t DATARATED = 0;
    std::int32_t filttyped = 0;
    std::int32_t fflogicd = 0;
    std::int32_t FFcmd_value = 0;
    // The sample-code bytes of the configuration, frequency, power-management,
    // receiver and transmitter-configuration words.
    QString var1, var2, var3, var4, var5, var6, var7, var8, var9, var10;

    // ---- Public entry operations (also Enter and focus loss of their boxes)
    void text14_LostFocus();
    void DATARATEDIV_LostFocus();
    void DUTY_LostFocus();

    // ---- Handlers, public so the other windows and tests can run them
    void TabStrip1_Click();
    void H_R1_Click();
    void Text14_Click();
    void chkSynchChar_Click();
    void CalibrateSynthesizer();
    void ResetSynchronLatch();
    void ApplySleepPreset();
    void ConfLoad_Click() {}
    // "Write File": the sample code of the first five words to c:\ZE61.txt
    // or c:\ZE62.txt, after Trans at the moment of the click.
    void ExportSampleCode();
    // The hidden save: 49 records into a *.trc file.
    void SaveConfigurationFile();

    void Form_Unload() override;

protected:
    void CalcConfigCommand() override;
    int lowBatteryClockDivider() const override { return D; }
    void wakeUpEntered() override { DUTY_LostFocus(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildMainArea();
    void buildTabs();
    void buildWakeUpTab(QWidget *frame);
    void buildDutyTab(QWidget *frame);
    void buildBatteryTab(QWidget *frame);
    void buildAfcTab(QWidget *frame);
    void buildDataRateTab(QWidget *frame);
    void buildFilterTab(QWidget *frame);
    void buildFifoTab(QWidget *frame);
    void buildStatusArea();
    void buildSampleCode();
    void buildHiddenControls();
    void connectHandlers();
    void setLoadSequence();
    // Applies the chip named by Trans; `second` is the run after the defaults.
    void applyChipVariant(bool second);

    // Word computations.
    void CalcPowerCommand();
    void showReceiverCaptions(bool receiverOn);
    void CalcPllCommand();
    void CalcReceiverCommand();
    void CalcTxConfigCommand();
    void CalcAfcCommand();
    void CalcDataFilterCommand();
    void CalcFifoCommand();
    void pin8Click(int function);
    void stepWakeUpBox(TextBox *box, int delta);
    void clockOutputClick();
    void ShowSampleCodeBytes(TextBox *word, TextBox *highBox, TextBox *lowBox, QString &highVar,
                             QString &lowVar);

    // Status read.
    void statusReadStart();
    void statusReadFirstByte();
    void statusReadSecondByte();
    void statusReadEnd();

    // Controls.
    Label *Label80 = nullptr, *Label81 = nullptr;
    TabStrip *TabStrip1 = nullptr;
    std::array<Frame *, 7> m_frames{};
    CheckBox *chb_er = nullptr, *chb_ebb = nullptr, *chb_ew = nullptr, *chb_eb = nullptr,
             *chb_dc = nullptr, *chb_es = nullptr, *chb_ex = nullptr, *chb_et = nullptr;
    CheckBox *EnTXLatch = nullptr, *EnRxFIFO = nullptr;
    CheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    OptionButton *Pin8IsInt = nullptr, *Pin8IsVDI = nullptr;
    ComboBox *Cxtal = nullptr, *LNAgain = nullptr, *DRSSI = nullptr, *BasebandBW = nullptr,
             *VDI = nullptr, *ModFreq = nullptr, *OutputPower = nullptr, *ModPol = nullptr,
             *Combo1 = nullptr;
    TextBox *Text14 = nullptr;
    Label *Label82 = nullptr, *Label83 = nullptr, *Label84 = nullptr, *Label85 = nullptr;
    TextBox *Ctrlw = nullptr, *PowerW = nullptr, *Recw = nullptr, *TXCtrlw = nullptr,
            *Text13 = nullptr, *Text15 = nullptr;
    CommandButton *Update = nullptr, *CalibratePLL = nullptr, *cmdSLEEP = nullptr;
    CommandButton *ImgWKUPM_Up = nullptr, *ImgWKUPM_Down = nullptr, *ImgWKUPR_Up = nullptr,
                  *ImgWKUPR_Down = nullptr;
    TextBox *DUTY_USEM = nullptr, *DUTY = nullptr, *DUTY_CALC = nullptr, *Dutyw = nullptr;
    CheckBox *enlowdc = nullptr;
    ComboBox *CLKout = nullptr;
    CheckBox *afcen = nullptr, *afcst = nullptr, *afcfi = nullptr, *afcoen = nullptr;
    ComboBox *AFCauto = nullptr, *AFCres = nullptr;
    TextBox *AFCw = nullptr;
    CheckBox *dataratepresc = nullptr;
    TextBox *DATARATEDIV = nullptr, *DATARATE = nullptr, *Dataratew = nullptr;
    ComboBox *ClkRecMode = nullptr, *FILTTYPE = nullptr;
    CheckBox *DFILTbit5 = nullptr;
    ScrollBar *STATEFILT = nullptr;
    TextBox *StatefiltNr = nullptr, *Datafiltw = nullptr;
    CommandButton *H_R1 = nullptr;
    CheckBox *ffillen = nullptr, *SensResEn = nullptr, *chkSynchChar = nullptr;
    Label *lblSynchChar = nullptr;
    TextBox *txtSychChar = nullptr;
    ComboBox *FIFOstrt = nullptr;
    CommandButton *FFreset = nullptr;
    ScrollBar *ITLEVEL = nullptr;
    TextBox *ITlevelNr = nullptr, *FIFOw = nullptr;
    QList<TextBox *> m_status; // status(1) .. status(16)
    TextBox *Foffset = nullptr;
    ComboBox *Revision = nullptr;
    // Text1, Text4, Text5 .. Text12: high and low byte of each sample word.
    std::array<TextBox *, 10> m_byteBoxes{};

    // One-shot mute of the Update marker (the synchron-latch reset sets it).
    std::int32_t suppress_update_mark = 0;
    // What a status read found when it began: the AFC enable and whether
    // the Update marker was shown.
    std::int16_t m_readAfcWasOn = 0;
    bool m_readMarkerWasShown = false;
};

} // namespace corvina
