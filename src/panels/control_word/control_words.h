#pragma once

// The arithmetic of the control-word chips (ZA61, ZA62, ZB61, ZE61/ZE62) as
// pure functions: each takes the chip's constants as parameters, so every
// panel calls the same function with its own band table, ranges and codes.

#include <QList>
#include <QString>

#include <cstdint>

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
int CalcFrequencyCommand(float F);
// One step of the tuning resolution up (direction 1) or down (-1), in MHz,
// kept as a 32-bit float as the step buttons keep it.
float stepFrequency(double centreMHz, double stepKHz, int direction);

// The band a text names exactly, or -1.
int bandIndex(const QList<FrequencyBand> &bands, const QString &caption);

// ---- Transmitter words (ZA61, ZA62)

// Configuration word: 0x8000 + B*2048 + D*256 + X*16 + m3*8 + M.
int CalcConfigCommand(int B, int D, int X, int m3, int M);

// Power-management word: 0xC000 plus the enables' contributions.
int CalcPowerCommand(int a1, int a0, int ex, int es, int ea, int eb, int et, int dc);

// Power-setting command: P from the power text's number / -3 (halves to
// even), limited to 0..maxStep so the command stays a power setting; the
// ASK bit adds askValue when the modulation text is exactly "ASK".
struct PowerSetting {
    int P = 0;
    int word = 0xB0;
};
PowerSetting CalcPowerSetting(const QString &powerText, const QString &modulationText, int maxStep,
                              int askValue);

// The code of a list entry by its exact text, or `unchanged` when no entry
// matches.
int listCode(const QStringList &entries, const QString &text, int unchanged);

// ---- Low battery

// The typed threshold code: halves to even, limited to 0..maximum.
int lowBatteryCode(double typed, int maximum = 31);
// 0xC200 + clock divider * 32 + code.
int CalcLowBatteryCommand(int code, int clockDivider = 0);
// The detection threshold in volts: (code + 22) / 10.
double lowBatteryVolts(int code);

// ---- Wake-up timer

// The wake-up entries read, limited, and the period shown in the largest
// unit the staging reaches (sec, min, hrs, days), each stage on the rounded
// value of the one before.
struct WakeUpTimer {
    int WM = 0;
    int WR = 0;
    double time = 0;
    QString unit = QStringLiteral("sec");
    int word = 0xE000;
};
WakeUpTimer CalcWakeUpTimer(double typedM, double typedR, int maxM = 255, int maxR = 31);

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
SupplyVoltage CalcSupplyVoltage(const QString &typed);
// True when the text is the canonical text of its own leading number.
bool isCanonicalVoltageText(const QString &text);

// ---- Status answers

// The byte at the two characters from `position` (1-based) of the tail, read
// as hex leniently; no digit gives 0.
int statusByte(const QString &tail, int position = 6);
// True when the character at `position` of the tail is "0" (IRQ low).
bool irqActive(const QString &tail, int position);

// ---- Sample-code bytes

// First two characters + "H", and last two + "H" ("8000" gives 80H, 00H).
QString highByteText(const QString &word);
QString lowByteText(const QString &word);

} // namespace corvina
