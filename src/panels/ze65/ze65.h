#pragma once

#include "panels/register_panel.h"

#include <QMap>

#include <cstdint>

class QTabWidget;

namespace corvina {

class ComboBox;
class Frame;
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
};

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

    // 1 while a band or MICS scan runs (the lasting object's flag).
    std::int16_t &band_scan = object().band_scan;
    RegisterImage &Page0Backup = object().Page0Backup;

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

    // "Read Configuration" and "Read Radio Configuration".
    void cmdReadConfig_Click();
    // The RSSI read: "B" and its one record, stored as element 0x14.
    bool ReadRssiRegister(QStringList &records);

    bool pageOneShown() const;

    Frame *frame(const QString &name) const { return m_frames.value(name); }
    // The frame that shows a register (the voltage frame for 32 and 33).
    Frame *registerFrame(int reg) const { return m_registerFrames.value(reg); }
    QWidget *tabPage(int tab) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZE65Object &object() const { return static_cast<ZE65Object &>(panelObject()); }

    void buildLayout();
    void buildHeader();
    void placeTabs();
    void buildMainMenu(QWidget *page);
    void buildFrames();
    void buildReadDisplays();

    // Field groups, one file each.
    void buildSynthesizerFields();
    void buildPageFields();

    // Divisor of the bit-rate formula; Load sets it.
    std::int16_t BitRateDivisor = 64;

    // ---- Synthesizer (ze65_synthesizer.cpp).
    void cmbMCFG_Band_Click();
    ComboBox *cmbMCFG_Band = nullptr;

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

    QTabWidget *SSTab_ZE63a = nullptr;
    QMap<QString, Frame *> m_frames;
    QMap<int, Frame *> m_registerFrames;
    QList<CommandButton *> cmdUpdate;
    ListBox *lstZE63Terminal = nullptr;
    TextBox *txtfreq_xtal = nullptr;
    Label *lblIRQCFG_EMPY = nullptr;
    Label *lblIRQCFG_FIFOFULL = nullptr;
    Label *lblRXCFG_RSSI = nullptr;
    ProgressBar *ProgressBar1 = nullptr;
};

} // namespace corvina
