/*
 * Converts between dates and Unix seconds by tick arithmetic around one UTC epoch; the way back
 * checks its range before any ticks are added and ends in local time.
 */
#include "framework/core/DateTimeExtension.hpp"

#include "platform/io/errors.hpp"
#include "platform/io/ticks.hpp"

#include <cmath>

namespace Ostra::TimeUtils {

platform::DateTime DateTimeExtension::UnixEpoch() {
    return platform::DateTime(platform::Ticks::UnixEpoch, platform::DateTimeKind::Utc);
}

std::uint64_t DateTimeExtension::ToUnixTimestamp(const platform::DateTime& date) {
    const std::int64_t ticks = date.ToUniversalTime().Ticks() - platform::Ticks::UnixEpoch;
    // Integer division drops the fraction, so 1.9 seconds give 1. Negative differences must be
    // caught first, or the unsigned cast would turn them into huge timestamps.
    return ticks <= 0 ? 0 : static_cast<std::uint64_t>(ticks / platform::Ticks::PerSecond);
}

platform::DateTime DateTimeExtension::FromUnixTimestamp(std::uint64_t seconds) {
    // Added as a floating-point number of seconds, rounded to whole milliseconds.
    const double milliseconds = std::round(static_cast<double>(seconds) * 1000.0);
    constexpr double kMaxMilliseconds =
        static_cast<double>((platform::Ticks::MaxValue - platform::Ticks::UnixEpoch) / platform::Ticks::PerMillisecond);
    // Compared while still a double: a value too large for a 64-bit integer has no defined result
    // in the cast below.
    if (milliseconds > kMaxMilliseconds) {
        throw platform::ArgumentOutOfRangeError("value", "Value to add was out of range.");
    }
    return UnixEpoch().AddTicks(static_cast<std::int64_t>(milliseconds) * platform::Ticks::PerMillisecond).ToLocalTime();
}

}  // namespace Ostra::TimeUtils
