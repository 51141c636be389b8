/*
 * Checks what the app delegate does on start, pause, resume and an end-of-turn save: it counts
 * play time, saves the profile, and schedules or cancels reminders. Time comes from a manual
 * clock, the profile goes to a memory disk, and reminders are read back from the log of native
 * calls. Most of this depends on the framework running, so tests call StartFramework first unless
 * they check the time before it.
 */
#include "game/root/AppDelegate.hpp"

#include "core/profile/Player.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/native/JavaCall.hpp"
#include "tests/framework/core/native/NativeServicesFixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::Ticks::PerMinute;
using platform::Ticks::PerSecond;

DateTime Utc(int year, int month, int day, int hour, int minute) {
    return DateTime::FromFields({year, month, day, hour, minute}, DateTimeKind::Utc);
}

// Gives the same level whatever is asked for, so a test sets the income rate and the limit
// directly.
class FixedBrokers : public IBrokersLevels {
public:
    BrokersLevel GetLevel(int) const override { return level; }
    BrokersLevel level;
};

// A delegate on its object with the framework's native stand-in, a manual UTC clock in a
// fixed zone (UTC, so local and UTC fields agree), and the profile saved to a memory disk.
class AppDelegateTest : public Ostra::testing::NativeServicesFixture {
protected:
    AppDelegateTest() {
        // The zone belongs to the whole process, so the old value is kept for the destructor; an
        // empty optional means the variable was not set and must be removed again.
        if (const char* tz = std::getenv("TZ")) {
            _savedTz = tz;
        }
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ here; setting the variable alone may leave the old
        // zone in use.
        tzset();
        AppDelegate::Reset();
        Player::SetClock(&clock);
        Player::SetRealPlayer(std::make_unique<Player>());
        // Storage has to point at the memory disk before the profile loads, or the load would look
        // elsewhere.
        StorageOld::Configure(fileSystem, DataDir);
        Player::RealPlayer().LoadFromFile();
        delegate = &platform::SceneObject::Create("RootCamera").AddComponent<AppDelegate>();
        // The brokers are lent by address and belong to the fixture, so they must outlive the
        // delegate's use of them.
        AppDelegate::SetNeighbours({.Brokers = &brokers});
    }
    ~AppDelegateTest() override {
        AppDelegate::Reset();
        Player::SetRealPlayer(nullptr);
        Player::SetClock(nullptr);
        if (_savedTz) {
            setenv("TZ", _savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // The scheduled reminders' times, by identifier, from the native calls made since the
    // last look.
    std::map<std::string, DateTime> Scheduled() {
        // Argument 0 is the identifier and argument 3 the time in Unix milliseconds. If an
        // identifier was scheduled twice since the last look, emplace keeps the first.
        std::map<std::string, DateTime> result;
        for (const platform::JavaCall& call : platform::JavaBridge::Instance().CallLog()) {
            if (call.method == "schedule") {
                result.emplace(call.arguments.at(0).AsString(),
                               DateTime::FromUnixMilliseconds(call.arguments.at(3).AsLong()));
            }
        }
        // Clearing the log keeps one pause's reminders from showing up in the next look.
        platform::JavaBridge::Instance().ClearCallLog();
        return result;
    }

    static std::string PlayerFile() { return StorageOld::GetFileName(std::string(Player::FILE_NAME), StorageOld::Postfix::None); }

    AppDelegate* delegate = nullptr;
    FixedBrokers brokers;

private:
    std::optional<std::string> _savedTz;
};

TEST_F(AppDelegateTest, TheQuestReminderFallsOnTodaysNoonBeforeFourAndTomorrowsFromFour) {
    StartFramework();
    clock.Set(Utc(2025, 12, 18, 3, 59).Ticks());
    delegate->ApplicationResignActive();
    EXPECT_EQ(Scheduled().at(AppDelegate::QuestReminderId), Utc(2025, 12, 18, 12, 0));

    // One minute later than the first case the hour is 4, and the reminder moves from noon on the
    // 18th to noon on the 19th.
    clock.Set(Utc(2025, 12, 18, 4, 0).Ticks());
    delegate->ApplicationResignActive();
    EXPECT_EQ(Scheduled().at(AppDelegate::QuestReminderId), Utc(2025, 12, 19, 12, 0));
}

TEST_F(AppDelegateTest, TheBrokersReminderFallsWhenTheBoardFills) {
    StartFramework();
    const DateTime now = Utc(2025, 12, 18, 10, 0);
    struct Case {
        const char* name;
        BrokersLevel level;
        int brokerIncome;
        std::int64_t lastUseAgo;  // ticks before now
        std::optional<DateTime> expected;
    };
    // The level gives income per second, then the limit. From empty, 1000 / 10 is 100 s, and 1000
    // / 3 is cut to 333 s. With 995 held, the last 5 take half a second, which is cut to 0, so
    // nothing is scheduled. Last used 200 s ago, the board was full 100 s ago. A rate of zero or
    // less never fills it.
    const Case cases[] = {
        {"fills in 100 s", {10, 1'000, 0}, 0, 0, now.AddTicks(100 * PerSecond)},
        {"whole seconds only", {3, 1'000, 0}, 0, 0, now.AddTicks(333 * PerSecond)},
        {"already full", {10, 1'000, 0}, 1'000, 0, std::nullopt},
        {"less than a second left", {10, 1'000, 0}, 995, 0, std::nullopt},
        {"full moment past", {10, 1'000, 0}, 0, 200 * PerSecond, std::nullopt},
        {"earns nothing", {0, 1'000, 0}, 0, 0, std::nullopt},
        {"earns less than nothing", {-5, 1'000, 0}, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        clock.Set(now.Ticks());
        brokers.level = c.level;
        Player& player = Player::RealPlayer();
        player.SetBrokerIncome(c.brokerIncome);
        player.SetBrokerLastUse(now.AddTicks(-c.lastUseAgo));
        delegate->ApplicationResignActive();
        // The same pause can also schedule the quest reminder, so the brokers' one is looked up by
        // identifier instead of expecting an empty map.
        const auto scheduled = Scheduled();
        const auto found = scheduled.find(AppDelegate::BrokersReminderId);
        if (c.expected) {
            ASSERT_NE(found, scheduled.end()) << c.name;
            EXPECT_EQ(found->second, *c.expected) << c.name;
        } else {
            EXPECT_EQ(found, scheduled.end()) << c.name;
        }
    }
}

TEST_F(AppDelegateTest, AnEndOfTurnSaveMovesTheStartOfTheStretchSoPlayTimeCountsOnce) {
    StartFramework();
    delegate->ApplicationInit();
    clock.Advance(4 * PerMinute);
    // Books the first 4 minutes and starts a new stretch; the pause then adds 6, making 10. With
    // the start left in place the pause would add all 10 again, giving 14.
    AppDelegate::SaveStates();
    clock.Advance(6 * PerMinute);
    delegate->ApplicationResignActive();
    EXPECT_EQ(Player::RealPlayer().InGameTicks(), 10 * PerMinute);
    EXPECT_TRUE(fileSystem.Exists(PlayerFile()));
}

TEST_F(AppDelegateTest, BeforeTheFoundationStartsPauseDoesNothingAndResumeRestartsTheStretch) {
    // StartFramework is left out on purpose: the ten minutes up to the pause are not booked, and
    // no file or native call may result.
    delegate->ApplicationInit();
    clock.Advance(10 * PerMinute);
    delegate->ApplicationResignActive();
    EXPECT_EQ(Player::RealPlayer().InGameTicks(), 0);
    EXPECT_FALSE(fileSystem.Exists(PlayerFile())) << "nothing saved";
    EXPECT_TRUE(TakeCalls().empty()) << "nothing scheduled";

    // Time in the background during the consent dialog is no play time.
    clock.Advance(30 * PerMinute);
    delegate->ApplicationBecomeActive();
    // The stretch now starts at the resume, 40 minutes after the start, so the half hour in the
    // background cannot be booked later.
    EXPECT_EQ(AppDelegate::SessionTicks, clock.UtcNowTicks());
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(AppDelegateTest, ResumeAfterTheStartCancelsTheReminders) {
    StartFramework();
    clock.Advance(PerMinute);
    delegate->ApplicationBecomeActive();
    EXPECT_EQ(AppDelegate::SessionTicks, clock.UtcNowTicks());
    const std::vector<std::string> calls = TakeCalls();
    // Exactly one native call is expected: resume cancels the reminders and schedules none.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("cancelAll"), std::string::npos);
}

}  // namespace
}  // namespace Alpha::test
