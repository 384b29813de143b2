/*
 * Computes the control words, command texts and shown values of the control-word chips as free
 * functions that take each chip's constants as arguments. A frequency entry goes from MHz through
 * frequencyParameter to the float F, and from there either to the frequency word or back to a
 * centre frequency. The supply-voltage, wake-up, duty-cycle and data-rate entries each give a word
 * or command together with the value a panel shows. The only state is the band table, built on
 * first use. The status helpers read hex bytes and the IRQ character out of a receive tail at
 * 1-based positions.
 */
#include "panels/control_word/control_words.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace corvina {

namespace {

// A double brought into the range a conversion to float can take; a value
// beyond it is clamped first, so the conversion stays defined.
double toFloatRange(double value) {
    // std::clamp hands a NaN back unchanged, so NaN is turned into 0 here, before the clamp.
    if (std::isnan(value))
        return 0;
    // Converting to float a double beyond FLT_MAX is undefined, so 1e300 becomes FLT_MAX first.
    return std::clamp(value, -double(FLT_MAX), double(FLT_MAX));
}

} // namespace

// ---- Frequency

const QList<FrequencyBand> &standardBands() {
    // Built once, on the first call. One count of F is C1 * 2.5 kHz, which is why stepText is 2.5,
    // 2.5, 5 and 7.5.
    static const QList<FrequencyBand> bands = {
        {QStringLiteral("315 MHz"), 1, 31, 0, QStringLiteral("2.5")},
        {QStringLiteral("433 MHz"), 1, 43, 1, QStringLiteral("2.5")},
        {QStringLiteral("868 MHz"), 2, 43, 2, QStringLiteral("5")},
        {QStringLiteral("915 MHz"), 3, 30, 3, QStringLiteral("7.5")},
    };
    return bands;
}

FrequencyParameter frequencyParameter(double mhz, const FrequencyBand &band,
                                      FrequencyLimits limits) {
    // For 433.92 MHz on the 433 band: 433.92 / 10 / 1 = 43.392, minus 43 gives 0.392, times 4000
    // gives 1568.
    const double exact = (mhz / 10.0 / band.C1 - band.C2) * 4000.0;
    // The tie is decided on the 32-bit value: 868.0025 MHz on the 868 band is
    // 1600.5 as a float and so 1600.
    const float stored = float(toFloatRange(exact));
    FrequencyParameter result;
    result.F = roundHalfEven(stored);
    // The limits are tested after rounding. For 300 MHz on the 315 band: (30 - 31) * 4000 = -4000,
    // which is raised to 96 with clamp -1.
    if (result.F < float(limits.minimum)) {
        result.F = float(limits.minimum);
        result.clamp = -1;
    } else if (result.F > float(limits.maximum)) {
        result.F = float(limits.maximum);
        result.clamp = 1;
    }
    return result;
}

double centreFrequency(float F, const FrequencyBand &band) {
    // The inverse of frequencyParameter: F 1568 on the 433 band gives (0.392 + 43) * 10 = 433.92
    // MHz.
    return (double(F) / 4000.0 + band.C2) * (band.C1 * 10.0);
}

int frequencyWord(float F) {
    // F 1568 gives 0xA000 + 0x620 = 0xA620; int() truncates, and F is already whole when it comes
    // from frequencyParameter.
    return 0xA000 + int(F);
}

float stepFrequency(double centreMHz, double stepKHz, int direction) {
    // The step is given in kHz, so 433.92 MHz stepped up by 2.5 kHz gives 433.9225 MHz. The float
    // result is fed back through frequencyParameter.
    return float(toFloatRange(centreMHz + direction * (stepKHz / 1000.0)));
}

int bandIndex(const QList<FrequencyBand> &bands, const QString &caption) {
    // The comparison is exact and case-sensitive, and the first matching row wins.
    for (int i = 0; i < bands.size(); ++i)
        if (bands[i].caption == caption)
            return i;
    return -1;
}

