// Modem fields: modulation and data mode, bit rate, deviation, receive
// filters, OOK receive settings, PA ramp, output power, transmit filter and
// clock output.

#include "panels/register/list_handlers.h"
#include "panels/register/modem_formulas.h"
#include "panels/ze65/ze65.h"
#include "platform/controls/controls.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "regimage/shared_functions.h"
#include "shell/state/ism_state.h"

#include <QLineEdit>

#include <algorithm>
#include <array>

namespace corvina {

namespace {

// The modem's number boxes: range, field width, message and reset text.
const NumberEntry kBitRateC{
    {0, 255, true, 8}, QStringLiteral("Enter the value between 0 to 255."), QStringLiteral("7")};
// Range 0 to 255 over 8 bits, with reset text "3".
const NumberEntry kDeviationR{
    {0, 255, true, 8}, QStringLiteral("Enter value between 0 to 255 "), QStringLiteral("3")};
// 4-bit field, 0 to 15; the polyphase box uses this same entry, message and reset text included.
const NumberEntry kButterworth{
    {0, 15, true, 4}, QStringLiteral("Enter the value between 0 to 15"), QStringLiteral("3")};
const NumberEntry kPolyphase = kButterworth;
// Unlike the entries above, this one has no reset text.
const NumberEntry kTxFilter{
    {0, 15, true, 4}, QStringLiteral("Enter value between 0-15"), QString()};
// 0 to 31 fits the 5-bit field at bits 6:2 of register 0x1B.
const NumberEntry kClockDivider{
    {0, 31, true, 5}, QStringLiteral("Enter value between 0-31"), QString()};
// SetOokThresholdBits stores twice the dB value, so the 0 to 127 dB range steps in halves: 6 dB
// stores 12.
const NumberEntry kOokThreshold{
    {0, 127, true, 8, 2}, QStringLiteral("Enter the value between 0 to 127"), QStringLiteral("6")};

// DeviationFromLabel drops the first character of the caption before reading the number, so every
// deviation caption must begin with this prefix.
const QString kPlusMinus = QStringLiteral("\u00B1 ");

// A list field: a choice stores its position (plus `offset`) into the field.
struct ListRow {
    const char *frame;
    // Object name of the list; m_lists maps this name to the control.
    const char *name;
    const char *labelName;
    const char *caption;
    const char *entries; // '|' separated, kept as they stand
    const char *start;
    // -1 means no field is stored: the bit-rate list writes register 0x03 through
    // txtMCFG_Bit_Rate_D instead.
    int reg;
    int width;
    int firstBit;
    // Added to the position before storing: FSK/OOK has offset 1, so OOK (position 0) stores 01
    // and FSK (position 1) stores 10 in bits 5:4.
    int offset;
    // In fraMCFG_Config1 the top is 210 + row * 270, so row 3 sits at 1020; elsewhere it is
    // rowTop(row).
    int row;
    bool enabled;
    // The handlers the list's field has; every list of this panel has a
    // Click handler only, so typed text runs nothing.
    ListHandlers handlers = ListHandlers::Click;
};

// The RX OOK threshold mode takes bits 3:2 of register 0x01, whose default
// 01 there is the start entry "Peak ".
const std::array<ListRow, 12> kLists{{
    {"fraMCFG_Config1", "cmbMCFG_FSK_OOK", "lblMCFG_FSK_OOK", "FSK/OOK Modulation ", "OOK|FSK",
     "FSK", 0x01, 2, 4, 1, 0, true},
    {"fraMCFG_Config1", "cmbMCFG_RX_OOK", "lblMCFG_RX_OOK", "RX OOK Threshold  Mode",
     "Fixed Threshold |Peak |Average", "Peak ", 0x01, 2, 2, 0, 1, false},
    {"fraMCFG_Config1", "cmbMCFG_IF_Gain", "lblMCFG_IF_Gain", "Gain on IF Chain ",
     "Max gain (0 dB)|-4.5 dB|-9 dB|-13.5 dB", "Max gain (0 dB)", 0x01, 2, 0, 0, 2, true},
    {"fraMCFG_Config1", "cmbMCFG_Mode", "lblMCFG_Mode", "Enable mode",
     "Continuous mode|Buffered mode", "Continuous mode", 0x01, 1, 6, 0, 3, true},
    {"fraMCFG_Config12", "cmbMCFG_PA_ramp", "lblMCFG_PA_ramp", "PA Control in OOK Mode",
     "3 usec (fast)|8.5 usec (medium)|15 usec (slow)|23 usec (extra slow)", "23 usec (extra slow)",
     0x05, 2, 6, 0, 0, true},
    {"fraRXCFG_Config0", "cmbRXCFG_LP_filt", "lblRXCFG_LP_filt",
     "Passive Lowpass Filter Bandwidth (KHz)",
     "65|82|109|137|157|184|211|234|262|321|378|414|458|514|676|987", "378", 0x10, 4, 4, 0, 0,
     true},
    {"fraRXCFG_Config2", "cmbRXCFG_Ptol", "lblRXCFG_Ptol", "Pattern Recognition Error #", "0|1|2|3",
     "0", 0x12, 2, 1, 0, 0, true},
    {"fraRXCFG_Config5", "cmbRXCFG_OOK_step_size", "lblRXCFG_OOK_step_size",
     "OOK: reduction in max RSSI in peak mode (dB)", "0.5|1.0|1.5|2.0|3.0|4.0|5.0|6.0", "0.5", 0x15,
     3, 5, 0, 0, false},
    {"fraRXCFG_Config5", "cmbRXCFG_OOK_bit_length", "lblRXCFG_OOK_bit_length",
     "OOK: update periodicity in peak mode",
     "once in each chip period|once in 2 chip period|once in 4 chip period|once in 8 chip "
     "period|twice in each chip period|4 times in each chip period|8 times in each chip "
     "period|16 times in each chip period",
     "once in each chip period", 0x15, 3, 2, 0, 1, false},
    {"fraRXCFG_Config5", "cmbRXCFG_OOK_IIR_coeff", "lblRXCFG_OOK_IIR_coeff",
     "OOK: IIR filter coefficients", "Rate / 32 * Pi|Rate / 8 * Pi|Rate / 4 * Pi|Rate / 2 * Pi",
     "Rate / 2 * Pi", 0x15, 2, 0, 0, 2, false},
    {"fraTXCFG_Config", "cmbTXCFG_Pout", "lblTXCFG_Pout", "TX Output Power (dBm)",
     "Max|10|7|4|1|-2|-5|-8", "Max", 0x1A, 3, 1, 0, 0, true},
    {"fraMCFG_Config3", "cmbMCFG_Bit_Rate", "lblMCFG_Bit_Rate", "Bit Rate (kb/s)",
     "1.5|2.4|3.6|4.8|9.5|20|25|40|50|100", "25", -1, 0, 0, 0, 0, true},
}};

// Rows within a frame, in twips.
constexpr int kRowTop = 240;
// rowTop(2) is 240 + 2 * 540 = 1320.
constexpr int kRowHeight = 540;
constexpr int kControlLeft = 120;

// Field captions wider than the default, by frame; a display row's caption
// takes the room its value leaves. Where a frame has no room for a wider
// caption, its captions wrap onto a second line within their row.
struct CaptionPlace {
    const char *frame;
    // Caption width for list and number rows.
    int caption;
    // Caption width for display rows.
    int display;
    bool wrap = false;
};
// Defaults for frames missing from the table below.
constexpr int kCaptionWidth = 1500;
constexpr int kDisplayCaptionWidth = 1900;
// Searched in order by captionPlace; a frame listed twice would use its first entry.
constexpr std::array<CaptionPlace, 16> kCaptionPlaces{{
    {"fraMCFG_Config0", 1350, kDisplayCaptionWidth},
    {"fraMCFG_Config1", 2000, kDisplayCaptionWidth},
    {"fraMCFG_Config12", 1900, kDisplayCaptionWidth},
    {"fraMCFG_Config5", 1560, kDisplayCaptionWidth},
    {"fraMCFG_Config4", 1560, kDisplayCaptionWidth},
    {"fraIRQCFG_Config1", 1850, kDisplayCaptionWidth},
    {"fraRXCFG_Config3", 1950, kDisplayCaptionWidth},
    {"fraRXCFG_Config0", 1950, kDisplayCaptionWidth, true},
    {"fraRXCFG_Config1", kCaptionWidth, 2150},
    {"fraRXCFG_Config2", 2000, kDisplayCaptionWidth},
    {"fraRXCFG_Config5", 3550, kDisplayCaptionWidth},
    {"fraTXCFG_Config", 2100, 3600},
    {"fraOSCCFG_Config", kCaptionWidth, 3600},
    {"fraPKTCFG_Config0", 1650, kDisplayCaptionWidth},
    {"fraPKTCFG_Config2", 2100, kDisplayCaptionWidth},
    {"fraPKTCFG_Config3", 2100, kDisplayCaptionWidth},
}};

// Null when the frame is missing from the table, which callers take as the defaults.
const CaptionPlace *captionPlace(const QString &frameName) {
    for (const CaptionPlace &place : kCaptionPlaces)
        if (frameName == QLatin1String(place.frame))
            return &place;
    return nullptr;
}

// A row's caption at the row's top, in its frame's caption width; one that
// may wrap is two lines tall, its first line where a single one would be.
Label *addRowCaption(QWidget *frame, const QString &caption, const QString &name, int top,
                     int width) {
    auto *label = new Label(caption, frame, name);
    const CaptionPlace *place = captionPlace(frame->objectName());
    if (place && place->wrap) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Two 255-twip lines tall and top-aligned, so the first line falls where a single-line
        // caption would.
        placeTwips(label, kControlLeft, top + 30, width, 2 * 255);
    } else {
        placeTwips(label, kControlLeft, top + 30, width, 255);
    }
    return label;
}

// Row 0 is at 240 and row 2 at 1320 twips.
int rowTop(int row) {
    return kRowTop + row * kRowHeight;
}

// The controls that follow the modulation.
const QStringList kOokThresholdGroup{"fraMCFG_Config4", "lblMCFG_OOK_Thresh", "txtMCFG_OOK_Thresh",
                                     "cmdMCFG_OOK_Thresh(1)", "cmdMCFG_OOK_Thresh(0)"};
// Includes its frame, so disabling the group greys out the whole OOK receive frame.
const QStringList kOokReceiveGroup{"fraRXCFG_Config5",        "lblRXCFG_OOK_step_size",
                                   "cmbRXCFG_OOK_step_size",  "lblRXCFG_OOK_bit_length",
                                   "cmbRXCFG_OOK_bit_length", "lblRXCFG_OOK_IIR_coeff",
                                   "cmbRXCFG_OOK_IIR_coeff"};
const QStringList kPolyphaseGroup{"lbl1RXCFG_PolyfiltFreq", "lblRXCFG_PolyfiltFreq",
                                  "cmdRXCFG_Polyfilt(1)",   "cmdRXCFG_Polyfilt(0)",
                                  "lblRXCFG_Polyfilt",      "txtRXCFG_Polyfilt"};
// Leaves out the frame fraRXCFG_Config0, which cmbMCFG_FSK_OOK_Click switches on its own.
const QStringList kFilterContents{
    "lblRXCFG_LP_filt",    "cmbRXCFG_LP_filt", "lbl1RXCFG_Cutoff_Freq", "cmdRXCFG_BW_filt(1)",
    "cmdRXCFG_BW_filt(0)", "lblRXCFG_BW_filt", "txtRXCFG_BW_filt"};
// Includes its frame, fraMCFG_Config2.
const QStringList kDeviationGroup{
    "lbl1MCFG_DeltaFreq", "lblMCFG_DeltaFreq",  "cmdMCFG_Freq_Dev_R(1)", "cmdMCFG_Freq_Dev_R(0)",
    "lblMCFG_Freq_Dev_R", "txtMCFG_Freq_Dev_R", "fraMCFG_Config2"};
const QStringList kClockGroup{"lbl1OSCCFG_Clkout_freq", "lblOSCCFG_Clkout_freq",
                              "cmdOSCCFG_Clk_freq(1)",  "cmdOSCCFG_Clk_freq(0)",
                              "lblOSCCFG_Clk_freq",     "txtOSCCFG_Clk_freq"};
const QStringList kFifoControls{"fraMCFG_Config5", "lblMCFG_FIFO_depth", "lblMCFG_FIFO_Int",
                                "cmbMCFG_FIFO_depth", "txtMCFG_FIFO_Int"};

} // namespace

