#pragma once

// The ZE64 panel's tables: registers, frames and field controls. The layout
// and the field handlers both work from these rows, so a control's register
// bits, texts and place are written once.

#include "panels/register/list_handlers.h"

#include <array>

namespace corvina::ze64 {

constexpr int kRegisters = 120;

// (register, value) of the 29 registers in use, in the order they are stored.
struct DefaultRow {
    int reg;
    int value;
};
constexpr std::array<DefaultRow, 29> kDefaults{{
    {0x00, 0x28}, {0x01, 0x03}, {0x02, 0x78}, {0x03, 0x87}, {0x04, 0x20}, {0x05, 0x0F},
    {0x06, 0xB0}, {0x07, 0x21}, {0x08, 0x03}, {0x09, 0x00}, {0x0A, 0x00}, {0x0B, 0x00},
    {0x0C, 0x00}, {0x0D, 0x00}, {0x0E, 0x00}, {0x0F, 0x00}, {0x10, 0x00}, {0x11, 0x00},
    {0x12, 0x00}, {0x13, 0x00}, {0x14, 0x00}, {0x15, 0xB4}, {0x16, 0x00}, {0x17, 0x22},
    {0x18, 0x04}, {0x2C, 0x19}, {0x39, 0xBB}, {0x4F, 0x26}, {0x77, 0x7C},
}};

// Registers with a frame of their own: a send button and register label each.
constexpr std::array<int, 26> kShownRegisters{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                              13, 14, 15, 16, 17, 18, 20, 21, 23, 44, 57, 79, 119};

struct TabPlace {
    const char *caption;
};
constexpr std::array<TabPlace, 3> kTabs{
    {{"Main Menu"}, {"Register Setting 1"}, {"Register Setting 2"}}};

// A frame on a register tab: its place in twips, the number of field rows,
// the register whose send button and label sit at its bottom (-1: its rows
// carry their own), and the width of the field captions.
struct FramePlace {
    const char *name;
    const char *caption;
    int tab;
    int left;
    int top;
    int width;
    int rows;
    int reg;
    int captionWidth;
};
constexpr std::array<FramePlace, 16> kFrames{{
    {"fraConfig0", "Config 0 (addr: 0x00)", 1, 120, 120, 5100, 3, 0x00, 2400},
    {"fraConfig1", "Config 1 (addr:0x01)", 1, 120, 2130, 5100, 2, 0x01, 2700},
    {"fraConfig2", "Config 2 (addr:0x02)", 1, 120, 3780, 5100, 5, 0x02, 2400},
    {"fraConfig4", "Config 4 (addr:0x04)", 1, 5340, 120, 5100, 3, 0x04, 2600},
    {"fraConfig7", "Config 7 (addr:0x07)", 1, 5340, 2130, 5100, 3, 0x07, 3000},
    {"fraConfig20", "Config 20 (addr: 0x14)", 1, 5340, 4140, 5100, 2, 0x14, 3000},
    {"fraConfig21", "Config 21 (addr: 0x15)", 1, 5340, 5790, 5100, 2, 0x15, 3200},
    {"fraConfig23", "Config 23 (addr: 0x17)", 1, 10560, 120, 5100, 2, 0x17, 2500},
    {"fraExtraConfig", "Config for 250kbps (0x39, 0x4F, 0x77)", 1, 10560, 1770, 5100, 4, -1, 1300},
    {"fraModeSelect", "Mode Select", 1, 10560, 3780, 5100, 3, -1, 0},
    {"fraConfig3", "Config 3 (addr:0x03)", 2, 120, 120, 3840, 2, 0x03, 1750},
    {"fraConfig6", "Config 6 (addr:0x06 )", 2, 120, 1770, 3840, 1, 0x06, 2500},
    {"fraConfig8", "Config 8 (addr:0x08)", 2, 120, 3060, 3840, 1, 0x08, 2700},
    {"fraConfig5", "Config 5 (addr:0x05)", 2, 4080, 120, 6480, 4, 0x05, 3060},
    {"fraConfig9", "Config 9 -13 (addr:0x09 - 0x0D)", 2, 10680, 120, 5340, 6, -1, 1900},
    {"fraConfig14", "Config14_18 (addr:0x0E - 0x12)", 2, 10680, 2790, 5340, 6, -1, 1900},
}};

// Rows of a frame, in twips from its top.
constexpr int kRowTop = 300;
constexpr int kRowStep = 360;
constexpr int kControlHeight = 315;
// The register row at a frame's bottom: "Register Bits", the register text
// and the send button.
constexpr int kRegisterRowHeight = 480;
constexpr int frameHeight(const FramePlace &frame) {
    return kRowTop + frame.rows * kRowStep + (frame.reg >= 0 ? kRegisterRowHeight : 60) + 60;
}

// What a list box's Click does besides writing its entry index.
enum class ListRule {
    Plain,    // the entry index
    AddrLen,  // the entry index + 1
    Preamble, // "16" first when the rate box has 250 kbps selected
    Crystal,  // the crystal check (chip modes and data rate)
    DataMode, // the data-mode groups
    DataRate, // the rate-dependent registers
    Extra,    // the entry's own bits (the 250 kbps registers)
};

// A list box: field, caption label, entries, start text and place. Entries
// end at the first nullptr.
struct ListRow {
    const char *name;
    int reg;
    int width;
    int firstBit;
    const char *label;
    const char *caption;
    std::array<const char *, 5> entries;
    const char *startText;
    const char *frame;
    int row;
    bool enabled;
    ListRule rule;
    // Every ZE64 list has a Click handler only: typed text runs nothing.
    ListHandlers handlers = ListHandlers::Click;
};
constexpr std::array<ListRow, 24> kLists{{
    {"cmbC_Mode",
     0x00,
     1,
     7,
     "lblC_Mode",
     "Chip Mode",
     {"Receive ", "Transmit"},
     "Receive",
     "fraConfig0",
     0,
     true,
     ListRule::Plain},
    {"cmbPWR",
     0x01,
     2,
     3,
     "lblPWR",
     "Transmit Output Power (dBm)",
     {"-20", "-10", "-5", "Max"},
     "-20",
     "fraConfig1",
     0,
     true,
     ListRule::Plain},
    {"cmbFxtal",
     0x01,
     3,
     0,
     "lblFxtal",
     "Crystal Freq. Selection (MHz)",
     {"4 ", "8 ", "12", "16", "20"},
     "16",
     "fraConfig1",
     1,
     true,
     ListRule::Crystal},
    {"cmbD_Mode",
     0x02,
     1,
     6,
     "lblD_Mode",
     "Data Mode",
     {"Continuous", "Burst"},
     "Burst",
     "fraConfig2",
     0,
     true,
     ListRule::DataMode},
    {"cmbDR",
     0x02,
     1,
     5,
     "lblDR",
     "Data Rate",
     {"250 kbps", "1 Mbps"},
     "1 Mbps",
     "fraConfig2",
     1,
     true,
     ListRule::DataRate},
    {"cmbCRC_ERR",
     0x02,
     1,
     0,
     "lblCRC_ERR",
     "Clear FIFO in Receive Mode",
     {"Discard on CRC error", "Not discard on CRC error"},
     "Discard on CRC error",
     "fraConfig2",
     4,
     true,
     ListRule::Plain},
    {"cmbRSSI_G",
     0x04,
     1,
     4,
     "lblRSSI_G",
     "RSSI Gain Mode",
     {"High Gain", "Low Gain"},
     "High Gain",
     "fraConfig4",
     1,
     false,
     ListRule::Plain},
    {"cmbPA_RU",
     0x07,
     2,
     4,
     "lblPA_RU",
     "Power Amp Ramp-up Time",
     {"0", "10", "20", "30"},
     "20",
     "fraConfig7",
     0,
     true,
     ListRule::Plain},
    {"cmbPA_RD",
     0x07,
     2,
     2,
     "lblPA_RD",
     "Power Amp Ramp-down Time",
     {"5", "10", "20", "30"},
     "5",
     "fraConfig7",
     1,
     true,
     ListRule::Plain},
    {"cmbPA_ON",
     0x07,
     2,
     0,
     "lblPA_ON",
     "Power Amp Turn-on Delay Time",
     {"0", "50", "100", "150"},
     "50",
     "fraConfig7",
     2,
     true,
     ListRule::Plain},
    {"cmbPLL_LCK",
     0x15,
     2,
     6,
     "lblPLL_LCK",
     "PLL Lock Time (usec)",
     {"50", "100", "150", "200"},
     "150",
     "fraConfig21",
     0,
     true,
     ListRule::Plain},
    {"cmbANA_ON",
     0x15,
     2,
     4,
     "lblANA_ON",
     "Analog Circuitry Turn-on Time (usec)",
     {"0", "10", "20", "40"},
     "40",
     "fraConfig21",
     1,
     true,
     ListRule::Plain},
    {"cmbLVLINT",
     0x17,
     1,
     1,
     "lblLVLINT",
     "Active Edge for INT Pin",
     {"Falling edge active", "Rising edge active"},
     "Rising edge active",
     "fraConfig23",
     0,
     true,
     ListRule::Plain},
    {"cmbLVLDRSSI",
     0x17,
     1,
     0,
     "lblLVLDRSSI",
     "Active Edge for DRSSI Pin",
     {"Falling edge active", "Rising edge active"},
     "Falling edge active",
     "fraConfig23",
     1,
     false,
     ListRule::Plain},
    {"cmbExtraConfig1",
     0x39,
     2,
     0,
     "lblExtraConfig1",
     "Register 0x39",
     {"BBh", "B8h", "B9h"},
     "BBh",
     "fraExtraConfig",
     0,
     true,
     ListRule::Extra},
    {"cmbExtraConfig2",
     0x4F,
     1,
     6,
     "lblExtraConfig2",
     "Register 0x4F",
     {"26h", "66h"},
     "26h",
     "fraExtraConfig",
     1,
     true,
     ListRule::Extra},
    {"cmbExtraConfig3",
     0x77,
     1,
     5,
     "lblExtraConfig3",
     "Register 0x77",
     {"7Ch", "5Ch"},
     "7Ch",
     "fraExtraConfig",
     2,
     true,
     ListRule::Extra},
    {"cmbExtraConfig4",
     0x2C,
     1,
     0,
     "lblExtraConfig4",
     "Register 0x2C",
     {"18h", "19h"},
     "19h",
     "fraExtraConfig",
     3,
     true,
     ListRule::Extra},
    {"cmbRSSIA_Rfsh",
     0x03,
     1,
     4,
     "lbl1RSSIA_Rfsh",
     "RSSI Refresh Value",
     {"Not refresh RSSI", "Refresh RSSI"},
     "Not refresh RSSI",
     "fraConfig3",
     0,
     false,
     ListRule::Plain},
    {"cmbDevAdd_En",
     0x05,
     1,
     7,
     "lblDevAdd_En",
     "Insert Source Address in Transmit Packet",
     {"Insert source address", "Do not insert source address"},
     "Insert source address",
     "fraConfig5",
     0,
     true,
     ListRule::Plain},
    {"cmbDevAdd_pos",
     0x05,
     1,
     6,
     "lblDevAdd_pos",
     "Insert Source Address on Receive",
     {"Insert source address", "Do not insert source address"},
     "Insert source address",
     "fraConfig5",
     1,
     true,
     ListRule::Plain},
    {"cmbDesAdd_ref",
     0x05,
     1,
     5,
     "lblDesAdd_ref",
     "Destination Address Reference",
     {"Registers 0x09 - 0x0D", "Provided before data written to FIFO"},
     "Registers 0x09 - 0x0D",
     "fraConfig5",
     2,
     true,
     ListRule::Plain},
    {"cmbPream_len",
     0x06,
     2,
     4,
     "lblPream_len",
     "Preamble length",
     {"4", "8", "12", "16"},
     "16",
     "fraConfig6",
     0,
     true,
     ListRule::Preamble},
    {"cmbADDR_len",
     0x08,
     3,
     0,
     "lblADDR_len",
     "Address length of device (Byte)",
     {"1", "2", "3", "4", "5"},
     "3",
     "fraConfig8",
     0,
     true,
     ListRule::AddrLen},
}};

// The field value each entry of an extra-register box writes (the box's
// register bits as in its list row); an entry's text is the register value
// that results while the other bits keep their defaults.
struct ExtraRow {
    const char *box;
    std::array<int, 3> values;
};
constexpr std::array<ExtraRow, 4> kExtras{{
    {"cmbExtraConfig1", {3, 0, 1}}, // "BBh", "B8h", "B9h": bits 1-0
    {"cmbExtraConfig2", {0, 1, 0}}, // "26h", "66h": bit 6
    {"cmbExtraConfig3", {1, 0, 0}}, // "7Ch", "5Ch": bit 5
    {"cmbExtraConfig4", {0, 1, 0}}, // "18h", "19h": bit 0
}};

// A check box: one bit, ticked = 1.
struct CheckRow {
    const char *name;
    const char *caption;
    int reg;
    int bit;
    const char *frame;
    int row;
    bool enabled;
};
constexpr std::array<CheckRow, 3> kChecks{{
    {"chkCiph_En", "Data Scramble Enable", 0x02, 4, "fraConfig2", 2, true},
    {"chkCRC_En", "CRC-16 Enable", 0x02, 3, "fraConfig2", 3, true},
    {"chkAGC_En", "AGC Enable", 0x04, 5, "fraConfig4", 0, false},
}};

// A decimal box with its test, message and reset text, its spin buttons
// (index 1 up, 0 down) with their stops and messages, and the label it
// derives (value * factor + offset), if any.
struct DecimalRow {
    const char *name;
    int reg;
    int width;
    int firstBit;
    const char *label;
    const char *caption;
    const char *startText;
    // The box's test on the typed value: above `validLow` (at least it, when
    // `validLowIncluded`) and below `validBelow`.
    int validLow;
    bool validLowIncluded;
    int validBelow;
    // The spin buttons' stops: up stops at `high`, down at `low`.
    int low;
    int high;
    const char *message;
    const char *resetText;
    const char *frame;
    int row;
    const char *spin;
    const char *upMessage;
    const char *downMessage;
    // The spin buttons write the field and the derived label themselves,
    // also after a stop message.
    bool spinWrites;
    const char *derived;
    const char *derivedLabel;
    const char *derivedCaption;
    int derivedFactor;
    int derivedOffset;
    const char *derivedStart;
};
constexpr std::array<DecimalRow, 4> kDecimals{{
    {"txtCh_Num_Value",
     0x00,
     7,
     0,
     "lblCh_Num_Value",
     "Channel Number Value",
     "40",
     0,
     false,
     128,
     1,
     127,
     "Enter value between 1 and 127. ",
     "40",
     "fraConfig0",
     1,
     "cmdCh_Num_Value",
     "Reach Max value.",
     "Reach Min value.",
     true,
     "lblFreq_RF",
     "lbl1Freq_RF",
     "RF Frequency (MHz)",
     1,
     2400,
     "2440"},
    {"txtFIFO_len",
     0x05,
     5,
     0,
     "lblFIFO_len",
     "Number  of Data Bytes in Packet",
     "15",
     0,
     true,
     32,
     0,
     31,
     "Enter value between 0 and 31. ",
     "15",
     "fraConfig5",
     3,
     "cmdFIFO_len",
     "Reach the Max value!",
     "Reach the Min value!",
     false,
     nullptr,
     nullptr,
     nullptr,
     0,
     0,
     nullptr},
    {"txtPLL_ON",
     0x14,
     8,
     0,
     "lblPLL_ON",
     "PLL Pre Turn-on Time Value",
     "0",
     0,
     true,
     256,
     0,
     255,
     "Enter value between 0 and 255. ",
     "0",
     "fraConfig20",
     0,
     "cmdPLL_ON",
     "Reach the max value.",
     "Reach the min value.",
     false,
     "lblPLL_ONTime",
     "lbl1PLL_ONTime",
     "PLL Pre Turn-on Time (usec)",
     20,
     0,
     "0"},
    {"txtRSSIA_thr",
     0x03,
     4,
     0,
     "lblRSSIA_thr",
     "DRSSI threshold value",
     "7",
     0,
     true,
     16,
     0,
     15,
     "Enter value between 0 and 15. ",
     "7",
     "fraConfig3",
     1,
     "cmdRSSIA_thr",
     "Reach max value.",
     "Reach min value.",
     false,
     nullptr,
     nullptr,
     nullptr,
     0,
     0,
     nullptr},
}};

// The two arrays of address boxes: box n (1 to 5) holds register first + n.
struct AddressRow {
    const char *name;
    const char *label;
    const char *caption;
    int firstReg;
    const char *frame;
};
constexpr std::array<AddressRow, 2> kAddresses{{
    {"txtDest_ADDR", "lblDest_ADDR", "Destination Address", 0x08, "fraConfig9"},
    {"txtDev_ADDR", "lblDev_ADDR", "Device Address", 0x0D, "fraConfig14"},
}};

} // namespace corvina::ze64
