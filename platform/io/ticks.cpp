/*
 * Converts between tick counts, Unix milliseconds, calendar fields and local time. Calendar work
 * goes through a day number: the date formulas count days from 1970, and kEpochDays shifts them to
 * the tick origin in year 1. The local conversions look up the zone offset for an instant and
 * clamp the shifted count to the tick range.
 */
#include "platform/io/ticks.hpp"

#include "platform/io/errors.hpp"

#include <algorithm>
#include <ctime>

namespace platform::Ticks {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = UnixEpoch / PerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // The year is counted from March, so the leap day falls at its end and the month starts follow
    // one formula. January and February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Days since 1 March: March gives 0, April (153 * 1 + 2) / 5 = 31, January (153 * 10 + 2) / 5
    // = 306.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years or 146097 days, and 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01, so that date gives 0.
    return era * 146097 + dayOfEra - 719468;
}

constexpr bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table; FromFields checks it before asking for
    // the day limit.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Offset east of UTC, in ticks, in force at a UTC instant.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
    const std::int64_t unixSeconds = (utcTicks - UnixEpoch) / PerSecond;
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        // When the time cannot be converted, local time is taken to equal UTC.
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * PerSecond;
}

std::int64_t Clamp(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, MaxValue);
}

}  // namespace

std::int64_t FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t kMin = -UnixEpoch / PerMillisecond;
    // The division drops the fraction, so the limit is the last whole millisecond. Checking
    // against it before multiplying also rules out overflow.
    constexpr std::int64_t kMax = (MaxValue - UnixEpoch) / PerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax) {
        throw ArgumentOutOfRangeError("milliseconds");
    }
    return UnixEpoch + milliseconds * PerMillisecond;
}

std::int64_t ToUnixMilliseconds(std::int64_t ticks) {
    const std::int64_t sinceEpoch = ticks - UnixEpoch;
    std::int64_t milliseconds = sinceEpoch / PerMillisecond;
    // Division truncates toward zero: one tick before the epoch gives 0 with remainder -1, and is
    // corrected to -1. An exact -10000 ticks has no remainder and stays -1.
    if (sinceEpoch % PerMillisecond < 0) {
        --milliseconds;
    }
    return milliseconds;
}

CalendarFields ToFields(std::int64_t ticks) {
    // Expects a count of 0 or more; below that the remainder, and with it the time fields, would
    // be negative.
    const std::int64_t days = ticks / PerDay;
    std::int64_t rest = ticks % PerDay;

    // Inverse of DaysFromCivil.
    const std::int64_t z = days - kEpochDays + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters only on the final day
    // of an era: 146096 gives 145999 / 365 = 399, where 146000 would give year 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month index from March = 0. Tick 0 has day of year 306, so mp is 10, the month January and
    // the day 306 - 306 + 1 = 1.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);

    CalendarFields fields;
    fields.year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    fields.month = month;
    fields.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    fields.hour = static_cast<int>(rest / PerHour);
    rest %= PerHour;
    fields.minute = static_cast<int>(rest / PerMinute);
    rest %= PerMinute;
    fields.second = static_cast<int>(rest / PerSecond);
    rest %= PerSecond;
    // Ticks below a millisecond are dropped, so a round trip through the fields can lose up to
    // 9999 ticks.
    fields.millisecond = static_cast<int>(rest / PerMillisecond);
    // 0001-01-01 was a Monday.
    fields.dayOfWeek = static_cast<int>((days + 1) % 7);
    return fields;
}

std::int64_t FromFields(const CalendarFields& f) {
    if (f.year < 1 || f.year > 9999) {
        throw ArgumentOutOfRangeError("year");
    }
    if (f.month < 1 || f.month > 12) {
        throw ArgumentOutOfRangeError("month");
    }
    if (f.day < 1 || f.day > DaysInMonth(f.year, f.month)) {
        throw ArgumentOutOfRangeError("day");
    }
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59) {
        throw ArgumentOutOfRangeError("time");
    }
    if (f.millisecond < 0 || f.millisecond > 999) {
        throw ArgumentOutOfRangeError("millisecond");
    }
    const std::int64_t days = DaysFromCivil(f.year, f.month, f.day) + kEpochDays;
    return days * PerDay + f.hour * PerHour + f.minute * PerMinute + f.second * PerSecond +
           f.millisecond * PerMillisecond;
}

std::int64_t UtcToLocal(std::int64_t utcTicks) {
    return Clamp(utcTicks + LocalOffsetTicks(utcTicks));
}

std::int64_t LocalToUtc(std::int64_t localTicks) {
    // The offset is a function of the UTC instant; one correction step finds it for every
    // local time except those a daylight-saving change skips or repeats.
    const std::int64_t guess = Clamp(localTicks - LocalOffsetTicks(localTicks));
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30 read as UTC gives +2 and
    // the guess 23:30 of the day before; the offset there is +1, so the result is 00:30 UTC.
    return Clamp(localTicks - LocalOffsetTicks(guess));
}

}  // namespace platform::Ticks
