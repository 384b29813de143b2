#pragma once

#include "panels/register/register_panel.h"

#include <QMap>

#include <memory>

#include <cstdint>
#include <functional>

class QTabWidget;

namespace corvina {

class ComboBox;
class Frame;
class SynthesizerFields;
class Label;
class ListBox;
class ProgressBar;
class TextBox;

// The ZE65 panel's object: the register image with the page-1 registers in
// columns 32 and 33, the page-0 bits of registers 0x05 and 0x06 kept aside
// while page 1 is shown, and the scan flag. It lives from the first choice
// of the panel to the end of the run; Reset rebuilds only the window.
struct ZE65Object : RegisterPanelObject {
    ZE65Object();
    // Only columns 5 and 6 are used; zeros until page 1 is first chosen.
    RegisterImage Page0Backup;
    // Synthesizer chain flags (0 or -1), 0 outside a chain: the next change
    // of a frequency box rewrites it from its counters; the next change of
    // that counter box (R, P, S) takes its value from the counter search.
    std::int16_t FreqFromCounters = 0;
    std::int16_t CounterFromFreq[3] = {0, 0, 0};
};

// The VCO trim (0 to 3) for a frequency in MHz; 0 outside 300 to 510.
int ze65VcoTrim(double mhz);

// The register panel of the ZE65 transceiver: 32 page-0 registers and the
// two voltage-monitor registers of page 1, on eight tabs, each register with
// its frame, register label and send button.
class ZE65 : public RegisterPanel {
    Q_OBJECT
public:
    explicit ZE65(IsmState &ism, QWidget *parent = nullptr);
    ~ZE65() override;

    static RegisterPanelParams panelParams();
    static ZE65Object &obtainObject(IsmState &ism);

    RegisterImage &Page0Backup = object().Page0Backup;

    // The 71 steps that set the settings controls from the image, in order.
    static std::span<const RefreshStep> settingRefreshSteps();

    // Setting files of the panel; no menu reaches them.
    Q_INVOKABLE void OpenSettingFile63();
    Q_INVOKABLE void SaveSettingFile63();

    void Form_Load() override;

    // Page 1 is shown while the voltage-monitor enable list is enabled: then
    // only the voltage frame's labels (and labels 5 and 6, emptied) change.
    void RefreshRegisterLabels() override;
    // The voltage frame's button sends the page-1 registers first while page
    // 1 is shown.
    void cmdRegisterSend_Click(int index) override;

    // The RSSI read: "B" and its one record, stored as element 0x14.
    bool ReadRssiRegister(QStringList &records);

    bool pageOneShown() const;

    Frame *frame(const QString &name) const { return frameNamed(name); }
    // The frame that shows a register (the voltage frame for 32 and 33).
    using RegisterPanel::registerFrame;
    using RegisterPanel::tabPage;

protected:
    // Sets every settings control from the image (ze65_apply.cpp).
    void ApplyRegistersToControls() override;

private:
    ZE65Object &object() const { return static_cast<ZE65Object &>(panelObject()); }

    void buildLayout();
    void buildHeader();
    void buildMainMenu(QWidget *page);

    // Field groups, one file each.
    void buildSynthesizerFields();
    void buildPageFields();

    // Divisor of the bit-rate formula; Load sets it.
    std::int16_t BitRateDivisor = 64;

    // ---- Synthesizer (ze65_synthesizer.cpp).
    void cmbMCFG_Band_Click();
    void SelectVcoTrim1();
    void SelectVcoTrim2();
    void selectVcoTrim(int set);
    void frequencySelectClicked();
    ComboBox *cmbMCFG_Band = nullptr;
    TextBox *txtMCFG_Trim_Band = nullptr;
    // Index 0 is frequency set 1, index 1 set 2; counters R, P, S at 0, 1, 2.
    TextBox *m_freqBox[2] = {};
    TextBox *m_counterBox[2][3] = {};
    // The frequency/counter chains of both sets.
    std::unique_ptr<SynthesizerFields> m_synth;
    class OptionButton *optMCFG_Freq[2] = {};