// ---- Entries shared by every family

int wholeNumber(double typed, int maximum) {
    // A negative number gives 0; 300 with maximum 255 gives 255.
    return std::clamp(toInt32(typed), 0, maximum);
}

int outputPowerStep(const QString &powerText, int maxStep) {
    // A positive power gives a negative quotient and so step 0.
    return std::clamp(toInt32(Val(powerText) / -3.0), 0, maxStep);
}

int polarityCode(const QString &text) {
    return text == QLatin1String("fo + df") ? 0 : 1;
}

// ---- Low battery

int lowBatteryWord(int base, int clockDivider, int code) {
    // Code 10 with base 0xC200 gives 0xC20A; with clock divider 2 it gives 0xC24A.
    return base + clockDivider * 32 + code;
}

double lowBatteryVolts(int code) {
    // Code 0 gives 2.2 V and code 31 gives 5.3 V.
    return (code + 22) / 10.0;
}

// ---- Wake-up timer

WakeUpTimer wakeUpTimer(double typedM, double typedR, int maxM, int maxR) {
    WakeUpTimer w;
    w.WM = wholeNumber(typedM, maxM);
    w.WR = wholeNumber(typedR, maxR);
    // WM 200 and WR 10 give 1024 * 200 / 1000 = 204.8 sec.
    w.time = roundDecimals(std::pow(2.0, w.WR) * w.WM / 1000.0, 3);
    w.unit = QStringLiteral("sec");
    // Each stage divides the value the stage before rounded. WM 255 and WR 31 give 547608330.24
    // sec, then 9126805.504 min, then 152113.425 hrs, then 6338.059 days.
    if (w.time > 600) {
        w.time = roundDecimals(w.time / 60, 3);
        w.unit = QStringLiteral("min");
        if (w.time > 600) {
            w.time = roundDecimals(w.time / 60, 3);
            w.unit = QStringLiteral("hrs");
            if (w.time > 60) {
                w.time = roundDecimals(w.time / 24, 3);
                w.unit = QStringLiteral("days");
            }
        }
    }
    // WR 10 and WM 200 give 0xE000 + 0xA00 + 0xC8 = 0xEAC8.
    w.word = 0xE000 + w.WR * 256 + w.WM;
    return w;
}

// ---- Low duty cycle

int dutyCycleWord(int base, int DUTYC, int enldc) {
    return base + DUTYC * 2 + enldc;
}

double dutyCyclePercent(int DUTYC, double M) {
    // Guards the division below against a zero M.
    if (M == 0)
        return 100;
    // DUTYC 3 and M 10 give 7 / 10 * 100 = 70 percent.
    const double percent = (2.0 * DUTYC + 1) / M * 100;
    return percent > 100 ? 100 : roundDecimals(percent, 3);
}

// ---- Data rate, data filter, AFC

int dataRateWord(int base, int prescaler, int R) {
    // The prescaler takes bit 7: R 3 with the prescaler on base 0xC800 gives 0xC883.
    return base + prescaler * 128 + R;
}

double dataRateKbps(int R, int prescaler) {
    // R 0 gives 344.828 kbps without the prescaler and 43.103 kbps with it.
    const double rate = prescaler ? 10000.0 / 29 / 8 / (R + 1) : 10000.0 / 29 / (R + 1);
    return roundDecimals(rate, 3);
}

ClockRecovery clockRecoveryBits(const QString &text) {
    ClockRecovery bits;
    // Only these exact texts set a bit; every other text leaves both at 0.
    if (text == QLatin1String("Fast"))
        bits.fastBit = 1;
    else if (text == QLatin1String("Auto"))
        bits.autoBit = 1;
    return bits;
}

int dataFilterWord(int base, ClockRecovery recovery, int bit5, int type, int dqd) {
    return base + recovery.autoBit * 128 + recovery.fastBit * 64 + bit5 * 32 + type * 8 + dqd;
}