// ---- Helpers

int ZE65::captionWidth(const QString &frameName) {
    const CaptionPlace *place = captionPlace(frameName);
    return place ? place->caption : kCaptionWidth;
}

int ZE65::displayCaptionWidth(const QString &frameName) {
    const CaptionPlace *place = captionPlace(frameName);
    return place ? place->display : kDisplayCaptionWidth;
}

// Reads the deviation back from the display caption rather than from the register, so the caption
// text is the only place it is held.
double ZE65::DeviationFromLabel() const {
    return Val(lblMCFG_DeltaFreq->Caption().mid(1));
}

// After a C value is typed, the list shows the computed rate, such as 25.000, instead of a preset
// entry.
double ZE65::bitRate() const {
    return Val(cmbMCFG_Bit_Rate->Text());
}

// Half-dB units across the full 8 bits of register 0x13: 6 dB stores 12.
void ZE65::SetOokThresholdBits(double dB) {
    storeField(2 * dB, 0x13, 8, 0);
}

// A number box with its caption, its step pair and, below, the display
// label with its caption.
TextBox *ZE65::addNumberRow(const QString &frameName, int row, const QString &boxName,
                            const QString &caption, const QString &start, const QString &stepName,
                            void (ZE65::*step)(int)) {
    // The caption is named "lbl" plus the box name from its fourth character on. With the default
    // 1500-twip caption, the box starts at 1680 and a step pair at 2300; a null `step` gives no
    // pair, and stepName is then unused.
    Frame *parent = frame(frameName);
    const int top = rowTop(row);
    const int width = captionWidth(frameName);
    addRowCaption(parent, caption, QStringLiteral("lbl") + boxName.mid(3), top, width);
    auto *box = new TextBox(parent, boxName);
    box->setText(start);
    const int boxLeft = kControlLeft + width + 60;
    placeTwips(box, boxLeft, top, 600, 285);
    if (step)
        addStepPair(parent, stepName, boxLeft + 620, top,
                    [this, step](int index) { (this->*step)(index); });
    return box;
}

