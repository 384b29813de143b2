#pragma once

#include "panels/register/register_panel.h"
#include "shell/state/setting_files.h"

#include <QMap>

#include <array>

class QTabWidget;

namespace corvina {

class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
class Lamp;
class ListBox;
class TextBox;

namespace ze64 {
struct DecimalRow;
struct ListRow;
} // namespace ze64

// The ZE64 panel's object: its register image lives from the first choice of
// the panel to the end of the run. Creating it puts the chip into STANDBY.
struct ZE64Object : RegisterPanelObject {
    ZE64Object();
};

// The register panel of the 2.4 GHz ZE64 transceiver: 120 registers, 29 of
// them in use, on two register tabs; chip modes; the data-rate dependent
// registers; setting files.
class ZE64 : public RegisterPanel, public SettingFiles {
    Q_OBJECT
public:
    explicit ZE64(IsmState &ism, QWidget *parent = nullptr);
    ~ZE64() override;

    static RegisterPanelParams panelParams();
    // The panel's object, created (and "M2" sent) on the first call of a run.
    static ZE64Object &obtainObject(IsmState &ism);

    // Text + CR when the port is open ("Sent..." in the status box); else
    // the closed-port warning. True when sent.
    static bool SendModeCommand(IsmState &ism, const QString &text);
    bool SendModeCommand(const QString &text) { return SendModeCommand(ism(), text); }

    // File > Open and File > Save as.
    void OpenSettingFile64();
    void SaveSettingFile64();
    void openSettingFile() override { OpenSettingFile64(); }
    void saveSettingFile() override { SaveSettingFile64(); }

    void Form_Load() override;

    // Lamps green, a short wait, "W" + register text + CR, lamps red.
    bool WriteRegister(int reg) override;

    void showReadBack(const QStringList &records) override;
    // The hidden raw buttons: "C", "M" or "P" without a terminator.
    void cmdCS_Click();
    void cmdMODEBTN_Click();
    void cmdPMODE_Click();

    // Field handlers.
    void listClick(const QString &name);
    void checkClick(const QString &name);
    void decimalChange(const QString &name);
    void addressChange(int array, int n);
    void spinClick(const QString &spin, int index);

    // Chip modes: the command goes out at once; the buttons form a ladder.
    void cmdMODE_Click(int index);
    void EnableUpdateButtons(bool enabled);
    void HighlightModeButton(int index);

    // The data mode enables the continuous-mode or the burst-mode controls.
    void cmbD_Mode_Click();
    void EnableCodingGroup(bool enabled);
    void EnableRssiThresholdGroup(bool enabled);
    void EnableAgcGroup(bool enabled);
    void EnablePacketGroup(bool enabled);
    void EnablePreambleGroup(bool enabled);
    void EnablePaTimingGroup(bool enabled);
    void EnableAddrLenGroup(bool enabled);
    void EnableDestAddrGroup(bool enabled);
    void EnableDevAddrGroup(bool enabled);
    void EnablePllOnGroup(bool enabled);
    void EnablePllLockGroup(bool enabled);
    void EnableEdgeGroup(bool enabled);

    // The data rate and the registers that follow it; the crystal check.
    void cmbDR_Click();
    void cmbFxtal_Click();
    // What the loader's rate and crystal steps run in their handlers' place:
    // their own fields alone; the crystal check waits for the end of the
    // load (settleCheck).
    void storeLoadedRate();
    void storeCrystal();
    // The crystal check: outside 250 kbps a crystal below 16 MHz shows its
    // message and chooses 16 MHz. True when it did.
    bool crystalRefused();
    // n = 1 to 4: registers 0x39, 0x4F, 0x77 and 0x2C.
    void cmbExtraConfig_Click(int n);
    // Rows of registers 0x39, 0x4F and 0x77 against the row of 0x2C; nothing
    // calls it, so all four rows stay enabled.
    Q_INVOKABLE void EnableExtraConfig(bool enabled);

    // The 40 steps that set the field controls from the image, in order.
    static std::span<const RefreshStep> settingRefreshSteps();

    QWidget *tabPage(int tab) const;
    Frame *frame(const QString &name) const { return m_frames.value(name); }
    // Both CONFIG lamps show this colour.
    void setLamps(std::uint32_t vbColour);

protected:
    // Sets every field control from the image after a setting file was read
    // (the steps read the image as the file left it).
    void ApplyRegistersToControls() override;
    // A load judges the loaded rate and crystal together, once, at its end.
    bool settleCheck() override { return crystalRefused(); }

    void resizeEvent(QResizeEvent *event) override;
    void sendAllBegin() override;
    void sendAllReopening() override;
    void sendAllSent(int reg) override;
    void sendAllEnd() override;

private:
    void buildLayout();
    void buildBanner();
    void buildMainMenu(QWidget *page);
    void buildFrames();
    void buildFields();
    void buildRegisterTabExtras();
    void buildModeButtons();
    void applyGroup(const QString &operation, bool enabled);
    // The registers that follow a rate (0x06 bit 7, the preamble, 0x39, 0x4F
    // and 0x77), and the rate itself (0x02 bit 5).
    void followRate(int rate);
    void storeRate(int rate);
    void placeTabs();
    void writeRawCommand(const QString &text);
    void showDerived(const ze64::DecimalRow &row, int value);
    ComboBox *list(const QString &name) const { return m_lists.value(name); }

    QTabWidget *SSTab_ZE64 = nullptr;
    QMap<QString, Frame *> m_frames;
    QMap<QString, ComboBox *> m_lists;
    QMap<QString, CheckBox *> m_checks;
    QMap<QString, TextBox *> m_decimals;
    QMap<QString, Label *> m_derived;
    std::array<std::array<TextBox *, 6>, 2> m_addresses{};
    std::array<Lamp *, 2> Shape1{};
    std::array<CommandButton *, 3> cmdUpdate{};
    std::array<CommandButton *, 4> cmdMODE{};
    ListBox *lstZE64Terminal = nullptr;
    Label *lblRSSI_val = nullptr;
};

} // namespace corvina
