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

// How the search chooses between its candidate below and its candidate above
// the target when both lie near it.
enum class TieRule {
    // The candidates' frequencies in double precision (the search's crystal
    // times 9/8 over N), compared with the target.
    CandidateFrequencies,
    // The distances in exact integers: the one below wins only when
    // r_below x N_above < (reference - r_above) x N_below.
    ExactRemainders,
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
    // Equal distances go to the candidate above with either rule.
    TieRule ties = TieRule::CandidateFrequencies;
};

struct Counters {
    int R = 0;
    int P = 0;
    int S = 0;
    bool operator==(const Counters &) const = default;
};

// True when the frequency lies in one of the accepted ranges.
bool frequencyAccepted(double mhz, const SynthesizerParams &params);

// 9/8 x (75 x (P + 1) + S) x crystal / (R + 1), multiplied from the left and
// rounded to three decimals (roundThousandths). Nothing for counters outside
// 0 to 255 (an R of -1 would divide by zero).
std::optional<double> CountersToFrequency(int R, int P, int S, double crystalMHz);
// reference x (75 x (P + 1) + S) / (R + 1) with the reference in MHz, rounded
// to three decimals; nothing for counters outside 0 to 255.
std::optional<double> referenceFrequency(int R, int P, int S, double referenceMHz);

// The counters whose frequency lies nearest to the given one in whole kHz:
// of the settings with the smallest remainder below and above (among equal
// remainders the smallest N), the nearer one by the params' tie rule, the
// upper one on a tie.
// Nothing when no N is usable.
std::optional<Counters> searchCounters(long long kHz, const SynthesizerParams &params);

// The search for a frequency text (read by its leading number, in MHz): R, P
// and S as decimal texts, each with one leading blank (" 71"). Nothing when
// the text gives no usable frequency.
std::optional<std::array<QString, 3>> SearchCounters(const QString &frequencyText,
                                                     const SynthesizerParams &params);

} // namespace corvina