// The caption is named "lbl1" plus the label name from its fourth character on, so
// lblMCFG_DeltaFreq gets lbl1MCFG_DeltaFreq, the name the enable groups use. The value box is at
// most 1000 twips wide and is clipped at the frame's right edge less 120.
Label *ZE65::addDisplayRow(const QString &frameName, int row, const QString &labelName,
                           const QString &caption, const QString &start) {
    Frame *parent = frame(frameName);
    const int top = rowTop(row);
    const int width = displayCaptionWidth(frameName);
    addRowCaption(parent, caption, QStringLiteral("lbl1") + labelName.mid(3), top, width);
    auto *label = new Label(start, parent, labelName);
    label->setBordered(true);
    label->setAlignment(Qt::AlignCenter);
    const int left = kControlLeft + width + 80;
    placeTwips(label, left, top, std::min(1000, widthTwips(parent) - 120 - left), 285);
    return label;
}

// ---- Building

void ZE65::buildModemFields() {
    // What a choice in these lists changes besides their field.
    const QMap<QString, void (ZE65::*)()> after{
        {QStringLiteral("cmbMCFG_FSK_OOK"), &ZE65::cmbMCFG_FSK_OOK_Click},
        {QStringLiteral("cmbMCFG_Mode"), &ZE65::cmbMCFG_Mode_Click},
        {QStringLiteral("cmbMCFG_Bit_Rate"), &ZE65::cmbMCFG_Bit_Rate_Click},
    };
    // Each list gets its caption, its entries, its start text and its one handler; m_lists lets
    // the member pointers be read after the loop.
    for (const ListRow &row : kLists) {
        Frame *parent = frame(QString::fromLatin1(row.frame));
        const int top =
            row.frame == QLatin1String("fraMCFG_Config1") ? 210 + row.row * 270 : rowTop(row.row);
        const int width = captionWidth(QString::fromLatin1(row.frame));
        Label *caption = addRowCaption(parent, QString::fromLatin1(row.caption),
                                       QString::fromLatin1(row.labelName), top, width);
        auto *list = new ComboBox(parent, QString::fromLatin1(row.name));
        list->AddItems(QString::fromLatin1(row.entries).split(QLatin1Char('|')));
        // The design text, with no entry selected.
        list->lineEdit()->setText(QString::fromLatin1(row.start));
        // The list reaches to the frame's right edge.
        const int listLeft = kControlLeft + width + 60;
        // The list runs to 170 twips short of the frame's right edge.
        placeTwips(list, listLeft, top, widthTwips(parent) - 170 - listLeft, 255);
        if (!row.enabled) {
            caption->setEnabled(false);
            list->setEnabled(false);
        }
        m_lists.insert(QString::fromLatin1(row.name), list);
        // One handler a list: the field stored (the bit rate has none), then
        // what the choice changes besides.
        void (ZE65::*then)() = after.value(QString::fromLatin1(row.name));
        connectList(list, row.handlers, this, [this, list, row, then] {
            // The bit-rate row (reg -1) skips both storing and the refresh and only runs its
            // `then`.
            if (row.reg >= 0) {
                const int index = list->ListIndex();
                // With nothing chosen (index -1), only a list with an offset stores: FSK/OOK would
                // store -1 + 1 = 0; the other lists store nothing.
                if (index >= 0 || row.offset)
                    storeField(index + row.offset, row.reg, row.width, row.firstBit);
                RefreshRegisterLabels();
            }
            if (then)
                (this->*then)();
        });
    }
    cmbMCFG_FSK_OOK = m_lists.value(QStringLiteral("cmbMCFG_FSK_OOK"));
    cmbMCFG_Mode = m_lists.value(QStringLiteral("cmbMCFG_Mode"));
    cmbMCFG_Bit_Rate = m_lists.value(QStringLiteral("cmbMCFG_Bit_Rate"));

    // Register 0x02: deviation.
    txtMCFG_Freq_Dev_R =
        addNumberRow(QStringLiteral("fraMCFG_Config2"), 0, QStringLiteral("txtMCFG_Freq_Dev_R"),
                     QStringLiteral("R Value"), QStringLiteral("3"),
                     QStringLiteral("cmdMCFG_Freq_Dev_R"), &ZE65::cmdMCFG_Freq_Dev_R_Click);
    lblMCFG_DeltaFreq =
        addDisplayRow(QStringLiteral("fraMCFG_Config2"), 1, QStringLiteral("lblMCFG_DeltaFreq"),
                      QStringLiteral("FSK Deviation (KHz)"), kPlusMinus + "100.000");

    // Register 0x03: C (bit rate) with the D display.
    txtMCFG_Bit_Rate_D =
        addNumberRow(QStringLiteral("fraMCFG_Config3"), 1, QStringLiteral("txtMCFG_Bit_Rate_D"),
                     QStringLiteral("C value"), QStringLiteral("7"),
                     QStringLiteral("cmdMCFG_Bit_Rate_D"), &ZE65::cmdMCFG_Bit_Rate_D_Click);
    Frame *config3 = frame(QStringLiteral("fraMCFG_Config3"));
    const int config3Caption = captionWidth(config3->objectName());
    // The D caption and Text1 sit half a row above row 2, at 1080 and 1050 twips.
    placeTwips(new Label(QStringLiteral("D value"), config3, QStringLiteral("lblText1")),
               kControlLeft, rowTop(2) + 30 - 270, config3Caption, 255);
    // A frameless box that mirrors D from txtRXCFG_RFClkRef_F; its Change handler derives
    // BitRateDivisor from it.
    Text1 = new TextBox(config3, QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("31"));
    Text1->setFrame(false);
    placeTwips(Text1, kControlLeft + config3Caption + 60, rowTop(2) - 270, 600, 285);

    // Register 0x13: OOK threshold.
    txtMCFG_OOK_Thresh =
        addNumberRow(QStringLiteral("fraMCFG_Config4"), 0, QStringLiteral("txtMCFG_OOK_Thresh"),
                     QStringLiteral("OOK Threshold (dB) "), QStringLiteral("6"),
                     QStringLiteral("cmdMCFG_OOK_Thresh"), &ZE65::cmdMCFG_OOK_Thresh_Click);

    // Register 0x04: D, written by its two buttons only.
    Frame *rx4 = frame(QStringLiteral("fraRXCFG_Config3"));
    // A null step gives no step pair; D changes through dClicked only, and no Change handler is
    // connected to this box.
    txtRXCFG_RFClkRef_F = addNumberRow(
        QStringLiteral("fraRXCFG_Config3"), 0, QStringLiteral("txtRXCFG_RFClkRef_F"),
        QStringLiteral("D Value (Most app's = 31)"), QStringLiteral("31"), QString(), nullptr);
    // The two buttons stand where a step pair would.
    const int dLeft = kControlLeft + captionWidth(rx4->objectName()) + 60 + 620;
    auto *up = new CommandButton(QStringLiteral("+"), rx4, QStringLiteral("d_up"));
    placeTwips(up, dLeft, rowTop(0), 255, 285);
    connect(up, &CommandButton::Click, this, [this] { dClicked(true); });
    auto *down = new CommandButton(QStringLiteral("-"), rx4, QStringLiteral("d_down"));
    placeTwips(down, dLeft + 255, rowTop(0), 255, 285);
    connect(down, &CommandButton::Click, this, [this] { dClicked(false); });
    lblRXCFG_RFClkRef =
        addDisplayRow(QStringLiteral("fraRXCFG_Config3"), 1, QStringLiteral("lblRXCFG_RFClkRef"),
                      QStringLiteral("Bit Rate (kb/s)"), QString());

    // Registers 0x10 and 0x11: Butterworth and polyphase filters.
    txtRXCFG_BW_filt =
        addNumberRow(QStringLiteral("fraRXCFG_Config0"), 1, QStringLiteral("txtRXCFG_BW_filt"),
                     QStringLiteral("BW_filt Value"), QStringLiteral("3"),
                     QStringLiteral("cmdRXCFG_BW_filt"), &ZE65::cmdRXCFG_BW_filt_Click);
    lblRXCFG_Cutoff_Freq =
        addDisplayRow(QStringLiteral("fraRXCFG_Config0"), 2, QStringLiteral("lblRXCFG_Cutoff_Freq"),
                      QStringLiteral("Butterworth Lowpass Filter (KHz)"), QStringLiteral("100"));
    txtRXCFG_Polyfilt =
        addNumberRow(QStringLiteral("fraRXCFG_Config1"), 0, QStringLiteral("txtRXCFG_Polyfilt"),
                     QStringLiteral("Polyfilt Value"), QStringLiteral("3"),
                     QStringLiteral("cmdRXCFG_Polyfilt"), &ZE65::cmdRXCFG_Polyfilt_Click);
    lblRXCFG_PolyfiltFreq = addDisplayRow(
        QStringLiteral("fraRXCFG_Config1"), 1, QStringLiteral("lblRXCFG_PolyfiltFreq"),
        QStringLiteral("Polyphase Filter  Freq (KHz)"), QStringLiteral("100"));

    // Register 0x1A: transmit interpolation filter.
    txtTXCFG_TxInterpfilt =
        addNumberRow(QStringLiteral("fraTXCFG_Config"), 1, QStringLiteral("txtTXCFG_TxInterpfilt"),
                     QStringLiteral("TXInterpfilt Value"), QStringLiteral("7"),
                     QStringLiteral("cmdTXCFG_TxInterpfilt"), &ZE65::cmdTXCFG_TxInterpfilt_Click);
    lblTXCFG_TxInterpfilt_Freq = addDisplayRow(
        QStringLiteral("fraTXCFG_Config"), 2, QStringLiteral("lblTXCFG_TxInterpfilt_Freq"),
        QStringLiteral("TX anti-aliasing Filter Cutoff Frequency (KHz)"), QStringLiteral("200"));

    // Register 0x1B: clock output.
    Frame *osc = frame(QStringLiteral("fraOSCCFG_Config"));
    chkOSCCFG_Clkout_En = new CheckBox(QStringLiteral("Enable Clock Output"), osc,
                                       QStringLiteral("chkOSCCFG_Clkout_En"));
    placeTwips(chkOSCCFG_Clkout_En, kControlLeft, rowTop(0), widthTwips(osc) - 240, 255);
    txtOSCCFG_Clk_freq =
        addNumberRow(QStringLiteral("fraOSCCFG_Config"), 1, QStringLiteral("txtOSCCFG_Clk_freq"),
                     QStringLiteral("Clk_Freq Value"), QStringLiteral("15"),
                     QStringLiteral("cmdOSCCFG_Clk_freq"), &ZE65::cmdOSCCFG_Clk_freq_Click);
    lblOSCCFG_Clkout_freq = addDisplayRow(
        QStringLiteral("fraOSCCFG_Config"), 2, QStringLiteral("lblOSCCFG_Clkout_freq"),
        QStringLiteral("Clock Output Frequency (KHz)"), QStringLiteral("427"));

    // Start states the modulation list does not set.
    enableControls(kOokThresholdGroup, false);
    enableControls({"lblRXCFG_OOK_step_size", "cmbRXCFG_OOK_step_size", "fraRXCFG_Config5",
                    "lblRXCFG_OOK_bit_length", "lblRXCFG_OOK_IIR_coeff"},
                   false);
    enableControls({"lbl1RXCFG_PolyfiltFreq", "lblRXCFG_PolyfiltFreq", "lblRXCFG_Polyfilt",
                    "txtRXCFG_Polyfilt"},
                   false);

    // Handlers only now, so the start texts store nothing.
    connect(chkOSCCFG_Clkout_En, &CheckBox::Click, this, &ZE65::chkOSCCFG_Clkout_En_Click);
    connect(txtMCFG_Freq_Dev_R, &TextBox::Change, this, &ZE65::txtMCFG_Freq_Dev_R_Change);
    connect(txtMCFG_Bit_Rate_D, &TextBox::Change, this, &ZE65::txtMCFG_Bit_Rate_D_Change);
    connect(Text1, &TextBox::Change, this, &ZE65::Text1_Change);
    connect(txtMCFG_OOK_Thresh, &TextBox::Change, this, &ZE65::txtMCFG_OOK_Thresh_Change);
    connect(txtRXCFG_BW_filt, &TextBox::Change, this, &ZE65::txtRXCFG_BW_filt_Change);
    connect(txtRXCFG_Polyfilt, &TextBox::Change, this, &ZE65::txtRXCFG_Polyfilt_Change);
    connect(txtTXCFG_TxInterpfilt, &TextBox::Change, this, &ZE65::txtTXCFG_TxInterpfilt_Change);
    connect(txtOSCCFG_Clk_freq, &TextBox::Change, this, &ZE65::txtOSCCFG_Clk_freq_Change);
    // txtfreq_xtal is not created here, so it must exist before buildModemFields runs.
    connect(txtfreq_xtal, &TextBox::Change, this, &ZE65::txtfreq_xtal_Change);
}

