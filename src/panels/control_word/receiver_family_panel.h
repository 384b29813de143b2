#pragma once

#include "panels/control_word/control_word_panel.h"
#include "panels/control_word/list_codes.h"
#include "panels/control_word/panel_configuration_file.h"
#include "panels/control_word/receiver_family_start.h"
#include "panels/control_word/sample_code_file.h"
#include "platform/controls/layout.h"
#include "shell/state/main_window_ops.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace corvina {

class CheckBox;
class ComboBox;
class ScrollBar;
class TabStrip;

// Where and how a receiver-family panel lays out what the floor builds: the
// seven tabs, the status area, the sample-code column and the hidden
// controls. One table per chip; the floor's builders read nothing else.
struct ReceiverFamilyLayout {
    // The client area the window is designed for.
    int clientWidth = 0, clientHeight = 0;

    // ---- Tabs: the strip, then frame i (0-based) at frame.left + 60 i.
    std::array<const char *, 7> tabCaptions{};
    TwipsRect tabStrip;
    TwipsRect frame;
    // Top of the row that holds each tab's command word and the lower
    // entries beside it; labels on that row sit 30 lower.
    int wordRow = 0;
    // The command that enables the wake-up timer and the battery detector,
    // as the tab notes name it.
    const char *enablingCommand = "";
    // The exponent "R" follows its "2".
    const char *wakeUpFormula = "";
    // The duty-cycle tab's note under the multiplier.
    bool dutyCycleNote = false;
    // The battery tab's letter for the threshold code.
    const char *thresholdLetter = "";
    int afcFineTop = 0, afcStrobeTop = 0;
    const char *helpCaption = "";
    TwipsRect help;
    int latchTop = 0;
    int latchResetTop = 0;

    // ---- Status area
    TwipsRect readStatus;
    TwipsRect statusLabel;
    struct StatusBox {
        const char *caption;
        bool enabled;
    };
    std::array<StatusBox, 16> statusBoxes{};
    // status(1) .. status(firstRow) on the first row, the rest below.
    int statusFirstRow = 0;
    int statusLeft = 0;
    int statusTops[2] = {0, 0};
    int statusHeight = 0;
    TwipsRect offsetLabel, offsetBox, offsetUnit;
    TwipsRect irq, irqLabel, irqPoll;

    // ---- Sample-code column
    const char *sampleTitle = "";
    int sampleLeft = 0;
    int sampleTitleTop = 0;
    int sampleLineWidth = 0;
    int sampleBlockGap = 0;
    TwipsRect writeFile;
    const char *writeFileTip = "";
    TwipsRect doneLabel;
    const char *doneCaption = "";

    // ---- Hidden controls
    const char *confLoadCaption = "";
    const char *confSaveCaption = "";
    TwipsRect confLoad, confSave;
    TwipsRect statusline, powerSupply, powerSupplyLabel, powerSupplyUnit;
    const char *revisionFrameName = "";
    TwipsRect revisionFrame;
};

// What the floor computes differently per chip: the bases of its words, the
// lists behind the shared tabs and the start values.
struct ReceiverFamilyWords {
    int dutyCycleBase = 0;
    int dataRateBase = 0;
    int dataFilterBase = 0;
    int offsetBits = 0;
    // Each list's entries and their codes: one table per list.
    const CodeList &(*afcRangeCodes)() = nullptr;
    const CodeList &(*basebandBandwidthCodes)() = nullptr;
    const CodeList &(*validDataCodes)() = nullptr;
    const CodeList &(*fifoStartCodes)() = nullptr;
    const CodeList &(*filterTypeCodes)() = nullptr;
    // The arrow buttons of the wake-up tab also apply the entry.
    bool wakeUpArrowsApply = false;
    // The main window's hide operation of the panel, run by its Unload.
    void (MainWindowOps::*hideOperation)() = nullptr;
    ReceiverFamilyStart start;
};

