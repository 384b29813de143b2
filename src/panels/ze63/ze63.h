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

    // File > Open: reads a setting file into the image, then sets every field
    // control from the image (also after a cancel or a bad line). File > Save
    // as: the image as it stands.
    void OpenSettingFile63();
    void SaveSettingFile63();
    void openSettingFile() override { OpenSettingFile63(); }
    void saveSettingFile() override { SaveSettingFile63(); }

    void Form_Load() override;
    void Form_Unload() override;

    // "Read Configuration" and "Read Radio Configuration".
    void cmdReadConfig_Click();

    // ---- Setting files, band scan and export
    // (ze63_settings.cpp, ze63_scan.cpp).

    // The 67 steps that set the field controls from the image, in order.
    static std::span<const RefreshStep> settingRefreshSteps();
    // "Scan Band": steps frequency set 1 through the chosen band and draws the
    // RSSI readings in the band-scan window until its Exit.
    void ScanBand();
    // "Save to File": reads all registers back and writes "c:\ZE63.txt".
    void ExportRegisterValues();
    // The export file's lines for the records read (empty after a failed read).
    static QStringList registerValuesLines63(const QStringList &records);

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

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Sets the field controls from the image (ze63_settings.cpp).
    void ApplyRegistersToControls() override;
    // The read-back displays of Read Configuration, without the list
    // (ze63_scan.cpp).
    void showReadBack(const QStringList &records);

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

    QTabWidget *SSTab_ZE63 = nullptr;
    QMap<int, Frame *> m_frames;
    ListBox *lstZE63Terminal = nullptr;
    TextBox *txtfreq_xtal = nullptr;
    Label *lblIRQCFG_EMPY = nullptr;
    Label *lblIRQCFG_FIFOFULL = nullptr;
    Label *lblRXCFG_RSSI = nullptr;
};

} // namespace corvina