// ---- Lists and check boxes

// After the list stored register 0x01 bits 5:4.
void ZE65::cmbMCFG_FSK_OOK_Click() {
    // Runs after the field is stored. FSK (1) disables the OOK and polyphase controls and enables
    // the Butterworth filter and deviation controls. OOK (0) enables the OOK and polyphase
    // controls and leaves the deviation controls as they are. No choice (-1) only refreshes.
    const int index = cmbMCFG_FSK_OOK->ListIndex();
    if (index == 1) {
        enableControls(kOokThresholdGroup + kOokReceiveGroup + kPolyphaseGroup, false);
        enableControls({"lblMCFG_RX_OOK", "cmbMCFG_RX_OOK", "lblRXCFG_Cutoff_Freq"}, false);
        enableControls(kFilterContents + kDeviationGroup, true);
        // Last, after its contents were enabled.
        enableControls({"fraRXCFG_Config0"}, false);
    } else if (index == 0) {
        enableControls(kOokThresholdGroup, true);
        enableControls({"cmbMCFG_RX_OOK", "fraRXCFG_Config0", "lblRXCFG_Cutoff_Freq"}, true);
        enableControls(kOokReceiveGroup, true);
        enableControls({"lblMCFG_RX_OOK"}, true);
        enableControls(kPolyphaseGroup, true);
    }
    RefreshRegisterLabels();
}

