#pragma once

// The arithmetic of the control-word chips (ZA61, ZA62, ZB61, ZE61/ZE62) as
// pure functions: each takes the chip's constants as parameters, so every
// panel calls the same function with its own band table, ranges and codes.
// A word whose base differs between chip families takes the base as a
// parameter (the families' bases are named constants below); a word whose
// layout differs lives in its family's namespace: za6x (the transmitters),
// zb61 (the receiver), ze6x (the transceivers).

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace corvina {

// ---- Frequency

// One row of a band table: the frequency in MHz is (F / 4000 + C2) * C1 * 10,
// so one count of F is C1 * 2.5 kHz (stepText, in kHz).
struct FrequencyBand {
    QString caption; // "315 MHz"
    int C1 = 1;
    int C2 = 31;
    int B = 0; // band code of the configuration word
    QString stepText;
};

// The four bands of the 315/433/868/915 MHz chips, in that order.
const QList<FrequencyBand> &standardBands();

struct FrequencyLimits {
    int minimum = 96;
    int maximum = 3903;
};

// The frequency parameter for a centre frequency in MHz: computed in double,
// stored as a 32-bit float, rounded with halves to even on the float, then
// clamped. `clamp` tells which limit was hit (-1 minimum, +1 maximum, 0 none).
struct FrequencyParameter {
    float F = 0;
    int clamp = 0;
};
FrequencyParameter frequencyParameter(double mhz, const FrequencyBand &band,
                                      FrequencyLimits limits = {});
// The centre frequency in MHz that F means in the band.
double centreFrequency(float F, const FrequencyBand &band);
// The frequency word: 0xA000 + F.
int frequencyWord(float F);
// One step of the tuning resolution up (direction 1) or down (-1), in MHz,
// kept as a 32-bit float as the step buttons keep it.
float stepFrequency(double centreMHz, double stepKHz, int direction);

// The band a text names exactly, or -1.
int bandIndex(const QList<FrequencyBand> &bands, const QString &caption);

// ---- Entries and lists every family shares

// A typed whole number (low-battery threshold, wake-up multiplier and
// exponent, duty-cycle parameter, data-rate divider): halves to even, then
// limited to 0..maximum however large the number.
int wholeNumber(double typed, int maximum);

// The output-power step of a power text: its number / -3 with halves to even
// ("Pmax" 0, "-21 dB" 7), kept within 0..maxStep so the step never reaches
// into the neighbouring field of its command.
int outputPowerStep(const QString &powerText, int maxStep);

// Modulation polarity: "fo + df" 0, every other text (listed or typed) 1.
int polarityCode(const QString &text);

// ---- Low battery and clock divider

// base + clock divider * 32 + threshold code. The transmitters have no
// divider in this word (0); see the family bases below.
int lowBatteryWord(int base, int clockDivider, int code);
// The detection threshold in volts: (code + 22) / 10.
double lowBatteryVolts(int code);

// ---- Wake-up timer

// The wake-up entries read, limited, and the period shown in the largest
// unit the staging reaches (sec, min, hrs, days), each stage on the rounded
// value of the one before. The word is 0xE000 + WR * 256 + WM on every chip.
struct WakeUpTimer {
    int WM = 0;
    int WR = 0;
    double time = 0;
    QString unit = QStringLiteral("sec");
    int word = 0xE000;
};
WakeUpTimer wakeUpTimer(double typedM, double typedR, int maxM = 255, int maxR = 31);

// ---- Low duty cycle (receiver, transceivers)

// base + DUTYC * 2 + enable.
int dutyCycleWord(int base, int DUTYC, int enldc);
// The duty cycle in percent, (2 * DUTYC + 1) / M * 100 to three decimals
// with halves to even; 100 when M is 0 or the cycle would exceed 100.
double dutyCyclePercent(int DUTYC, double M);

// ---- Data rate, data filter and AFC (receiver, transceivers)

// base + prescaler * 128 + R.
int dataRateWord(int base, int prescaler, int R);
// 10000 / 29 / (R + 1) kbps, 8 times less with the prescaler, to three
// decimals with halves to even.
double dataRateKbps(int R, int prescaler);

// The two clock-recovery bits of the data-filter word: "Fast" sets the fast
// bit, "Auto" the auto bit, "Slow" and every other text neither.
struct ClockRecovery {
    int autoBit = 0;
    int fastBit = 0;
};
ClockRecovery clockRecoveryBits(const QString &text);
// base + auto * 128 + fast * 64 + bit5 * 32 + type * 8 + DQD.
int dataFilterWord(int base, ClockRecovery recovery, int bit5, int type, int dqd);

// A scroll bar and the number box beside it (DQD parameter, FIFO IT level).
// The box's number, read as typed, outside 1..upper asks for the box to be
// rewritten: with the upper limit above it, with "1" below 1; inside the
// range nothing is rewritten.
std::optional<QString> numberBoxCorrection(double typed, int upper);
// The scroll-bar value a number box's text asks for: halves to even.
int numberBoxValue(const QString &text);
// The number box's text for a scroll-bar value: one leading blank (" 4").
QString scrollValueText(int value);

// The AFC word with the mode in bits 7-6: base + mode * 64 + range * 16 +
// strobe * 8 + fine * 4 + output enable * 2 + enable.
int afcWord(int base, int mode, int range, int strobe, int fine, int outputEnable, int enable);

// ---- Transmitters (ZA61, ZA62)
namespace za6x {

inline constexpr int kLowBatteryBase = 0xC200;

// Configuration word: 0x8000 + B*2048 + D*256 + X*16 + m3*8 + M.
int configurationWord(int B, int D, int X, int m3, int M);

// Power-management word: 0xC000 plus the enables' contributions (each
// member holds its bit's value, 128 down to 1, or 0).
int powerManagementWord(int a1, int a0, int ex, int es, int ea, int eb, int et, int dc);

// Power-setting command: 0xB0 + P, P the output-power step limited to
// 0..maxStep; askValue is added when the modulation text is exactly "ASK".
struct PowerSetting {
    int P = 0;
    int word = 0xB0;
};
PowerSetting powerSetting(const QString &powerText, const QString &modulationText, int maxStep,
                          int askValue);

} // namespace za6x

// ---- Receiver (ZB61)
namespace zb61 {

inline constexpr int kLowBatteryBase = 0xC200;
inline constexpr int kDutyCycleBase = 0xCC00;
inline constexpr int kDataRateBase = 0xC800;
inline constexpr int kDataFilterBase = 0xC400;
inline constexpr int kAfcBase = 0xC600;
// The data-rate divider's limit by chip revision: 127 for 'F' or above (the
// prescaler takes bit 7), 255 for 'E' or below.
inline constexpr int kDataRateLimitRevF = 127;
inline constexpr int kDataRateLimitRevE = 255;
// Bits of the signed frequency offset in the second status byte.
inline constexpr int kOffsetBits = 6;

// Configuration word: 0x8000 + B*2048 + eb*1024 + et*512 + ex*256 + X*16 +
// BW*2 + dc.
int configurationWord(int B, int eb, int et, int ex, int X, int BW, int dc);
// Receiver word: 0xC000 + V*64 + l*16 + R*2 + er.
int receiverWord(int V, int l, int R, int er);
// The three receiver words of a calibration: chain off, on, then as set.
QList<int> calibrationWords(int V, int l, int R, int er);
// The AFC word of revision 'E' or below: no mode; 0xC600 + range*32 +
// strobe*8 + fine*4 + enable*2 + output enable.
int afcWordRevE(int range, int strobe, int fine, int enable, int outputEnable);
// FIFO word: 0xCE00 + level*16 + start*4 + latch*2 + FIFO mode.
int fifoWord(int level, int start, int latch, int fifoMode);

} // namespace zb61

// ---- Transceivers (ZE61, ZE62)
namespace ze6x {

inline constexpr int kLowBatteryBase = 0xC000;
inline constexpr int kDutyCycleBase = 0xC800;
inline constexpr int kDataRateBase = 0xC600;
inline constexpr int kDataFilterBase = 0xC200;
inline constexpr int kAfcBase = 0xC400;
inline constexpr int kDataRateLimit = 127;
inline constexpr int kOffsetBits = 5;

// Configuration word: 0x8000 + el*128 + ef*64 + B*16 + X.
int configurationWord(int el, int ef, int B, int X);
// Power-management word: 0x8200 + er*128 + ebb*64 + et*32 + es*16 + ex*8 +
// eb*4 + ew*2 + dc, each field 0 or 1.
int powerManagementWord(int er, int ebb, int et, int es, int ex, int eb, int ew, int dc);
// The power-management words of a calibration: receiver, transmitter and
// synthesizer off first; then the synthesizer on and the word as set (neither
// receiver nor transmitter enabled), the transmitter on with the synthesizer
// as set (transmitter only), or the full word (receiver enabled).
QList<int> calibrationWords(int er, int ebb, int et, int es, int ex, int eb, int ew, int dc);
// Receiver control: 0x9000 + p8*1024 + V*256 + BW*32 + G*8 + R.
int receiverWord(int p8, int V, int BW, int G, int R);
// Transmitter configuration: 0x9800 + Mp*256 + M*16 + P.
int txConfigurationWord(int Mp, int M, int P);
// FIFO and reset: 0xCA00 + level*16 + synch char*8 + start*4 + latch*2 +
// sensitive reset off.
int fifoWord(int level, int synchChar, int start, int latch, int sensitiveResetOff);
// PLL command text: "CC" + two hex digits of slew + low power + dither +
// bandwidth + 2.
QString pllCommandText(int slew, int lowpower, int dither, int pllbw);
// The synch byte entry and the synch-pattern command it gives: an entry of
// three or more characters is dropped and the command returns to "CED4";
// otherwise both are the entry in upper case, the command after "CE".
struct SynchPattern {
    QString byteText;
    QString command;
};
SynchPattern synchPattern(const QString &entry);

} // namespace ze6x

// ---- Supply voltage

// The supply-voltage entry: the format check, the value taken to 0.1 V and
// limited to 2.0..5.4 V, and the "V" command (without its terminator).
struct SupplyVoltage {
    bool formatOk = true;
    QString boxText;
    double volts = 0;
    int limit = 0; // -1 raised to the minimum, +1 lowered to the maximum
    int code = 0;
    QString command;
};
SupplyVoltage supplyVoltage(const QString &typed);
// True when the text is the canonical text of its own leading number.
bool isCanonicalVoltageText(const QString &text);

// ---- Status answers

// The byte at the two characters from `position` (1-based) of the tail, read
// as hex leniently; no digit gives 0.
int statusByte(const QString &tail, int position = 6);
// True when the character at `position` of the tail is "0" (IRQ low).
bool irqActive(const QString &tail, int position);
// The signed frequency offset in tuning steps from the second status byte:
// its low `bits` bits as a two's-complement number (6 bits on the receiver,
// -32 to 31; 5 bits on the transceivers, -16 to 15).
int frequencyOffsetSteps(int statusByte, int bits);
// The offset in kHz as the status row shows it: steps times the tuning step
// in single precision, a blank before zero and positive values ("-80", " 0").
QString frequencyOffsetText(int steps, double stepKHz);

// ---- Sample-code bytes

// First two characters + "H", and last two + "H" ("8000" gives 80H, 00H).
QString highByteText(const QString &word);
QString lowByteText(const QString &word);

} // namespace corvina
