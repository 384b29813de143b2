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
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -double(FLT_MAX), double(FLT_MAX));
}

} // namespace

// ---- Frequency

const QList<FrequencyBand> &standardBands() {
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
    const double exact = (mhz / 10.0 / band.C1 - band.C2) * 4000.0;
    // The tie is decided on the 32-bit value: 868.0025 MHz on the 868 band is
    // 1600.5 as a float and so 1600.
    const float stored = float(toFloatRange(exact));
    FrequencyParameter result;
    result.F = roundHalfEven(stored);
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
    return (double(F) / 4000.0 + band.C2) * (band.C1 * 10.0);
}

int CalcFrequencyCommand(float F) {
    return 0xA000 + int(F);
}

float stepFrequency(double centreMHz, double stepKHz, int direction) {
    return float(toFloatRange(centreMHz + direction * (stepKHz / 1000.0)));
}

int bandIndex(const QList<FrequencyBand> &bands, const QString &caption) {
    for (int i = 0; i < bands.size(); ++i)
        if (bands[i].caption == caption)
            return i;
    return -1;
}

// ---- Transmitter words

int CalcConfigCommand(int B, int D, int X, int m3, int M) {
    return 0x8000 + B * 2048 + D * 256 + X * 16 + m3 * 8 + M;
}

int CalcPowerCommand(int a1, int a0, int ex, int es, int ea, int eb, int et, int dc) {
    return 0xC000 + a1 + a0 + ex + es + ea + eb + et + dc;
}

PowerSetting CalcPowerSetting(const QString &powerText, const QString &modulationText, int maxStep,
                              int askValue) {
    PowerSetting result;
    result.P = std::clamp(toInt32(Val(powerText) / -3.0), 0, maxStep);
    result.word = 0xB0 + result.P;
    if (modulationText == QLatin1String("ASK"))
        result.word += askValue;
    return result;
}

int listCode(const QStringList &entries, const QString &text, int unchanged) {
    const int index = int(entries.indexOf(text));
    return index >= 0 ? index : unchanged;
}

// ---- Low battery

int lowBatteryCode(double typed, int maximum) {
    return std::clamp(toInt32(typed), 0, maximum);
}

int CalcLowBatteryCommand(int code, int clockDivider) {
    return 0xC200 + clockDivider * 32 + code;
}

double lowBatteryVolts(int code) {
    return (code + 22) / 10.0;
}

// ---- Wake-up timer

WakeUpTimer CalcWakeUpTimer(double typedM, double typedR, int maxM, int maxR) {
    WakeUpTimer w;
    w.WM = std::clamp(toInt32(typedM), 0, maxM);
    w.WR = std::clamp(toInt32(typedR), 0, maxR);
    w.time = roundDecimals(std::pow(2.0, w.WR) * w.WM / 1000.0, 3);
    w.unit = QStringLiteral("sec");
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
    w.word = 0xE000 + w.WR * 256 + w.WM;
    return w;
}

// ---- Supply voltage

bool isCanonicalVoltageText(const QString &text) {
    const double value = Val(text);
    if (value < 0 || std::signbit(value))
        return false;
    QString canonical = numText(value);
    // A value below 1 is written without the 0 before the point (".5").
    if (canonical.startsWith(QLatin1String("0.")))
        canonical.remove(0, 1);
    return canonical == text;
}

SupplyVoltage CalcSupplyVoltage(const QString &typed) {
    SupplyVoltage s;
    s.formatOk = isCanonicalVoltageText(typed);
    const double value = toFloatRange(Val(typed));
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
    s.code = toInt32(255 - 309 / s.volts);
    s.command = QLatin1Char('V') + hexText(s.code);
    return s;
}

// ---- Status answers

int statusByte(const QString &tail, int position) {
    return int(Val(QStringLiteral("&H") + tail.mid(position - 1, 2)));
}

bool irqActive(const QString &tail, int position) {
    return position >= 1 && position <= tail.size() && tail[position - 1] == QLatin1Char('0');
}

// ---- Sample-code bytes

QString highByteText(const QString &word) {
    return word.left(2) + QLatin1Char('H');
}
QString lowByteText(const QString &word) {
    return word.right(2) + QLatin1Char('H');
}

} // namespace corvina
