/*
 * Converts between synthesizer counter values and frequencies, and searches for the counters
 * nearest a wanted frequency. The search tries every n in the parameters' range, splitting n·kHz
 * by the reference into a count and a remainder. It keeps the closest candidate below and the
 * closest above, and the tie rule picks between them. SearchCounters turns a frequency box's MHz
 * text into the three counters as text.
 */
#include "panels/register/synthesizer.h"

#include "platform/numbers.h"

#include <cmath>

namespace corvina {

namespace {

// The result for one n: 75·a + s is the count, and remainder is its distance in kHz from n·kHz.
// held stays false until some n qualifies.
struct Candidate {
    long long n = 0;
    long long a = 0;
    long long s = 0;
    long long remainder = 0;
    bool held = false;
};

// Frequency of a candidate in MHz, in the search's own crystal.
double candidateMHz(const Candidate &c, const SynthesizerParams &params) {
    return double(75 * c.a + c.s) * (params.searchCrystalMHz / double(c.n) * 9.0 / 8.0);
}

} // namespace

// A range includes its low end, and its high end only when highIncluded is set.
bool frequencyAccepted(double mhz, const SynthesizerParams &params) {
    for (const FrequencyRange &range : params.accepted)
        if (mhz >= range.low && (mhz < range.high || (range.highIncluded && mhz == range.high)))
            return true;
    return false;
}

std::optional<double> CountersToFrequency(int R, int P, int S, double crystalMHz) {
    for (int counter : {R, P, S})
        if (counter < 0 || counter > 255)
            return std::nullopt;
    // P and R stand for one less than their value, but S does not: P=1, S=10 gives n = 75·2 + 10 =
    // 160.
    const long n = 75L * (P + 1) + S;
    const double f = 9.0 / 8.0 * double(n) * crystalMHz / double(R + 1);
    return roundThousandths(f);
}

std::optional<double> referenceFrequency(int R, int P, int S, double referenceMHz) {
    for (int counter : {R, P, S})
        if (counter < 0 || counter > 255)
            return std::nullopt;
    const long k = 75L * (P + 1) + S;
    return roundThousandths(referenceMHz * double(k) / double(R + 1));
}

std::optional<Counters> searchCounters(long long kHz, const SynthesizerParams &params) {
    if (kHz <= 0)
        return std::nullopt;
    const long long ref = params.referenceKHz;
    Candidate lower;
    Candidate upper;
    for (long long n = params.firstN; n <= params.lastN; ++n) {
        const long long q = n * kHz / ref;
        const long long r = n * kHz - ref * q;
        // The count splits into a = q/75 and s = q%75, and only counts with s < a qualify.
        const long long a = q / 75;
        const long long b = q - 75 * a;
        if (b >= a)
            continue;
        if (!lower.held || r < lower.remainder)
            lower = {n, a, b, r, true};
        // The upper candidate rounds the count up by one, so its distance is ref - r.
        if (!upper.held || ref - r < upper.remainder)
            upper = {n, a, b + 1, ref - r, true};
    }
    if (!lower.held)
        return std::nullopt;
    bool lowerNearer = false;
    if (params.ties == TieRule::ExactRemainders) {
        // Compares remainder/n of both sides without dividing. Equal distances pick upper because
        // the test is strict.
        lowerNearer = lower.remainder * upper.n < upper.remainder * lower.n;
    } else {
        const double f = double(kHz) / 1000.0;
        lowerNearer =
            std::abs(f - candidateMHz(lower, params)) < std::abs(f - candidateMHz(upper, params));
    }
    const Candidate &winner = lowerNearer ? lower : upper;
    // R and P are stored one less than n and a.
    return Counters{int(winner.n - 1), int(winner.a - 1), int(winner.s)};
}

std::optional<std::array<QString, 3>> SearchCounters(const QString &frequencyText,
                                                     const SynthesizerParams &params) {
    // The MHz text becomes whole kHz, so "433.92" gives 433920.
    const double kHz = roundHalfEven(Val(frequencyText) * 1000.0);
    // Far beyond any synthesizer; keeps the products of the search in range.
    if (!std::isfinite(kHz) || kHz <= 0 || kHz > 1e12)
        return std::nullopt;
    const std::optional<Counters> found = searchCounters((long long)kHz, params);
    if (!found)
        return std::nullopt;
    const auto text = [](int v) { return QLatin1Char(' ') + QString::number(v); };
    return std::array<QString, 3>{text(found->R), text(found->P), text(found->S)};
}

} // namespace corvina
