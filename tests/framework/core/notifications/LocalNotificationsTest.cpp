#include "framework/core/notifications/LocalNotifications.hpp"
#include "framework/core/notifications/LocalNotifications_Android.hpp"
#include "framework/core/notifications/LocalNotifications_Dummy.hpp"
#include "platform/io/Log.hpp"
#include "tests/framework/core/native/NativeServicesFixture.hpp"

#include <gtest/gtest.h>

namespace Ostra::testing {
namespace {

constexpr const char* PastWarning =
    "Failed to schedule notification because specified date is less than or equal to DateTime.Now";

class LocalNotificationsTest : public NativeServicesFixture {
protected:
    LocalNotificationsTest() {
        profile->ProductName = "Regime";
        // The clock equals Now exactly, so a single tick decides between past and future.
        clock.Set(Now().Ticks());
    }

    // 2025-12-18 12:00:00.000 UTC.
    static platform::DateTime Now() { return platform::DateTime::FromUnixMilliseconds(1'766'059'200'000); }
};

TEST_F(LocalNotificationsTest, DatesNotAfterNowWarnAndCallNothingEvenBeforeTheStart) {
    // One second early, exactly now, and now written as local time. The last must be compared as
    // an instant, not by its local clock reading.
    for (const platform::DateTime& date : {Now().AddTicks(-platform::Ticks::PerSecond), Now(), Now().ToLocalTime()}) {
        platform::LogCapture log;
        EXPECT_NO_THROW(LocalNotifications::Schedule("quest", "Come back", date));
        EXPECT_NO_THROW(LocalNotifications::Schedule(LocalNotification("quest", "T", "Come back"), date));
        // One warning from each of the two overloads. The capture is new in each pass, so the
        // count does not add up over the dates.
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, PastWarning));
    }
    EXPECT_TRUE(TakeCalls().empty());
    // A future date does reach the start guard.
    EXPECT_THROW(LocalNotifications::Schedule("quest", "Come back", Now().AddTicks(1)), platform::InvalidOperationError);
}

TEST_F(LocalNotificationsTest, TheTimeIsSentInWholeSecondsOfUtc) {
    // The extra 750 milliseconds must vanish: rounding to the nearest second would give 12:00:01.
    const platform::DateTime withMilliseconds = Now().AddTicks(750 * platform::Ticks::PerMillisecond);
    EXPECT_EQ(LocalNotifications_Android::ScheduleMilliseconds(withMilliseconds), 1'766'059'200'000);
    // A local date is the same instant.
    EXPECT_EQ(LocalNotifications_Android::ScheduleMilliseconds(withMilliseconds.ToLocalTime()), 1'766'059'200'000);
    // One tick short of an hour is cut to 3599 seconds: 1766059200000 + 3599000 = 1766062799000.
    EXPECT_EQ(LocalNotifications_Android::ScheduleMilliseconds(Now().AddTicks(platform::Ticks::PerHour - 1)),
              1'766'062'799'000);

    StartFramework();
    LocalNotifications::Schedule("quest", "Come back", withMilliseconds);
    const std::vector<platform::JavaCall> log = platform::JavaBridge::Instance().CallLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].arguments.at(1).AsString(), "Regime") << "the title is the product name";
    // The logged time has no millisecond part, so the conversion is also used on the path through
    // the front.
    EXPECT_EQ(log[0].arguments.at(3).AsLong() % 1000, 0);
}

TEST_F(LocalNotificationsTest, TheDesktopLibraryKeepsOnePendingNotificationPerIdentifier) {
    StartFramework();
    platform::LogCapture log;
    LocalNotifications::Schedule("quest", "Come back", Now().AddTicks(platform::Ticks::PerHour));
    // The same identifier replaces the pending entry, so three schedules leave a count of two.
    LocalNotifications::Schedule("quest", "Come back sooner", Now().AddTicks(platform::Ticks::PerMinute));
    LocalNotifications::Schedule("brokersboard", "Brokers are full", Now().AddTicks(platform::Ticks::PerDay));
    EXPECT_EQ(LocalNotifications::Count(), 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "'quest' scheduled for 2025-12-18 12:01:00 UTC: Regime - Come back sooner"));
    LocalNotifications::Cancel("quest");
    EXPECT_EQ(LocalNotifications::Count(), 1);
    LocalNotifications::CancelAll();
    EXPECT_EQ(LocalNotifications::Count(), 0);
}

TEST_F(LocalNotificationsTest, RecordsTakeTheProductNameWhenMadeAndTheDummySchedulesNothing) {
    const LocalNotification plain("a");
    // Changing the name after the first record was made shows that a record copies it at
    // construction and is not updated later.
    profile->ProductName = "Renamed";
    const LocalNotification withText("b", "Body");
    EXPECT_EQ(plain.Title, "Regime");
    EXPECT_EQ(plain.Text, "");
    EXPECT_EQ(withText.Title, "Renamed");
    EXPECT_EQ(withText.Identifier(), "b");

    // The dummy is called directly, so neither the date check nor the start guard is involved. It
    // reports permissions as granted although it is unsupported.
    LocalNotifications_Dummy dummy;
    dummy.ScheduleImpl(plain, Now());
    EXPECT_FALSE(dummy.SupportedImpl());
    EXPECT_TRUE(dummy.HasPermissionsImpl());
    EXPECT_EQ(dummy.CountImpl(), 0);
    EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace Ostra::testing