    // ---- Modem (ze65_modem.cpp).
    // The deviation in kHz as its label shows it (the label is its store).
    double DeviationFromLabel() const;
    double bitRate() const;
    void SetOokThresholdBits(double dB);
    TextBox *addNumberRow(const QString &frameName, int row, const QString &boxName,
                          const QString &caption, const QString &start, const QString &stepName,
                          void (ZE65::*step)(int));
    Label *addDisplayRow(const QString &frameName, int row, const QString &labelName,
                         const QString &caption, const QString &start);
    // A frame's field rows: the width of their captions (the control starts
    // after it) and of a display row's caption, in twips.
    static int captionWidth(const QString &frameName);
    static int displayCaptionWidth(const QString &frameName);
    void buildModemFields();
    void cmbMCFG_FSK_OOK_Click();
    void cmbMCFG_Mode_Click();
    void chkOSCCFG_Clkout_En_Click();
    void cmbMCFG_Bit_Rate_Click();
    void txtMCFG_Bit_Rate_D_Change();
    void dClicked(bool up);
    void Text1_Change();
    void txtMCFG_Freq_Dev_R_Change();
    void updateTxFilter();
    void txtRXCFG_BW_filt_Change();
    void txtRXCFG_Polyfilt_Change();
    void txtTXCFG_TxInterpfilt_Change();
    void txtOSCCFG_Clk_freq_Change();
    void txtMCFG_OOK_Thresh_Change();
    void txtfreq_xtal_Change();
    void cmdMCFG_Freq_Dev_R_Click(int index);
    void cmdMCFG_Bit_Rate_D_Click(int index);
    void cmdOSCCFG_Clk_freq_Click(int index);
    void cmdMCFG_OOK_Thresh_Click(int index);
    void cmdRXCFG_BW_filt_Click(int index);
    void cmdRXCFG_Polyfilt_Click(int index);
    void cmdTXCFG_TxInterpfilt_Click(int index);
    QMap<QString, ComboBox *> m_lists;
    ComboBox *cmbMCFG_FSK_OOK = nullptr;
    ComboBox *cmbMCFG_Mode = nullptr;
    ComboBox *cmbMCFG_Bit_Rate = nullptr;
    class CheckBox *chkOSCCFG_Clkout_En = nullptr;
    TextBox *txtMCFG_Freq_Dev_R = nullptr;
    TextBox *txtMCFG_Bit_Rate_D = nullptr;
    TextBox *Text1 = nullptr;
    TextBox *txtMCFG_OOK_Thresh = nullptr;
    TextBox *txtRXCFG_RFClkRef_F = nullptr;
    TextBox *txtRXCFG_BW_filt = nullptr;
    TextBox *txtRXCFG_Polyfilt = nullptr;
    TextBox *txtTXCFG_TxInterpfilt = nullptr;
    TextBox *txtOSCCFG_Clk_freq = nullptr;
    Label *lblMCFG_DeltaFreq = nullptr;
    Label *lblRXCFG_RFClkRef = nullptr;
    Label *lblRXCFG_Cutoff_Freq = nullptr;
    Label *lblRXCFG_PolyfiltFreq = nullptr;
    Label *lblTXCFG_TxInterpfilt_Freq = nullptr;
    Label *lblOSCCFG_Clkout_freq = nullptr;

    // ---- Interrupt, packet, sync and FIFO (ze65_irq.cpp).
public:
    // Rebuilds the IRQ source lists from the data mode and packet handling.
    void RefillIrqLists();
    // Enables or disables the FIFO-related controls of register 0x0E.
    void EnableFifoIrqControls(bool enabled);

private:
    // Builds one field control from its table row and connects its store;
    // a list's choice then runs `then`, when given.
    QWidget *addField(const void *fieldRow, void (ZE65::*then)() = nullptr);
    void buildIrqFields();
    void startFillClicked();
    void packetModeClicked();
    void chipModeClicked();
    void clearRssiDetect();
    void packetLengthStep(int index);
    ComboBox *cmbMCFG_Chip_Mode = nullptr;
    class CheckBox *chkMCFG_Packet_Hdl_En = nullptr;
    ComboBox *cmbIRQCFG_Rx_irq_0 = nullptr;
    ComboBox *cmbIRQCFG_Rx_irq_1 = nullptr;
    ComboBox *cmbIRQCFG_Tx_irq_0 = nullptr;
    ComboBox *cmbIRQCFG_Tx_irq_1 = nullptr;
    ComboBox *cmbIRQCFG_Start_fill = nullptr;
    ComboBox *cmbIRQCFG_Start_Det = nullptr;
    ComboBox *cmbIRQCFG_Start_Full = nullptr;
    CommandButton *cmdIRQCFG_SIG_DETECT = nullptr;
    Label *lblPKTCFG_Pkt_len = nullptr;
    TextBox *txtPKTCFG_Pkt_len = nullptr;

    // ---- Scans and export (ze65_scans.cpp).
public:
    void RssiScan();
    void StopRssiScan();
    void BandScan();
    void MicsBandScan();
    void ExportRegisterValues();

private:
    void runScan(bool mics);
    class BandPlan;
    class MicsPlan;
    // The scans read the RSSI register alone.
    bool readScanPoint(QStringList &records) override;
    // The RSSI value in the record of register 0x14.
    int rssiFromRecords(const QStringList &records);
    Label *Label12 = nullptr;
    TextBox *Text2 = nullptr;
    CommandButton *Command2 = nullptr;

    // ---- Register pages and voltage monitor (ze65_pages.cpp).
    void Page_Sel_Click();
    void EOL_enable_Click();
    void EOL_Voltage_Click();
    void EOL_Mapping_Click();
    void DisablePage0Frames();
    void EnablePage0Frames();
    void setPage0FramesEnabled(bool enabled);
    void SwapInPage1Registers();
    void SwapOutPage1Registers();
    ComboBox *Page_Sel = nullptr;
    ComboBox *EOL_enable = nullptr;
    ComboBox *EOL_Voltage = nullptr;
    ComboBox *EOL_Mapping = nullptr;
    Label *Picture4 = nullptr;

    TextBox *txtfreq_xtal = nullptr;
    ProgressBar *ProgressBar1 = nullptr;
};

} // namespace corvina