// The floor of the receiver and transceiver panels (ZB61 `IlseV1`, ZE61/ZE62
// `GretaV3`) on the control-word base, as `TransmitterPanel` is for the
// transmitters:
// - the seven tabs (wake-up, duty cycle, battery/clock, AFC, data rate, data
//   filter, FIFO) built from the chip's layout table, their tab switching and
//   their handlers (duty-cycle entry, clock divider, AFC, data rate, data
//   filter, the FIFO word's marker, the scroll-bar pairs, the wake-up
//   arrows);
// - the two-byte status read with the AFC switched off, the boxes a byte
//   lights and the offset bits as the chip's;
// - the sample-code column and its export, the configuration save as the
//   chip's `PanelConfigurationFile` records;
// - named load steps that the panels list in their order.
// A panel keeps its main area, its own words and what only it has.
class ReceiverFamilyPanel : public ControlWordPanel {
    Q_OBJECT
public:
    ReceiverFamilyPanel(IsmState &ism, const QString &windowName, ControlWordPanelParams params,
                        const ReceiverFamilyLayout &layout, ReceiverFamilyWords words,
                        QWidget *parent = nullptr);
    ~ReceiverFamilyPanel() override;

    QSize sizeHint() const override;

    // ---- Public members of both panels
    // The tab whose frame is shown (1..7).
    std::int32_t CurrentTab = 0;
    std::int32_t Rev = 0;
    std::int32_t CtrlwData = 0, RecwData = 0;
    std::int32_t X = 0, BW = 0, V = 0, R = 0;
    std::int32_t DUTYC = 0, enldc = 0, D = 0;
    std::int32_t AFCautod = 0, AFCresd = 0, AFCstd = 0, AFCfid = 0, AFCoend = 0, AFCend = 0;
    std::int32_t DATARATED = 0;
    std::int32_t filttyped = 0;
    std::int32_t fflogicd = 0;
    std::int32_t FFcmd_value = 0;
    // While 1, the next FIFO word leaves the Update marker as it is and
    // clears the mark (the synchron-latch reset sets it).
    std::int32_t suppress_update_mark = 0;

    // ---- Public entry operations and handlers
    void DUTY_LostFocus();
    void TabStrip1_Click();
    void H_R1_Click();
    void CLKout_Click();
    void CalcAfcCommand();
    void CalcDataFilterCommand();
    void CalcFifoCommand();
    void ConfLoad_Click() {}
    void Cxtal_Click();
    virtual void BasebandBW_Click() = 0;
    void VDI_Click();
    void LNAgain_Click();
    virtual void FIFOstrt_Click() = 0;
    // The Calibrate Synthesizer and SLEEP buttons.
    virtual void CalibrateSynthesizer() = 0;
    virtual void ApplySleepPreset() = 0;
    void DRSSI_Click();
    // "Reset synchron latch": the FIFO word sent with the latch off, then on.
    void ResetSynchronLatch();
    // The data-rate entry (also the box's focus loss).
    virtual void DATARATEDIV_LostFocus() = 0;
    // "Write File": the sample code of the panel's sample words.
    void ExportSampleCode();
    // The hidden "Save current configuration".
    Q_INVOKABLE void SaveConfigurationFile();

    void Form_Unload() override;

protected:
    int lowBatteryClockDivider() const override { return D; }
    void wakeUpEntered() override { DUTY_LostFocus(); }
    // Periods, percentages, volts and rates take the decimal separator of
    // the system's number format; boxes that are read back keep ".".
    QString displayText(double value) const override;

    // The chip's tables and start values.
    const ReceiverFamilyWords &words() const { return m_words; }

    // ---- Hooks
    // The receiver word from its fields, shown with the marker.
    virtual void CalcReceiverCommand() = 0;
    // The member that holds the LNA gain code.
    virtual std::int32_t &lnaGainCode() = 0;
    // One step of the synchron-latch reset: the boxes set off (0) or on (1).
    virtual void latchResetStep(int on) = 0;
    // The AFC word from the AFC members.
    virtual int afcCommandWord() const = 0;
    // The FIFO word from the FIFO controls and members.
    virtual int fifoCommandWord() const = 0;
    // The status boxes one byte (1 or 2) lights, first to last.
    virtual QList<TextBox *> statusBoxesOfByte(int byteNumber) const = 0;
    // The export's path and banner; false: nothing is written.
    virtual bool sampleCodeTarget(QString &path, QString &banner) const = 0;
    // The save's dialog texts, path rule and records, as they stand now.
    virtual PanelConfigurationFile configurationFile() const = 0;

