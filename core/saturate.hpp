#pragma once

// Stores of wide intermediate results into the 32-bit fields of the rules. Money and
// levels are 32-bit ints in the saved files; a sum that would wrap sticks at the bounds.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Alpha {

constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Rounds to the nearest int, halves to even (the default rounding mode), saturating.
inline std::int32_t RoundHalfEvenToInt32(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace Alpha