// After the list stored register 0x01 bit 6.
void ZE65::cmbMCFG_Mode_Click() {
    // Continuous mode (0) disables and unchecks packet handling and disables the FIFO controls;
    // buffered mode (1) enables them. The IRQ lists are then refilled, because their sources
    // depend on the mode and on the check box.
    const int index = cmbMCFG_Mode->ListIndex();
    Guard guard(this);
    if (index == 0) {
        chkMCFG_Packet_Hdl_En->setEnabled(false);
        chkMCFG_Packet_Hdl_En->setValue(0);
        enableControls(kFifoControls, false);
        EnableFifoIrqControls(false);
    } else if (index == 1) {
        chkMCFG_Packet_Hdl_En->setEnabled(true);
        enableControls(kFifoControls, true);
        EnableFifoIrqControls(true);
    }
    if (!guard.alive())
        return;
    RefillIrqLists();
    RefreshRegisterLabels();
}

// Stores bit 7 of register 0x1B; the clock-frequency controls are enabled only while the box is
// checked.
void ZE65::chkOSCCFG_Clkout_En_Click() {
    const int checked = chkOSCCFG_Clkout_En->Value();
    registerImage().set(0x1B, 7, std::int16_t(checked));
    enableControls(kClockGroup, checked == 1);
    RefreshRegisterLabels();
}

