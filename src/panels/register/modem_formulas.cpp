/*
 * Stateless formulas that link the crystal value to dividers, rates, deviations and filter
 * settings. Most return raw doubles, while TxFilterValue clamps its result and SetOokThresholdBits
 * writes into a register image.
 */
#include "panels/register/modem_formulas.h"

#include "platform/numbers.h"
#include "regimage/shared_functions.h"

#include <array>
#include <cmath>

namespace corvina {

std::optional<int> BitRatePresetDivider(double rate) {
    struct Preset {
        double rate;
        int d;
    };
    static constexpr std::array<Preset, 10> presets{{{1.5, 127},
                                                     {2.4, 82},
                                                     {3.6, 54},
                                                     {4.8, 40},
                                                     {9.5, 20},
                                                     {20, 9},
                                                     {25, 7},
                                                     {40, 4},
                                                     {50, 3},
                                                     {100, 1}}};
    // The comparison is exact, so only the listed rates match, and 9.6 gives nullopt.
    for (const Preset &preset : presets)
        if (rate == preset.rate)
            return preset.d;
    return std::nullopt;
}

double BitRateKbps(double fxtal, double d) {
    // With fxtal 12.8 and d 1, 12800 / 128 gives 100, which matches the preset pairing of 100 with
    // 1.
    return fxtal * 1000 / ((d + 1) * 64);
}

double DeviationKhz(double fxtal, double r) {
    return fxtal / ((r + 1) * 32) * 1000;
}

double CouplingR(double fxtal, double bitRate) {
    // With fxtal 12.8 and bitRate 100, 12800 / 3200 - 1 gives 3.
    return roundHalfEven(fxtal * 1000 / (32 * bitRate) - 1);
}

int TxFilterValue(double fdev, double bitRate, int f) {
    const double s = 3 * fdev + 1.5 * bitRate;
    // With fdev 50, bitRate 100 and f 1, s is 300 and 300 * 2 / 200 - 1 gives 2. The checks below
    // keep the result within 0..15 and turn NaN into 0.
    const double v = roundHalfEven(s * (double(f) + 1) / 200 - 1);
    if (std::isnan(v) || v < 0)
        return 0;
    if (v > 15)
        return 15;
    return int(v);
}

double ClockOutFrequency(double fxtal, double c) {
    // A divider of 0 passes the crystal value through unchanged.
    return c == 0 ? fxtal : fxtal / (2 * c);
}

double ButterworthCutoff(double fxtal, double j, double f) {
    return ((fxtal / 12.8) * 200 * (j + 1)) / (f + 1);
}

double PolyphaseCentre(double fxtal, double l, double f) {
    return ((l + 1) * (fxtal / 12.8 * 200)) / (f + 1);
}

double RfClockReference(double fxtal, double f) {
    return fxtal / (f + 1);
}

double TxFilterCutoff(double fxtal, double i, double f) {
    return (fxtal / 12.8 * 200 * (i + 1)) / (f + 1);
}

void SetOokThresholdBits(double dB, RegisterImage &image) {
    // Doubling makes the code count half-dB steps, so 6 dB gives 12.
    int code = toInt32(2 * dB);
    IntToBits(code, image, 0x04, 8, 0);
}

} // namespace corvina
