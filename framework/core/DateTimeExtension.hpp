#pragma once

#include "platform/io/DateTime.hpp"

#include <cstdint>

namespace Ostra::TimeUtils {

// Dates to Unix timestamps and back (local notifications are scheduled by them).
struct DateTimeExtension {
    // 1970-01-01 00:00:00 UTC.
    static platform::DateTime UnixEpoch();

    // Whole seconds from the epoch to the date taken in UTC, fractions dropped; 0 for a
    // date before the epoch.
    static std::uint64_t ToUnixTimestamp(const platform::DateTime& date);

    // The epoch plus `seconds` (to the nearest millisecond), in local time. Beyond year
    // 9999 raises ArgumentOutOfRangeError.
    static platform::DateTime FromUnixTimestamp(std::uint64_t seconds);
};

}  // namespace Ostra::TimeUtils
