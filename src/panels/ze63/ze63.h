#pragma once

#include "panels/register/register_panel.h"
#include "panels/register/synthesizer.h"
#include "shell/state/setting_files.h"

#include <QMap>

#include <memory>

#include <cstdint>

class QTabWidget;

namespace corvina {

class Frame;
class SynthesizerFields;
class Label;
class ListBox;
class TextBox;

// The ZE63's synthesizer: the 12.8 MHz search and its accepted ranges
// (ze63_synthesizer.cpp).
SynthesizerParams ze63SynthesizerParams();

// The register panel of the ZE63 transceiver: 32 registers in seven groups on
// eight tabs, each register with its frame, register label and send button.
class ZE63 : public RegisterPanel, public SettingFiles {
    Q_OBJECT
public:
    explicit ZE63(IsmState &ism, QWidget *parent = nullptr);
    ~ZE63() override;

    static RegisterPanelParams panelParams();

    // File > Open: reads a setting file into the image, then sets every field
    // control from the image (also after a cancel or a bad line). File > Save
    // as: the image as it stands.
    void OpenSettingFile63();
    void SaveSettingFile63();
    void openSettingFile() override { OpenSettingFile63(); }
    void saveSettingFile() override { SaveSettingFile63(); }

    void Form_Load() override;

    // ---- Setting files, band scan and export
    // (ze63_settings.cpp, ze63_scan.cpp).

    // The 67 steps that set the field controls from the image, in order.
    static std::span<const RefreshStep> settingRefreshSteps();
    // "Scan Band": steps frequency set 1 through the chosen band and draws the
    // RSSI readings in the band-scan window until its Exit.
    void ScanBand();
    // "Save to File": reads all registers back and writes "c:\ZE63.txt".
    void ExportRegisterValues();

    // The frame that shows a register (the group frames for 0x06-0x08 and
    // 0x09-0x0B), and the page of a tab.
    using RegisterPanel::registerFrame;
    using RegisterPanel::tabPage;

    // ---- Synthesizer, IRQ/FIFO, sync pattern and packet fields
    // (ze63_synthesizer.cpp, ze63_irq.cpp, ze63_packet.cpp).

    // Rebuilds the IRQ source lists from the data mode and packet handling.
    void RefillIrqLists();
    // Enables or disables the FIFO-related controls of register 0x0E.
    void EnableFifoIrqControls(bool enabled);

    // ---- Modem, receiver, transmitter and clock-output fields
    // (ze63_modem.cpp, ze63_receiver.cpp, ze63_transmitter.cpp).

    // The deviation in kHz as its label shows it (the label is its store).
    double DeviationFromLabel() const;

protected:
    // Sets the field controls from the image (ze63_settings.cpp).
    void ApplyRegistersToControls() override;

private:
    void buildLayout();

    // Each field group builds its controls into its register frames and
    // connects its handlers.
    void buildSynthesizerFields();
    void buildIrqFields();
    void buildPacketFields();
    void buildModemFields();
    void buildReceiverFields();
    void buildTransmitterFields();

    // ---- Synthesizer, IRQ/FIFO, sync pattern and packet members.
    // (The control classes are named here as they are used: "class X *".)

    // Synthesizer. Index 0 is frequency set 1, index 1 set 2; counters R, P,
    // S at positions 0, 1, 2.
    class ComboBox *cmbMCFG_Band = nullptr;
    TextBox *txtMCFG_Trim_Band = nullptr;
    TextBox *m_freqBox[2] = {};
    TextBox *m_counterBox[2][3] = {};
    // The frequency/counter chains of both sets.
    std::unique_ptr<SynthesizerFields> m_synth;
    // -1: the next change of a frequency box rewrites it from its counters.
    std::int16_t FreqFromCounters = 0;
    // -1 at a position: the next change of that counter box takes its value
    // from the counter search.
    std::int16_t CounterFromFreq[3] = {0, 0, 0};
    void bandClicked();
    void crystalChanged();
    // Raises the change event of a box of another field group, when built.
    void runChange(const QString &name);

