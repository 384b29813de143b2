#pragma once

// The range-checked number entry of the register panels: one rule for every
// number box that stores into a field, so a ruling on refused values applies
// to all of them at once.

#include <QString>

#include <optional>

namespace corvina {

struct EntryRule {
    // The box's range test, made on the typed value: low <= value (low <
    // value when the low end is excluded, as in "above 0"), and value <= high
    // (value < high when the high end is excluded, as in "below 128").
    double low = 0;
    double high = 255;
    bool highIncluded = true;
    // The field the value goes into: the code stored is value x scale,
    // rounded with halves to even, and must fit in `width` bits. A value
    // that passes the test but whose rounding no longer fits (255.5 into 8
    // bits) is refused as well, since it would wrap.
    int width = 8;
    double scale = 1;
    bool lowIncluded = true;
};

// The code to store for a typed value, or nothing when the rule refuses it.
std::optional<int> entryCode(double typed, const EntryRule &rule);

// How a box's text gives the typed value.
enum class EntryReading {
    // By its leading number, as Val reads it ("915 MHz" gives 915, an empty
    // box 0).
    LeadingNumber,
    // Only a decimal number as a whole: digits with an optional sign and
    // fraction, blanks or tabs before and after it ("42." and ".5" count);
    // anything else ("12abc", "-", "", "1e1", "1 7") gives no value and is
    // refused.
    WholeDecimal,
};

// The typed value of a box's text read that way; nothing when it has none.
std::optional<double> typedValue(const QString &text, EntryReading reading);

// An entry box: its rule, the message a refused value shows, and the text
// written back after it ("" keeps the box's text; a text runs the box's
// handler again, which stores that value).
struct NumberEntry {
    EntryRule rule;
    QString message;
    QString resetText;
    EntryReading reading = EntryReading::LeadingNumber;
};

} // namespace corvina
