#pragma once

// The register panels' two-way synthesizer: a frequency from the R, P and S
// counters, and the counter search that picks R, P and S for a frequency.
// The ZE63 and ZE65 panels call these with their own parameters.

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace corvina {

// A frequency range in MHz that the frequency boxes accept; the upper end is
// included or not.
struct FrequencyRange {
    double low;
    double high;
    bool highIncluded;
};

struct SynthesizerParams {
    // The search's reference step in kHz (9/8 of the crystal it assumes) and
    // that crystal in MHz.
    long long referenceKHz = 14400;
    double searchCrystalMHz = 12.8;
    // N = R + 1 runs from firstN to lastN.
    int firstN = 65;
    int lastN = 142;
    QList<FrequencyRange> accepted;
};

struct Counters {
    int R = 0;
    int P = 0;
    int S = 0;
    bool operator==(const Counters &) const = default;
};

// True when the frequency lies in one of the accepted ranges.
bool frequencyAccepted(double mhz, const SynthesizerParams &params);

// 9/8 x (75 x (P + 1) + S) x crystal / (R + 1), rounded to three decimals.
// Nothing for counters outside 0 to 255 (an R of -1 would divide by zero).
std::optional<double> CountersToFrequency(int R, int P, int S, double crystalMHz);

// The counters whose frequency lies nearest to the given one in whole kHz:
// of the settings with the smallest remainder below and above (among equal
// remainders the smallest N), the nearer one wins, the upper one on a tie.
// Nothing when no N is usable.
std::optional<Counters> searchCounters(long long kHz, const SynthesizerParams &params);

// The search for a frequency text (read by its leading number, in MHz): R, P
// and S as decimal texts, each with one leading blank (" 71"). Nothing when
// the text gives no usable frequency.
std::optional<std::array<QString, 3>> SearchCounters(const QString &frequencyText,
                                                     const SynthesizerParams &params);

// The ZE63's synthesizer: the 12.8 MHz search and its accepted ranges.
SynthesizerParams ze63SynthesizerParams();

} // namespace corvina