// ---- Bit rate, deviation and transmit filter

void ZE65::cmbMCFG_Bit_Rate_Click() {
    // The preset's divider is the C value the list entry writes.
    if (const std::optional<int> c = BitRatePresetDivider(bitRate()))
        txtMCFG_Bit_Rate_D->setText(QString::number(*c));
}

void ZE65::txtMCFG_Bit_Rate_D_Change() {
    // Read before validation, and used for the rate shown.
    const double c = Val(txtMCFG_Bit_Rate_D->Text());
    Guard guard(this);
    if (const std::optional<int> code = checkedEntry(txtMCFG_Bit_Rate_D, kBitRateC)) {
        const double fxtal = crystalMHz();
        // Rate = fxtal * 1000 / ((C + 1) * BitRateDivisor): with 12.8 MHz, C 7 and D 31 (divisor
        // 64), 12800 / (8 * 64) gives 25.000.
        cmbMCFG_Bit_Rate->lineEdit()->setText(
            threeDecimals(fxtal * 1000 / ((c + 1) * BitRateDivisor)));
        // All eight bits: C takes 0 to 255.
        storeField(*code, 0x03, 8, 0);
        const double shown = bitRate();
        // When the rate exceeds the deviation, the deviation caption takes the rate's text and R
        // is derived from it: a rate of 25 gives 12800 / 800 - 1 = 15. Setting the box runs its
        // Change handler, hence the guard check.
        if (shown > DeviationFromLabel()) {
            lblMCFG_DeltaFreq->setCaption(kPlusMinus + cmbMCFG_Bit_Rate->Text());
            const double r = roundHalfEven(fxtal * 1000 / (32 * shown) - 1);
            txtMCFG_Freq_Dev_R->setText(numText(r));
            if (!guard.alive())
                return;
        }
    } else if (!guard.alive()) {
        return;
    }
    updateTxFilter();
    if (!guard.alive())
        return;
    // The bit-rate display in the D frame mirrors the list's text.
    lblRXCFG_RFClkRef->setCaption(cmbMCFG_Bit_Rate->Text());
    RefreshRegisterLabels();
}

// D stays within 0 to 255; at a bound the box keeps its text and is stored again. Setting Text1
// runs Text1_Change, which recomputes the bit rate with the new D.
void ZE65::dClicked(bool up) {
    const double d = Val(txtRXCFG_RFClkRef_F->Text());
    if (up && d < 255)
        txtRXCFG_RFClkRef_F->setText(numText(d + 1));
    else if (!up && d > 0)
        txtRXCFG_RFClkRef_F->setText(numText(d - 1));
    storeField(Val(txtRXCFG_RFClkRef_F->Text()), 0x04, 8, 0);
    Text1->setText(txtRXCFG_RFClkRef_F->Text());
    RefreshRegisterLabels();
}

