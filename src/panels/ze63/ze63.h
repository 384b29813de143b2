#pragma once

#include "panels/register_panel.h"
#include "shell/state/setting_files.h"

#include <QMap>

#include <cstdint>

class QTabWidget;

namespace corvina {

class Frame;
class Label;
class ListBox;
class TextBox;

// The register panel of the ZE63 transceiver: 32 registers in seven groups on
// eight tabs, each register with its frame, register label and send button.
class ZE63 : public RegisterPanel, public SettingFiles {
    Q_OBJECT
public:
    explicit ZE63(IsmState &ism, QWidget *parent = nullptr);
    ~ZE63() override;

    static RegisterPanelParams panelParams();

    // 1 while a band scan runs (the panel object's flag, which lives and dies
    // with this window).
    std::int16_t &band_scan = panelObject().band_scan;

    // File > Open and File > Save as.
    void OpenSettingFile63();
    void SaveSettingFile63();
    void openSettingFile() override { OpenSettingFile63(); }
    void saveSettingFile() override { SaveSettingFile63(); }

    void Form_Load() override;
    void Form_Unload() override;

    // "Read Configuration" and "Read Radio Configuration".
    void cmdReadConfig_Click();

    // The frame that shows a register (the group frames for 0x06-0x08 and
    // 0x09-0x0B), and the page of a tab.
    Frame *registerFrame(int reg) const { return m_frames.value(reg); }
    QWidget *tabPage(int tab) const;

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
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    // The tabs take the client area below the artwork strip.
    void placeTabs();
    void buildMainMenu(QWidget *page);
    void selectFirstBand();

    // Each field group builds its controls into its register frames and
    // connects its handlers.
    void buildSynthesizerFields();
    void buildIrqFields();
    void buildPacketFields();
    void buildModemFields();
    void buildReceiverFields();
    void buildTransmitterFields();

    // ---- Synthesizer, IRQ/FIFO, sync pattern and packet members.

    // ---- Modem, receiver, transmitter and clock-output members.

    // FXTAL: the crystal box read as a number.
    double crystalMHz() const;
    // Shows a field message; false when the panel went away meanwhile.
    bool fieldMessage(const QString &text);
    // Stores a value rounded with halves to even into a field, then refreshes
    // the register labels.
    void storeField(double value, int reg, int width, int firstBit);
    // A step pair (index 1 left, index 0 right) whose clicks run `step`.
    void addStepPair(const QString &name, QWidget *parent, int left, int top,
                     void (ZE63::*step)(int));
    // Enables or disables the named controls of the panel.
    void enableControls(const QStringList &names, bool enabled);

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

    QTabWidget *SSTab_ZE63 = nullptr;
    QMap<int, Frame *> m_frames;
    ListBox *lstZE63Terminal = nullptr;
    TextBox *txtfreq_xtal = nullptr;
    Label *lblIRQCFG_EMPY = nullptr;
    Label *lblIRQCFG_FIFOFULL = nullptr;
    Label *lblRXCFG_RSSI = nullptr;
};

} // namespace corvina
