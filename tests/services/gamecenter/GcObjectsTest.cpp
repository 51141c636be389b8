/*
 * Checks the achievement and leaderboard objects and their collections, mostly without a running
 * module. An achievement keeps a value in its own range beside a score from 0 to 1000, and the
 * first tests pin how the two convert and round. The merge tests then show how local, initial and
 * remote changes combine: the local side only rises, while the last remote score is kept
 * separately, with -1 for unknown. The last two tests need the module fixture, because popups go
 * through the platform instance and the refusal of initial values depends on whether the module
 * has started.
 */
#include "services/gamecenter/GcAchievement.hpp"
#include "services/gamecenter/GcLeaderboard.hpp"

#include "GameCenterFixture.hpp"
#include "services/gamecenter/AchievementsCollection.hpp"
#include "services/gamecenter/GameCenter_Dummy.hpp"
#include "services/gamecenter/LeaderboardsCollection.hpp"

#include <gtest/gtest.h>

namespace gamecenter_test {
namespace {

// Counts the value hook and the popup hook's calls.
class CountingAchievement : public GcAchievement {
public:
    using GcAchievement::GcAchievement;
    int valueChanges = 0;
    // Replaces the base hook without calling it, and counts calls from any source.
    void OnValueChanged(DataSource, std::int32_t) override { ++valueChanges; }
};

// Based on the dummy so that only the popup hook differs. The count shows how often an achievement
// reached the platform instance in use.
class PopupPlatform : public GameCenter_Dummy {
public:
    int popups = 0;
    void OnShowAchievementPopup(GcAchievement&) override { ++popups; }
};

// The conversions depend on the range alone, so the identifier is arbitrary and no initial value
// is given.
GcAchievement Range(std::int32_t minValue, std::int32_t maxValue) {
    return GcAchievement("a", minValue, maxValue, std::nullopt);
}

TEST(GcAchievementConversions, FollowTheTable) {
    // The value's share of the range is scaled to 1000 and the fraction dropped: 2 of 3 gives 666,
    // and 1 of 10000000 gives 0. The minimum is subtracted first, so 10 in 5..15 gives 500. Values
    // outside the range clamp to 0 or 1000.
    const struct {
        std::int32_t minValue, maxValue, value, score;
    } valueToScore[] = {
        {0, 10, 10, 1000}, {0, 10, 9, 900},        {0, 10, 0, 0},  {0, 10000000, 1, 0},
        {0, 3, 2, 666},    {0, 3, 3, 1000},        {5, 15, 10, 500}, {0, 10, -4, 0},
        {0, 10, 12, 1000},
    };
    for (const auto& c : valueToScore) {
        SCOPED_TRACE(std::to_string(c.minValue) + ".." + std::to_string(c.maxValue) + " v" + std::to_string(c.value));
        EXPECT_EQ(Range(c.minValue, c.maxValue).ValueToScore(c.value), c.score);
    }
    // This direction rounds up: 500 in 0..3 is 1.5 and becomes 2, and a score of 1 in 10..20
    // already gives 11. Since the other direction rounds down, rounding up here lets a value
    // survive the round trip: 2 becomes 666, which is 1.998 and reads as 2 again.
    const struct {
        std::int32_t minValue, maxValue, score, value;
    } scoreToValue[] = {{0, 3, 500, 2}, {0, 3, 0, 0}, {0, 3, -1, 0}, {0, 3, 1000, 3}, {0, 3, 999, 3}, {10, 20, 1, 11}};
    for (const auto& c : scoreToValue) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(Range(c.minValue, c.maxValue).ScoreToValue(c.score), c.value);
    }
    const GcAchievement tenths = Range(0, 10);
    // Progress rounds down, unlike a score: 0.55 of 10 is 5.5 and gives 5. Progress outside 0..1
    // clamps to the ends of the range.
    EXPECT_EQ(tenths.ProgressToValue(0.55f), 5);
    EXPECT_EQ(tenths.ProgressToValue(-1.0f), 0);
    EXPECT_EQ(tenths.ProgressToValue(1.5f), 10);
    EXPECT_FLOAT_EQ(tenths.ValueToProgress(4), 0.4f);
    EXPECT_EQ(GcAchievement::ProgressToScore(0.2345f), 234);
    EXPECT_EQ(GcAchievement::ProgressToScore(1.0f), 1000);
    EXPECT_FLOAT_EQ(GcAchievement::ScoreToProgress(250), 0.25f);
    // -1 marks an unknown score and must not turn into negative progress.
    EXPECT_FLOAT_EQ(GcAchievement::ScoreToProgress(-1), 0.0f);
    EXPECT_FLOAT_EQ(GcAchievement::ScoreToProgress(1000), 1.0f);
    // The unknown remote score reads as no progress.
    EXPECT_EQ(tenths.RemoteValue(), 0);
    EXPECT_FLOAT_EQ(tenths.RemoteProgress(), 0.0f);
}

TEST(GcAchievementMerges, LocalChangesOnlyRiseAndClamp) {
    CountingAchievement achievement("a", 0, 10, std::nullopt);
    achievement.SetValue(7);
    EXPECT_EQ(achievement.Score(), 700);
    // A lower value is ignored without an error, and the hook is not called for it.
    achievement.SetValue(5);
    EXPECT_EQ(achievement.Value(), 7);
    EXPECT_EQ(achievement.valueChanges, 1);
    // 25 is clamped to 10 and counts as the second change. Setting 10 again is no rise, so the
    // counter stays at 2.
    achievement.SetValue(25);
    achievement.SetValue(10);
    EXPECT_EQ(achievement.Value(), 10);
    EXPECT_TRUE(achievement.Gained());
    EXPECT_EQ(achievement.valueChanges, 2) << "the maximum twice raises the hooks once";
    // The service has reported nothing yet, so the remote score cannot match the local 1000.
    EXPECT_FALSE(achievement.Synchronized());
}

// The remote score is not always the reported number. A report of 500 in 0..3 becomes value 2, and
// both scores are then 666, so the object counts as synchronized. When the local side is ahead, a
// report changes the remote score alone: local 800 stays beside remote 300, and the object still
// has something to submit.
TEST(GcAchievementMerges, RemoteReportsSetTheRemoteScoreAndRaiseOnlyWhatIsBehind) {
    const struct {
        const char* name;
        std::int32_t maxValue, localValue, report;
        std::int32_t value, score, remote;
        bool synchronized;
    } cases[] = {
        {"behind the service", 3, 0, 500, 2, 666, 666, true},
        {"ahead of the service", 10, 8, 300, 8, 800, 300, false},
        {"equal", 10, 5, 500, 5, 500, 500, true},
        {"completion", 20, 3, 1000, 20, 1000, 1000, true},
        {"out of range", 10, 0, 4000, 10, 1000, 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GcAchievement achievement("a", 0, c.maxValue, std::nullopt);
        // Sets up the local side before the report arrives. A report of 4000 in the last row is
        // clamped to 1000 and completes the achievement.
        achievement.SetValue(DataSource::Init, c.localValue, true);
        achievement.SetScore(DataSource::Remote, c.report, true);
        EXPECT_EQ(achievement.Value(), c.value);
        EXPECT_EQ(achievement.Score(), c.score);
        EXPECT_EQ(achievement.RemoteScore(), c.remote);
        EXPECT_EQ(achievement.Synchronized(), c.synchronized);
    }
}

TEST(GcAchievementMerges, ResetGoesBackToTheStartAndUnknown) {
    CountingAchievement achievement("a", 2, 10, std::nullopt);
    // Completes the achievement first, so the reset has to lower the value, which ordinary changes
    // cannot do.
    achievement.SetScore(DataSource::Remote, 1000, true);
    achievement.Reset();
    EXPECT_EQ(achievement.Value(), 2);
    EXPECT_EQ(achievement.Score(), 0);
    // The remote score goes back to unknown, not to 0, which would be a score the service had
    // reported.
    EXPECT_EQ(achievement.RemoteScore(), -1);
    EXPECT_EQ(achievement.ToString(), "Achievement id=a value=2 score=0 remoteScore=-1 progress=0");
    EXPECT_EQ(achievement.ProgressStatIdentifier(), "a_PROGRESS");
}

// A leaderboard has no range, so scores are not clamped, but the local score still only rises. A
// remote 7 below the local 10 is recorded as remote and leaves the two apart.
TEST(GcLeaderboardMerges, ScoresRiseWithoutClampingAndRemoteIsKeptApart) {
    GcLeaderboard leaderboard("turns", 10);
    leaderboard.SetScore(7);
    EXPECT_EQ(leaderboard.Score(), 10);
    leaderboard.SetScore(DataSource::Remote, 7);
    EXPECT_EQ(leaderboard.Score(), 10);
    EXPECT_EQ(leaderboard.RemoteScore(), 7);
    EXPECT_FALSE(leaderboard.Synchronized());
    // Too large for 32 bits, and above the local 10, so it lifts both scores and brings them
    // level.
    leaderboard.SetScore(DataSource::Remote, 5000000000);
    EXPECT_EQ(leaderboard.Score(), 5000000000);
    EXPECT_TRUE(leaderboard.Synchronized());
    EXPECT_EQ(leaderboard.ToString(), "Leaderboard id=turns score=5000000000 remoteScore=5000000000");
}

TEST(GameCenterObjectsCollection, AddFindAndRemoveFollowInsertionOrder) {
    AchievementsCollection collection;
    for (const char* identifier : {"game.Level", "Level", "other.Speed"}) {
        collection.Add(std::make_shared<GcAchievement>(identifier, 0, 10, std::nullopt));
    }
    // Only the part after the last dot is compared. "game.Level" and "Level" both match, and the
    // one added first wins even though the other is the shorter name.
    EXPECT_EQ(collection.FindBySuffix("x.y.Level")->Identifier, "game.Level");
    EXPECT_EQ(collection.FindBySuffix("Speed")->Identifier, "other.Speed");
    // An empty last part matches nothing, whether the whole text is empty or ends with a dot.
    EXPECT_EQ(collection.FindBySuffix(""), nullptr);
    EXPECT_EQ(collection.FindBySuffix("x."), nullptr);
    EXPECT_EQ(collection.IndexOf("Level"), 1);
    // The cast selects the overload that takes an achievement pointer.
    EXPECT_EQ(collection.IndexOf(static_cast<const GcAchievement*>(nullptr)), -1);
    // The result follows the order of the request, not of insertion, and unknown identifiers are
    // left out without an error.
    const auto found = collection.Find(std::vector<std::string>{"other.Speed", "missing", "Level"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->Identifier, "other.Speed");
    EXPECT_THROW(collection.At("missing"), platform::KeyNotFoundError);

    try {
        collection.Add(std::make_shared<GcAchievement>("Level", 0, 1, std::nullopt));
        FAIL() << "no error";
    } catch (const platform::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Failed to add item 'Level'. It's already exists in the collection.");
    }
    EXPECT_THROW(collection.Add(nullptr), platform::NullReferenceError);

    EXPECT_TRUE(collection.Remove("Level"));
    EXPECT_FALSE(collection.Remove("Level"));
    // "Level" is already gone, so index 0 is "game.Level" and only "other.Speed" remains.
    collection.RemoveAt(0);
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_EQ(collection[0]->Identifier, "other.Speed");
    EXPECT_TRUE(collection.IncValue("other.Speed", 4));
    EXPECT_FALSE(collection.IncValue("missing", 4));
    // The value is 4 at this point. A quarter of 10 adds 2.5, and the half is dropped, giving 6.
    EXPECT_TRUE(collection.IncProgress("other.Speed", 0.25f));
    EXPECT_EQ(collection[0]->Value(), 6);

    collection.ReadOnly = true;
    try {
        collection.Add(std::make_shared<GcAchievement>("new", 0, 1, std::nullopt));
        FAIL() << "no error";
    } catch (const platform::NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "Failed to add item. Collection is read-only.");
    }
    // The item exists and index 0 is valid, so these errors come from the read-only flag alone.
    EXPECT_THROW(collection.Remove("other.Speed"), platform::NotSupportedError);
    EXPECT_THROW(collection.RemoveAt(0), platform::NotSupportedError);
    EXPECT_THROW(collection.Clear(), platform::NotSupportedError);

    LeaderboardsCollection leaderboards;
    leaderboards.Add(std::make_shared<GcLeaderboard>("turns"));
    EXPECT_TRUE(leaderboards.SetScore("turns", 12));
    EXPECT_FALSE(leaderboards.SetScore("moves", 12));
    EXPECT_EQ(leaderboards.At("turns")->Score(), 12);
}

// Gives the object tests a running foundation, which UsePlatform needs in order to create the
// platform instance.
class GcObjectsOnTheModuleTest : public GameCenterFixture {};

// The module is never started here; having the platform instance set is enough for the popup hook.
TEST_F(GcObjectsOnTheModuleTest, ALocalChangeAcrossAMilestoneCallsThePopupHook) {
    PopupPlatform& platform = UsePlatform<PopupPlatform>();
    GcAchievement achievement("a", 0, 20, std::nullopt);
    achievement.ProgressionMilestone = 5;
    // Setting 4 as an initial value keeps it from counting as a local change. The step to 6 then
    // passes 5, while 6 to 9 stops short of 10.
    achievement.SetValue(DataSource::Init, 4, true);
    achievement.SetValue(6);
    EXPECT_EQ(platform.popups, 1);
    achievement.SetValue(9);
    EXPECT_EQ(platform.popups, 1);
    // This jump to 20 passes further milestones, but its source is the service.
    achievement.SetScore(DataSource::Remote, 1000, true);
    EXPECT_EQ(platform.popups, 1) << "only local changes";
}

TEST_F(GcObjectsOnTheModuleTest, InitialValuesAreRefusedOnceTheModuleHasStarted) {
    UsePlatform();
    StartModule();
    try {
        // The fourth argument is the initial value. It is the constructor itself that throws.
        GcAchievement("a", 0, 10, 3, std::nullopt);
        FAIL() << "no error";
    } catch (const platform::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "It's not permitted to call this method after SDK has been started");
    }
    EXPECT_THROW(GcLeaderboard("b", 3), platform::InvalidOperationError);
}

}  // namespace
}  // namespace gamecenter_test
