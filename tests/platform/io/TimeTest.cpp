/*
 * Checks calendar arithmetic on tick counts, the DateTime type built on it and the clocks that
 * feed it. Ticks run from the start of year 1, with 10,000 to the millisecond. Local times depend
 * on the process's TZ variable, so tests that need a zone set it for their own scope and restore
 * it afterwards.
 */
#include "platform/io/DateTime.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/SystemClock.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/ticks.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace Ticks = platform::Ticks;
using platform::DateTime;
using platform::DateTimeKind;

namespace {

// Unnamed parts default to midnight. The weekday is not set, so a test that needs it lists the
// expected value separately.
Ticks::CalendarFields Fields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int millisecond = 0) {
    Ticks::CalendarFields f;
    f.year = year;
    f.month = month;
    f.day = day;
    f.hour = hour;
    f.minute = minute;
    f.second = second;
    f.millisecond = millisecond;
    return f;
}

// Sets the process's time zone for one test and puts the previous one back.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv runs, since that call may invalidate the
    // pointer from getenv. tzset then makes the C library read the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            _previous = previous;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was unset before must be removed again and not set to some text, which
        // is why the saved value is optional.
        if (_previous) {
            ::setenv("TZ", _previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> _previous;
};

}  // namespace

TEST(TicksTest, KnownDates) {
    struct Case {
        Ticks::CalendarFields fields;
        std::int64_t ticks;
        int dayOfWeek;
    };
    // Weekdays count from Sunday as 0, so Thursday, 1 January 1970, is 4. Fields go no finer than
    // a millisecond, so the last row names the first of the final 10,000 ticks, which is MaxValue
    // - 9999.
    const Case cases[] = {
        {Fields(1, 1, 1), 0, 1},
        {Fields(1970, 1, 1), 621355968000000000, 4},
        {Fields(2000, 2, 29, 12, 30, 15, 250), 630874242152500000, 2},
        {Fields(2024, 12, 31, 23, 59, 59, 999), 638712863999990000, 2},
        {Fields(9999, 12, 31, 23, 59, 59, 999), Ticks::MaxValue - 9999, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ticks::FromFields(c.fields), c.ticks) << c.fields.year;
        const auto back = Ticks::ToFields(c.ticks);
        EXPECT_EQ(Ticks::FromFields(back), c.ticks);
        EXPECT_EQ(back.dayOfWeek, c.dayOfWeek) << c.fields.year;
    }
}

TEST(TicksTest, FieldsRoundTripAcrossTheCalendar) {
    // Every day start from 1600 to 2400 crosses leap and century rules.
    for (std::int64_t t = Ticks::FromFields(Fields(1600, 1, 1)); t < Ticks::FromFields(Fields(2400, 12, 31));
         t += Ticks::PerDay + 7 * Ticks::PerHour) {
        ASSERT_EQ(Ticks::FromFields(Ticks::ToFields(t)), t - t % Ticks::PerMillisecond);
    }
}

TEST(TicksTest, InvalidFieldsAreRejected) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 has one and is
    // accepted below. Hour 24, second 60 and millisecond 1000 are each one past their limit.
    const Ticks::CalendarFields bad[] = {
        Fields(0, 1, 1),        Fields(10000, 1, 1),          Fields(2023, 2, 29),
        Fields(1900, 2, 29),    Fields(2024, 13, 1),          Fields(2024, 4, 31),
        Fields(2024, 1, 1, 24), Fields(2024, 1, 1, 0, 0, 60), Fields(2024, 1, 1, 0, 0, 0, 1000),
    };
    for (const auto& f : bad) {
        EXPECT_THROW(Ticks::FromFields(f), platform::ArgumentOutOfRangeError) << f.year << "-" << f.month;
    }
    EXPECT_NO_THROW(Ticks::FromFields(Fields(2000, 2, 29)));
}

