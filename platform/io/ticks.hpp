#pragma once

// Points in time as signed 64-bit counts of 100 ns ticks from 0001-01-01 00:00 of the
// proleptic Gregorian calendar. A tick count by itself carries no time zone: the functions
// below say which one they take and give, and DateTime keeps the kind beside the count.

#include <cstdint>

namespace platform::Ticks {

inline constexpr std::int64_t PerMillisecond = 10'000;
inline constexpr std::int64_t PerSecond = 1'000 * PerMillisecond;
inline constexpr std::int64_t PerMinute = 60 * PerSecond;
inline constexpr std::int64_t PerHour = 60 * PerMinute;
inline constexpr std::int64_t PerDay = 24 * PerHour;
// 1970-01-01 00:00.
inline constexpr std::int64_t UnixEpoch = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last representable tick.
inline constexpr std::int64_t MaxValue = 3'155'378'975'999'999'999;

struct CalendarFields {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 1;  // 0 Sunday .. 6 Saturday; ignored by FromFields
};

// Milliseconds since 1970-01-01 00:00 UTC, 9999-12-31 at most; outside the tick range
// raises ArgumentOutOfRangeError.
std::int64_t FromUnixMilliseconds(std::int64_t milliseconds);
// Rounds down, so a tick before the epoch gives a negative count.
std::int64_t ToUnixMilliseconds(std::int64_t ticks);

// Calendar fields of a tick count, in whatever zone the count is in.
CalendarFields ToFields(std::int64_t ticks);
// Raises ArgumentOutOfRangeError for a field outside its calendar range (year 1..9999).
std::int64_t FromFields(const CalendarFields& fields);

// Shift between UTC and the local zone of the process (TZ, through localtime_r), with the
// zone's offset and daylight saving in force at that instant; results are clamped to the
// tick range.
std::int64_t UtcToLocal(std::int64_t utcTicks);
// A local time that falls twice or never, around a daylight-saving change, takes one of the
// two offsets in force around the change.
std::int64_t LocalToUtc(std::int64_t localTicks);

}  // namespace platform::Ticks