std::optional<QString> numberBoxCorrection(double typed, int upper) {
    // The upper limit is tested first: with upper 7, a typed 9 gives "7" and a typed 0.5 gives
    // "1".
    if (typed > upper)
        return QString::number(upper);
    if (typed < 1)
        return QStringLiteral("1");
    return std::nullopt;
}

int numberBoxValue(const QString &text) {
    return toInt32(Val(text));
}

QString scrollValueText(int value) {
    return QLatin1Char(' ') + QString::number(value);
}

int afcWord(int base, int mode, int range, int strobe, int fine, int outputEnable, int enable) {
    return base + mode * 64 + range * 16 + strobe * 8 + fine * 4 + outputEnable * 2 + enable;
}

// ---- Transmitters

namespace za6x {

int configurationWord(int B, int D, int X, int m3, int M) {
    return 0x8000 + B * 2048 + D * 256 + X * 16 + m3 * 8 + M;
}

int powerManagementWord(int a1, int a0, int ex, int es, int ea, int eb, int et, int dc) {
    // The fields are added as given, since each argument already holds its bit's value or 0.
    return 0xC000 + a1 + a0 + ex + es + ea + eb + et + dc;
}

PowerSetting powerSetting(const QString &powerText, const QString &modulationText, int maxStep,
                          int askValue) {
    PowerSetting result;
    result.P = outputPowerStep(powerText, maxStep);
    // "-6 dB" gives P 2 and word 0xB2; ASK then adds askValue.
    result.word = 0xB0 + result.P;
    if (modulationText == QLatin1String("ASK"))
        result.word += askValue;
    return result;
}

} // namespace za6x

// ---- Receiver

namespace zb61 {

int configurationWord(int B, int eb, int et, int ex, int X, int BW, int dc) {
    return 0x8000 + B * 2048 + eb * 1024 + et * 512 + ex * 256 + X * 16 + BW * 2 + dc;
}

int receiverWord(int V, int l, int R, int er) {
    return 0xC000 + V * 64 + l * 16 + R * 2 + er;
}

QList<int> calibrationWords(int V, int l, int R, int er) {
    // The last word restores the er the user set, after the chain has been cycled off and on.
    return {receiverWord(V, l, R, 0), receiverWord(V, l, R, 1), receiverWord(V, l, R, er)};
}

int afcWordRevE(int range, int strobe, int fine, int enable, int outputEnable) {
    return 0xC600 + range * 32 + strobe * 8 + fine * 4 + enable * 2 + outputEnable;
}

int fifoWord(int level, int start, int latch, int fifoMode) {
    return 0xCE00 + level * 16 + start * 4 + latch * 2 + fifoMode;
}

} // namespace zb61

// ---- Transceivers

namespace ze6x {

int configurationWord(int el, int ef, int B, int X) {
    return 0x8000 + el * 128 + ef * 64 + B * 16 + X;
}

int powerManagementWord(int er, int ebb, int et, int es, int ex, int eb, int ew, int dc) {
    return 0x8200 + er * 128 + ebb * 64 + et * 32 + es * 16 + ex * 8 + eb * 4 + ew * 2 + dc;
}

QList<int> calibrationWords(int er, int ebb, int et, int es, int ex, int eb, int ew, int dc) {
    // idle has er, et and es cleared. idle + 0x10 is idle with es (bit 4) set, which turns on only
    // the synthesizer.
    const int idle = powerManagementWord(0, ebb, 0, 0, ex, eb, ew, dc);
    if (er == 0 && et == 0)
        return {idle, idle + 0x10, powerManagementWord(0, ebb, 0, es, ex, eb, ew, dc)};
    if (er == 0)
        return {idle, powerManagementWord(0, ebb, 1, es, ex, eb, ew, dc)};
    return {idle, powerManagementWord(1, ebb, et, es, ex, eb, ew, dc)};
}

int receiverWord(int p8, int V, int BW, int G, int R) {
    return 0x9000 + p8 * 1024 + V * 256 + BW * 32 + G * 8 + R;
}

int txConfigurationWord(int Mp, int M, int P) {
    return 0x9800 + Mp * 256 + M * 16 + P;
}

int fifoWord(int level, int synchChar, int start, int latch, int sensitiveResetOff) {
    return 0xCA00 + level * 16 + synchChar * 8 + start * 4 + latch * 2 + sensitiveResetOff;
}

QString pllCommandText(int slew, int lowpower, int dither, int pllbw) {
    // All four arguments 0 give p 2 and "CC02"; rightJustified pads a single hex digit to two.
    const int p = slew + lowpower + dither + pllbw + 2;
    return QStringLiteral("CC") + hexText(p).rightJustified(2, QLatin1Char('0'));
}

SynchPattern synchPattern(const QString &entry) {
    // Entry "2d" gives byte text "2D" and command "CE2D".
    if (entry.size() >= 3)
        return {QString(), QStringLiteral("CED4")};
    const QString upper = entry.toUpper();
    return {upper, QStringLiteral("CE") + upper};
}

} // namespace ze6x

