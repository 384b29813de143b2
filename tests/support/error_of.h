#pragma once

#include "platform/platform_error.h"

namespace corvina::test {

// The number of the PlatformError the action throws; 0 when it throws none.
template <typename Action> int errorOf(Action &&action) {
    try {
        action();
    } catch (const PlatformError &error) {
        return error.number;
    }
    return 0;
}

} // namespace corvina::test