void ZE65::Text1_Change() {
    const double d = Val(Text1->Text());
    // Values outside 0 to 255 leave the divisor unchanged.
    if (d < 0 || d > 255)
        return;
    // The divisor is 2 * (D + 1): D 31 gives 64.
    BitRateDivisor = std::int16_t(toInt32(roundHalfEven(2 * (d + 1))));
    txtMCFG_Bit_Rate_D_Change();
}

// An R that rounds to 0 (for example "0.4") sets the caption for R 0, stores 0 and refreshes
// before showing the message. If the panel survives, the box is set to 1, which runs this handler
// nested, and the outer call then stores that value again.
void ZE65::txtMCFG_Freq_Dev_R_Change() {
    const double r = Val(txtMCFG_Freq_Dev_R->Text());
    const double fxtal = crystalMHz();
    Guard guard(this);
    // R 0 is illegal, also where a typed fraction rounds to it.
    if (r >= 0 && roundHalfEven(r) == 0) {
        lblMCFG_DeltaFreq->setCaption(kPlusMinus + threeDecimals(DeviationKhz(fxtal, 0)));
        storeField(0, 0x02, 8, 0);
        RefreshRegisterLabels();
        if (!fieldMessage(QStringLiteral("Illegal deviation setting!")))
            return;
        txtMCFG_Freq_Dev_R->setText(QStringLiteral("1"));
        if (!guard.alive())
            return;
        const double again = Val(txtMCFG_Freq_Dev_R->Text());
        lblMCFG_DeltaFreq->setCaption(kPlusMinus +
                                      threeDecimals(DeviationKhz(crystalMHz(), again)));
        storeField(again, 0x02, 8, 0);
    } else if (const std::optional<int> code = checkedEntry(txtMCFG_Freq_Dev_R, kDeviationR)) {
        lblMCFG_DeltaFreq->setCaption(kPlusMinus + threeDecimals(DeviationKhz(fxtal, r)));
        storeField(*code, 0x02, 8, 0);
    } else if (!guard.alive()) {
        return;
    }
    updateTxFilter();
    if (guard.alive())
        RefreshRegisterLabels();
}

// Setting the box runs txtTXCFG_TxInterpfilt_Change, which stores the new value; callers check
// their guard afterwards.
void ZE65::updateTxFilter() {
    txtTXCFG_TxInterpfilt->setText(
        QString::number(TxFilterValue(DeviationFromLabel(), bitRate(), 7)));
}

// ---- Filters, clock output and OOK threshold

void ZE65::txtRXCFG_BW_filt_Change() {
    Guard guard(this);
    const double bw = Val(txtRXCFG_BW_filt->Text());
    if (const std::optional<int> code = checkedEntry(txtRXCFG_BW_filt, kButterworth)) {
        // Cutoff = fxtal / 12.8 * 200 * (BW + 1) / 8: at 12.8 MHz with BW 3 this gives 100, the
        // start caption. Stored in bits 3:0 of register 0x10.
        lblRXCFG_Cutoff_Freq->setCaption(numText(crystalMHz() / 12.8 * 200 * (bw + 1) / 8));
        storeField(*code, 0x10, 4, 0);
    } else if (!guard.alive()) {
        return;
    }
    RefreshRegisterLabels();
}

void ZE65::txtRXCFG_Polyfilt_Change() {
    Guard guard(this);
    const double pf = Val(txtRXCFG_Polyfilt->Text());
    if (const std::optional<int> code = checkedEntry(txtRXCFG_Polyfilt, kPolyphase)) {
        // (PF + 1) * fxtal / 12.8 * 200 / 8: at 12.8 MHz with PF 3 this gives 100. Stored in bits
        // 7:4 of register 0x11.
        lblRXCFG_PolyfiltFreq->setCaption(integerText((pf + 1) * crystalMHz() / 12.8 * 200 / 8));
        storeField(*code, 0x11, 4, 4);
        // Re-runs the Butterworth handler, which also refreshes the labels, so this path returns
        // without a second refresh.
        txtRXCFG_BW_filt_Change();
        return;
    }
    if (guard.alive())
        RefreshRegisterLabels();
}

void ZE65::txtTXCFG_TxInterpfilt_Change() {
    Guard guard(this);
    const double ti = Val(txtTXCFG_TxInterpfilt->Text());
    if (const std::optional<int> code = checkedEntry(txtTXCFG_TxInterpfilt, kTxFilter)) {
        // (TI + 1) * 200 / 8, with no crystal term: TI 7 gives 200, the start caption. Stored in
        // bits 7:4 of register 0x1A.
        lblTXCFG_TxInterpfilt_Freq->setCaption(numText((ti + 1) * 200 / 8));
        storeField(*code, 0x1A, 4, 4);
    } else if (!guard.alive()) {
        return;
    }
    RefreshRegisterLabels();
}

void ZE65::txtOSCCFG_Clk_freq_Change() {
    Guard guard(this);
    const double k = Val(txtOSCCFG_Clk_freq->Text());
    if (const std::optional<int> code = checkedEntry(txtOSCCFG_Clk_freq, kClockDivider)) {
        // The clock-out frequency in kHz, shown as an integer; the divider goes into bits 6:2 of
        // register 0x1B.
        lblOSCCFG_Clkout_freq->setCaption(integerText(ClockOutFrequency(crystalMHz(), k) * 1000));
        storeField(*code, 0x1B, 5, 2);
    } else if (!guard.alive()) {
        return;
    }
    RefreshRegisterLabels();
}