// ---- Supply voltage

bool isCanonicalVoltageText(const QString &text) {
    const double value = Val(text);
    // signbit also rejects a negative zero, which passes the < 0 test.
    if (value < 0 || std::signbit(value))
        return false;
    QString canonical = numText(value);
    // A value below 1 is written without the 0 before the point (".5").
    if (canonical.startsWith(QLatin1String("0.")))
        canonical.remove(0, 1);
    // Any text beyond the number fails, such as "3.3V" against "3.3".
    return canonical == text;
}

SupplyVoltage supplyVoltage(const QString &typed) {
    SupplyVoltage s;
    s.formatOk = isCanonicalVoltageText(typed);
    const double value = toFloatRange(Val(typed));
    // The value is rounded to tenths on the scaled number: 3.34 gives 33.4, then 33, then 3.3 V.
    s.volts = roundHalfEven(value * 10) / 10;
    s.boxText = numText(s.volts);
    if (s.volts < 2) {
        s.volts = 2;
        s.boxText = QStringLiteral("2");
        s.limit = -1;
    } else if (s.volts > 5.4) {
        s.volts = 5.4;
        s.boxText = QStringLiteral("5.4");
        s.limit = 1;
    }
    // 3.3 V gives 255 - 93.636 = 161.36, so code 161 and the command "V" followed by 161 in hex.
    s.code = toInt32(255 - 309 / s.volts);
    s.command = QLatin1Char('V') + hexText(s.code);
    return s;
}

// ---- Status answers

int statusByte(const QString &tail, int position) {
    // The default position 6 reads characters 6 and 7 of the tail.
    return int(Val(QStringLiteral("&H") + tail.mid(position - 1, 2)));
}

bool irqActive(const QString &tail, int position) {
    // A position outside the tail gives false instead of indexing out of range.
    return position >= 1 && position <= tail.size() && tail[position - 1] == QLatin1Char('0');
}

int frequencyOffsetSteps(int statusByte, int bits) {
    const int span = 1 << bits;
    const int offset = statusByte % span;
    // With 6 bits the span is 64, so a raw 40 exceeds 31 and becomes -24; with 5 bits a raw 17
    // becomes -15.
    return offset > span / 2 - 1 ? offset - span : offset;
}

QString frequencyOffsetText(int steps, double stepKHz) {
    const float kHz = float(steps) * float(stepKHz);
    // Zero and positive values get a leading blank; negative values carry their minus sign
    // instead.
    return (kHz < 0 ? QString() : QStringLiteral(" ")) + numTextSingle(kHz);
}

// ---- Sample-code bytes

QString highByteText(const QString &word) {
    // "8000" gives "80H" here and "00H" from lowByteText.
    return word.left(2) + QLatin1Char('H');
}
QString lowByteText(const QString &word) {
    return word.right(2) + QLatin1Char('H');
}

} // namespace corvina