    // ---- Building
    // Builds and connects the window: the panel's main area, the tabs, the
    // status area, the sample-code column for these words, the hidden
    // controls, the panel's own controls, then the handlers.
    struct SampleWord {
        TextBox *word;
        QString *high;
        QString *low;
    };
    void buildWindow();
    // The words of the sample-code column, in order, with the strings that
    // keep their bytes (asked once the main area stands).
    virtual QList<SampleWord> sampleWords() = 0;
    // The panel's main area (words, lists, enables, Update and calibration).
    virtual void buildMainArea() = 0;
    // What only the panel has beside the floor's controls, and tab order.
    virtual void buildOwnControls() = 0;
    virtual void connectOwnHandlers() = 0;
    void buildTabs();
    void buildStatusArea();
    // The sample-code column for these words, their byte boxes named Text1,
    // Text4, Text5, ... and kept in the strings given.
    void buildSampleCode(const QList<SampleWord> &words);
    void buildHiddenControls();
    // Connects the handlers of the shared tabs, the sample words and the
    // buttons the floor built.
    void connectFloorHandlers();
    // The frame of tab i (1-based).
    Frame *tabFrame(int tab) const { return m_frames[std::size_t(tab - 1)]; }

    // ---- Data rate: the prescaler as given, the divider limited and
    // written back, the rate and the word shown.
    void applyDataRate(int prescaler, int limit);

    // ---- Load steps
    void loadPlace();
    void loadStartWords();
    // The lists both chips fill alike (clock output, crystal load, LNA gain,
    // DRSSI, AFC mode and range, baseband bandwidth, filter type, FIFO fill
    // start, clock recovery), no handler running.
    void loadSharedLists();
    // The frames into the tab strip's area, the first tab shown, the scroll
    // bars' number boxes.
    void loadTabs();
    // The receiver lists' start texts, each followed by its Click.
    void loadReceiverLists();
    void loadDataFilterLevel();
    void loadFifoLevel();
    void loadWakeUpStart();
    void loadDutyCycle();
    void loadClockOutput();
    void loadLowBattery();
    void loadDataRate();
    void loadAutoConfiguration();

    // ---- Controls the floor builds
    TabStrip *TabStrip1 = nullptr;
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
    CheckBox *ffillen = nullptr;
    ComboBox *FIFOstrt = nullptr;
    CommandButton *FFreset = nullptr;
    ScrollBar *ITLEVEL = nullptr;
    TextBox *ITlevelNr = nullptr, *FIFOw = nullptr;
    QList<TextBox *> m_status; // status(1) .. status(16)
    TextBox *Foffset = nullptr;
    Label *Labe35 = nullptr, *Labe36 = nullptr;
    CommandButton *Command1 = nullptr;
    Label *Label81 = nullptr;
    Frame *RevisionFrame = nullptr;
    ComboBox *Revision = nullptr;
    // Made by the panel in its main area, used by the floor.
    TextBox *Ctrlw = nullptr, *Recw = nullptr;
    ComboBox *Cxtal = nullptr, *BasebandBW = nullptr, *VDI = nullptr, *LNAgain = nullptr,
             *DRSSI = nullptr;
    CommandButton *Update = nullptr, *CalibratePLL = nullptr, *cmdSLEEP = nullptr;

    const ReceiverFamilyLayout &m_layout;

private:
    void stepWakeUpBox(TextBox *box, int delta);
    void ShowSampleCodeBytes(const SampleWord &word, TextBox *highBox, TextBox *lowBox);
    // The status read's steps.
    void statusReadStart();
    void statusReadFirstByte(const QString &last15);
    void statusReadSecondByte(const QString &last15);
    void statusReadEnd();

    ReceiverFamilyWords m_words;
    std::array<Frame *, 7> m_frames{};
    QList<SampleWord> m_sampleWords;
    QList<TextBox *> m_byteBoxes;
    // What a status read found when it began: the AFC enable and whether
    // the Update marker was shown.
    std::int16_t m_readAfcWasOn = 0;
    bool m_readMarkerWasShown = false;
};

} // namespace corvina