    // IRQ and FIFO.
    ComboBox *cmbIRQCFG_Rx_irq_0 = nullptr;
    ComboBox *cmbIRQCFG_Rx_irq_1 = nullptr;
    ComboBox *cmbIRQCFG_Tx_irq_1 = nullptr;
    ComboBox *cmbIRQCFG_Start_fill = nullptr;
    ComboBox *cmbIRQCFG_Start_Det = nullptr;
    ComboBox *cmbIRQCFG_Start_Full = nullptr;
    class CheckBox *chkIRQCFG_RSSI_int = nullptr;
    CommandButton *cmdIRQCFG_SIG_DETECT = nullptr;
    TextBox *txtIRQCFG_RSSI_thld = nullptr;
    // The controls and captions that follow the data mode.
    QList<QWidget *> m_fifoIrqControls;
    void startFillClicked();
    void startDetClicked();
    void clearRssiDetect();
    void rssiThresholdChanged();

    // Sync pattern and packet.
    Label *lblPKTCFG_Pkt_len = nullptr;
    TextBox *txtPKTCFG_Pkt_len = nullptr;
    void hexByteChanged(TextBox *box, int reg);
    void packetLengthChanged();
    void packetLengthStep(int index);

    // ---- Modem, receiver, transmitter and clock-output members.

    // A step pair (see RegisterPanel::addStepPair) whose clicks run `step`.
    using RegisterPanel::addStepPair;
    void addStepPair(const QString &name, QWidget *parent, int left, int top,
                     void (ZE63::*step)(int));

    void cmbMCFG_FSK_OOK_Click();
    void enableModulationGroups(bool ook);
    void cmbMCFG_Mode_Click();
    void enableDataModeControls(bool buffered);
    void chkMCFG_Packet_Hdl_En_Click();
    void txtMCFG_Freq_Dev_R_Change();
    void txtMCFG_Bit_Rate_D_Change();
    void updateTxFilterFromModem();
    void cmbMCFG_Bit_Rate_Click();
    void txtMCFG_OOK_Thresh_Change();
    void txtMCFG_FIFO_Int_Change();
    void cmdMCFG_Bit_Rate_D_Click(int index);
    void cmdMCFG_Freq_Dev_R_Click(int index);
    void cmdMCFG_OOK_Thresh_Click(int index);

    void txtRXCFG_BW_filt_Change();
    void txtRXCFG_Polyfilt_Change();
    void txtRXCFG_RFClkRef_F_Change();
    void cmdRXCFG_BW_filt_Click(int index);
    void cmdRXCFG_Polyfilt_Click(int index);
    void cmdRXCFG_RFClkRef_F_Click(int index);

    void txtTXCFG_TxInterpfilt_Change();
    void chkOSCCFG_Clkout_En_Click();
    void txtOSCCFG_Clk_freq_Change();
    void cmdTXCFG_TxInterpfilt_Click(int index);
    void cmdOSCCFG_Clk_freq_Click(int index);

    // (The elaborated names declare the two control classes in the namespace.)
    class ComboBox *cmbMCFG_Mode = nullptr;
    class ComboBox *cmbMCFG_FSK_OOK = nullptr;
    class ComboBox *cmbMCFG_Bit_Rate = nullptr;
    class CheckBox *chkMCFG_Packet_Hdl_En = nullptr;
    TextBox *txtMCFG_Freq_Dev_R = nullptr;
    TextBox *txtMCFG_Bit_Rate_D = nullptr;
    TextBox *txtMCFG_OOK_Thresh = nullptr;
    TextBox *txtMCFG_FIFO_Int = nullptr;
    Label *lblMCFG_DeltaFreq = nullptr;
    TextBox *txtRXCFG_BW_filt = nullptr;
    TextBox *txtRXCFG_Polyfilt = nullptr;
    TextBox *txtRXCFG_RFClkRef_F = nullptr;
    Label *lblRXCFG_Cutoff_Freq = nullptr;
    Label *lblRXCFG_PolyfiltFreq = nullptr;
    Label *lblRXCFG_RFClkRef = nullptr;
    TextBox *txtTXCFG_TxInterpfilt = nullptr;
    TextBox *txtOSCCFG_Clk_freq = nullptr;
    class CheckBox *chkOSCCFG_Clkout_En = nullptr;
    Label *lblTXCFG_TxInterpfilt_Freq = nullptr;
    Label *lblOSCCFG_Clkout_freq = nullptr;

    TextBox *txtfreq_xtal = nullptr;
};

} // namespace corvina
