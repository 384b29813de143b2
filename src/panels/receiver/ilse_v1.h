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

// The ZB61 receiver panel: RF settings turned into the receiver's ten command
// words on the control-word base, with seven tabs for the wake-up, duty-cycle,
// battery/clock, AFC, data-rate, data-filter and FIFO settings, the chip
// revision switch (hidden selector), the two-byte status read, calibration,
// the synchron-latch reset, the SLEEP preset and the sample-code bytes.
class IlseV1 : public ControlWordPanel {
    Q_OBJECT
public:
    explicit IlseV1(IsmState &ism, QWidget *parent = nullptr);
    ~IlseV1() override;

    static ControlWordPanelParams zb61Params();
    // The client area the window is designed for.
    QSize sizeHint() const override;

    // ---- Public members
    // The tab whose frame is shown (1..7).
    std::int32_t CurrentTab = 0;
    // Chip revision: 1 "'F' or above", 0 "'E' or below".
    std::int32_t Rev = 0;
    std::int32_t CtrlwData = 0;
    std::int32_t ex = 0, eb = 0, et = 0, dc = 0;
    std::int32_t BW = 0, X = 0;
    std::int32_t V = 0, l = 0, R = 0, er = 0;
    std::int32_t RecwData = 0;
    std::int32_t DUTYC = 0, enldc = 0, D = 0;
    std::int32_t AFCautod = 0, AFCresd = 0, AFCstd = 0, AFCfid = 0, AFCoend = 0, AFCend = 0;
    std::int32_t DATARATED = 0, drpresc = 0;
    std::int32_t filttyped = 0;
    std::int32_t fflogicd = 0;
    std::int32_t FFcmd_value = 0;
    // The sample-code bytes of the configuration, frequency and receiver words.
    QString var1, var2, var3, var4, var5, var6;
    // While 1, the next FIFO word leaves the Update marker as it is and
    // clears the mark (the synchron-latch reset sets it).
    std::int32_t suppress_update_mark = 0;

    // ---- Public entry operations (also Enter and focus loss of their boxes)
    void DUTY_LostFocus();
    void DATARATEDIV_LostFocus();
    // The data-rate box's key: the prescaler bit is taken at every key, the
    // divider only on Enter (13).
    void DATARATEDIV_KeyPress(int keyAscii);

    // ---- Handlers, public so the other windows and tests can run them
    void TabStrip1_Click();
    void Revision_Click();
    void H_R1_Click();
    void CalibrateSynthesizer();
    void ResetSynchronLatch();
    void ApplySleepPreset();
    void ConfLoad_Click() {}
    // "Write File": the sample code of the first three words to c:\ZB61.txt.
    void ExportSampleCode();
    // The hidden "Save current configuration": forty records into a *.rc file.
    void SaveConfigurationFile();

    void Form_Unload() override;

protected:
    void CalcConfigCommand() override;
    int lowBatteryClockDivider() const override { return D; }
    void wakeUpEntered() override { DUTY_LostFocus(); }
    QString displayText(double value) const override;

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

    // Word computations.
    void configEnableClick(CheckBox *box, std::int32_t &member);
    void CalcReceiverCommand();
    void CalcAfcCommand();
    void CalcDataFilterCommand();
    void CalcFifoCommand();
    void fillStartClick();
    void vdiClick();
    void lnaGainClick();
    void drssiClick();
    void clockOutputClick();
    void stepWakeUpBox(TextBox *box, int delta);
    void applyRevision(int rev);
    void ShowSampleCodeBytes(TextBox *word, TextBox *highBox, TextBox *lowBox, QString &highVar,
                             QString &lowVar);

    // Status read.
    void statusReadStart();
    void statusReadFirstByte();
    void statusReadSecondByte();
    void statusReadEnd();
    void lightStatusByte(int byteNumber, int value);

    // Controls.
    TabStrip *TabStrip1 = nullptr;
    std::array<Frame *, 7> m_frames{};
    CheckBox *enb = nullptr, *ent = nullptr, *enx = nullptr, *enrec = nullptr, *disclk = nullptr;
    ComboBox *Cxtal = nullptr, *BasebandBW = nullptr, *VDI = nullptr, *LNAgain = nullptr,
             *DRSSI = nullptr;
    TextBox *Ctrlw = nullptr, *Recw = nullptr;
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
    CheckBox *fmodeen = nullptr, *ffillen = nullptr;
    ComboBox *FIFOstrt = nullptr;
    CommandButton *FFreset = nullptr;
    ScrollBar *ITLEVEL = nullptr;
    TextBox *ITlevelNr = nullptr, *FIFOw = nullptr;
    QList<TextBox *> m_status; // status(1) .. status(16)
    TextBox *Foffset = nullptr;
    Label *Labe35 = nullptr, *Labe36 = nullptr;
    std::array<TextBox *, 6> m_byteBoxes{}; // Text1, Text4, Text5, Text6, Text7, Text8
    Label *Label81 = nullptr;
    ComboBox *Revision = nullptr;
    TextBox *Green = nullptr, *Yellow = nullptr;

    // What a status read found when it began: the AFC enable and whether
    // the Update marker was shown.
    std::int16_t m_readAfcWasOn = 0;
    bool m_readMarkerWasShown = false;
};

} // namespace corvina
