/*
 * Turns a box's text into a typed value, read either by its leading number or as a whole decimal,
 * and turns a typed value into the code stored in a field: entryCode applies the rule's range
 * test, scales the value, rounds halves to even and refuses a code that would not fit.
 */
#include "panels/register/number_entry.h"

#include "platform/numbers.h"

#include <QRegularExpression>

#include <cmath>

namespace corvina {

std::optional<int> entryCode(double typed, const EntryRule &rule) {
    if (!std::isfinite(typed))
        return std::nullopt;
    if (rule.lowIncluded ? typed < rule.low : typed <= rule.low)
        return std::nullopt;
    if (rule.highIncluded ? typed > rule.high : typed >= rule.high)
        return std::nullopt;
    // The width check comes after rounding: with width 8 the bound is 256, so with scale 2 and a
    // high of 128 excluded, 127.8 passes the range test but rounds to 256 and is refused.
    const double code = roundHalfEven(typed * rule.scale);
    if (code < 0 || code >= double(1 << rule.width))
        return std::nullopt;
    return int(code);
}

std::optional<double> typedValue(const QString &text, EntryReading reading) {
    if (reading == EntryReading::LeadingNumber)
        return Val(text);
    // A trailing "." counts ("42."), so a fraction can be typed key by key.
    static const QRegularExpression number(
        QStringLiteral(R"(^[ \t]*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+))[ \t]*$)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace corvina
