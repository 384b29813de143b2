#include "panels/register/number_entry.h"

#include "platform/numbers.h"

#include <cmath>

namespace corvina {

std::optional<int> entryCode(double typed, const EntryRule &rule) {
    if (!std::isfinite(typed) || typed < rule.low)
        return std::nullopt;
    if (rule.highIncluded ? typed > rule.high : typed >= rule.high)
        return std::nullopt;
    const double code = roundHalfEven(typed * rule.scale);
    if (code < 0 || code >= double(1 << rule.width))
        return std::nullopt;
    return int(code);
}

} // namespace corvina