void ZE65::txtMCFG_OOK_Thresh_Change() {
    Guard guard(this);
    const double dB = Val(txtMCFG_OOK_Thresh->Text());
    // dB was read before this check; the stored code is 2 * dB, not the code checkedEntry returns.
    if (checkedEntry(txtMCFG_OOK_Thresh, kOokThreshold))
        SetOokThresholdBits(dB);
    else if (!guard.alive())
        return;
    RefreshRegisterLabels();
}

void ZE65::txtfreq_xtal_Change() {
    // A crystal of 0 would break the divisions in the handlers below, so the text is replaced
    // first; the nested run then does the recomputation, and this outer run repeats it.
    if (crystalMHz() == 0) {
        // Runs this again, nested, with the new text.
        txtfreq_xtal->setText(QStringLiteral("12.8"));
    }
    Guard guard(this);
    // Each value that depends on the crystal is recomputed in this order, deviation before bit
    // rate; the loop stops once the panel is gone.
    for (void (ZE65::*handler)() :
         {&ZE65::txtMCFG_Freq_Dev_R_Change, &ZE65::txtMCFG_Bit_Rate_D_Change,
          &ZE65::txtRXCFG_BW_filt_Change, &ZE65::txtRXCFG_Polyfilt_Change,
          &ZE65::txtTXCFG_TxInterpfilt_Change, &ZE65::txtOSCCFG_Clk_freq_Change}) {
        (this->*handler)();
        if (!guard.alive())
            return;
    }
}

// ---- Step buttons

void ZE65::cmdMCFG_Freq_Dev_R_Click(int index) {
    const double r = Val(txtMCFG_Freq_Dev_R->Text());
    // Index 0 adds 1 only while R is below 255 and the bit rate is below the deviation; index 1
    // subtracts 1 only while R is above 1, since R 0 is refused.
    if (index == 0)
        stepBy(txtMCFG_Freq_Dev_R, 1, r < 255 && bitRate() < DeviationFromLabel(),
               QStringLiteral("Reach the min value!"));
    else
        stepBy(txtMCFG_Freq_Dev_R, -1, r > 1, QStringLiteral("Reach the max value!"));
}

void ZE65::cmdMCFG_Bit_Rate_D_Click(int index) {
    const double c = Val(txtMCFG_Bit_Rate_D->Text());
    // Index 0 raises C and index 1 lowers it, within 0 to 255.
    if (index == 0)
        stepBy(txtMCFG_Bit_Rate_D, 1, c < 255, QStringLiteral("Reach the min value!"));
    else
        stepBy(txtMCFG_Bit_Rate_D, -1, c > 0, QStringLiteral("Reach the max value!"));
}

void ZE65::cmdOSCCFG_Clk_freq_Click(int index) {
    const double k = Val(txtOSCCFG_Clk_freq->Text());
    // Index 0 raises the divider and index 1 lowers it, within 0 to 31.
    if (index == 0)
        stepBy(txtOSCCFG_Clk_freq, 1, k < 31, QStringLiteral("Reach the min value!"));
    else
        stepBy(txtOSCCFG_Clk_freq, -1, k > 0, QStringLiteral("Reach the max value!"));
}

void ZE65::cmdMCFG_OOK_Thresh_Click(int index) {
    const double v = Val(txtMCFG_OOK_Thresh->Text());
    // Half-dB steps, matching the half-dB register code; index 0 lowers the threshold and index 1
    // raises it, within 0 to 127.
    if (index == 0)
        stepBy(txtMCFG_OOK_Thresh, -0.5, v > 0, QStringLiteral("Reach the min value!"));
    else
        stepBy(txtMCFG_OOK_Thresh, 0.5, v < 127, QStringLiteral("Reach the max value!"));
}

void ZE65::cmdRXCFG_BW_filt_Click(int index) {
    const double v = Val(txtRXCFG_BW_filt->Text());
    // Index 0 lowers and index 1 raises, within the 4-bit range 0 to 15.
    if (index == 0)
        stepBy(txtRXCFG_BW_filt, -1, v > 0, QStringLiteral("Reach the min value!"));
    else
        stepBy(txtRXCFG_BW_filt, 1, v < 15, QStringLiteral("Reach the max value!"));
}

void ZE65::cmdRXCFG_Polyfilt_Click(int index) {
    const double v = Val(txtRXCFG_Polyfilt->Text());
    // Index 0 lowers and index 1 raises, within the 4-bit range 0 to 15.
    if (index == 0)
        stepBy(txtRXCFG_Polyfilt, -1, v > 0, QStringLiteral("Reach the min value!"));
    else
        stepBy(txtRXCFG_Polyfilt, 1, v < 15, QStringLiteral("Reach the max value!"));
}

void ZE65::cmdTXCFG_TxInterpfilt_Click(int index) {
    const double v = Val(txtTXCFG_TxInterpfilt->Text());
    // Index 0 lowers and index 1 raises, within the 4-bit range 0 to 15; updateTxFilter may also
    // overwrite this box.
    if (index == 0)
        stepBy(txtTXCFG_TxInterpfilt, -1, v > 0, QStringLiteral("Reach the min value!"));
    else
        stepBy(txtTXCFG_TxInterpfilt, 1, v < 15, QStringLiteral("Reach the max value!"));
}

} // namespace corvina