TEST(TicksTest, UnixMilliseconds) {
    EXPECT_EQ(Ticks::FromUnixMilliseconds(0), Ticks::UnixEpoch);
    EXPECT_EQ(Ticks::FromUnixMilliseconds(1'700'000'000'123), Ticks::UnixEpoch + 17'000'000'001'230'000);
    // The extra 9,999 ticks are less than a millisecond and are dropped.
    EXPECT_EQ(Ticks::ToUnixMilliseconds(Ticks::UnixEpoch + 17'000'000'001'239'999), 1'700'000'000'123);
    // Before the epoch the count rounds down, not toward zero.
    EXPECT_EQ(Ticks::ToUnixMilliseconds(Ticks::UnixEpoch - 1), -1);
    // This count is the start of year 1, tick 0, so one millisecond earlier is out of range.
    EXPECT_EQ(Ticks::FromUnixMilliseconds(-62'135'596'800'000), 0);
    EXPECT_EQ(Ticks::ToUnixMilliseconds(0), -62'135'596'800'000);
    EXPECT_THROW(Ticks::FromUnixMilliseconds(-62'135'596'800'001), platform::ArgumentOutOfRangeError);
    // Multiplying this count by 10,000 would overflow, so the range must be checked first.
    EXPECT_THROW(Ticks::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::max()),
                 platform::ArgumentOutOfRangeError);
}

TEST(DateTimeTest, LocalAndUtcKindsConvertThroughTheZone) {
    ScopedTimeZone zone("XST-3");  // three hours east of UTC, no daylight saving
    const DateTime utc = DateTime::FromFields(Fields(2024, 3, 10, 22, 15), DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // 22:15 UTC becomes 01:15 on the 11th, so the conversion also has to carry into the next day.
    EXPECT_EQ(local.Ticks() - utc.Ticks(), 3 * Ticks::PerHour);
    EXPECT_EQ(local.Fields().day, 11);
    EXPECT_EQ(local.Fields().hour, 1);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUnixMilliseconds(), utc.ToUnixMilliseconds());
    // Equality includes the kind: the same tick count marked as UTC is a different value.
    EXPECT_NE(local, DateTime(local.Ticks(), DateTimeKind::Utc));
    EXPECT_EQ(local.Date().AddDays(1).Fields().day, 12);
}

TEST(DateTimeTest, DaylightSavingShiftsTheOffset) {
    // Five hours behind UTC in winter and four from the second Sunday in March to the first in
    // November, so local noon is 17:00 UTC in January and 16:00 in July.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    const DateTime winter = DateTime::FromFields(Fields(2024, 1, 15, 12), DateTimeKind::Local);
    const DateTime summer = DateTime::FromFields(Fields(2024, 7, 15, 12), DateTimeKind::Local);
    EXPECT_EQ(winter.ToUniversalTime().Fields().hour, 17);
    EXPECT_EQ(summer.ToUniversalTime().Fields().hour, 16);
    EXPECT_EQ(summer.ToUniversalTime().ToLocalTime(), summer);
}

TEST(DateTimeTest, RangeIsChecked) {
    EXPECT_THROW(DateTime(-1, DateTimeKind::Utc), platform::ArgumentOutOfRangeError);
    const DateTime last(Ticks::MaxValue, DateTimeKind::Utc);
    EXPECT_THROW(last.AddTicks(1), platform::ArgumentOutOfRangeError);
    // About 2.1e9 days come to some 1.9e21 ticks, beyond 64 bits, so the product must not be
    // allowed to wrap into the valid range.
    EXPECT_THROW(last.AddDays(std::numeric_limits<int>::max()), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(0, DateTimeKind::Utc).AddTicks(std::numeric_limits<std::int64_t>::min()),
                 platform::ArgumentOutOfRangeError);
    // Both ends are inclusive: going back by the full range lands on tick 0.
    EXPECT_EQ(last.AddTicks(-Ticks::MaxValue).Ticks(), 0);
}

TEST(ClockTest, ManualClockIsSetAndAdvanced) {
    // A new manual clock starts in 2020 and, once read, stands still until it is advanced or set,
    // so the comparisons can be exact.
    platform::ManualClock clock;
    const DateTime start = DateTime::UtcNow(clock);
    EXPECT_EQ(start.Fields().year, 2020);
    clock.Advance(Ticks::PerDay);
    EXPECT_EQ(DateTime::UtcNow(clock), start.AddDays(1));
    clock.Set(Ticks::UnixEpoch);
    EXPECT_EQ(DateTime::UtcNow(clock).ToUnixMilliseconds(), 0);
}

TEST(ClockTest, SystemClockIsInThePresentEra) {
    const auto year = DateTime::UtcNow(platform::SystemClock()).Fields().year;
    // The wide bounds catch a wrong epoch or unit without tying the test to a particular year.
    EXPECT_GE(year, 2024);
    EXPECT_LT(year, 2200);
}
