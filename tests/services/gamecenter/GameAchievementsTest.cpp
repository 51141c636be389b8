/*
 * Checks the game's achievements and its turns leaderboard as they work with the profile and the
 * GameCenter module. Start registers them from the profile's data tree and starts the module on a
 * fake platform that is signed out. Progress then enters through AchievementProgress, and the
 * tests compare the achievement objects with the values stored in the tree. Saved values that a
 * test needs have to be in the tree before Start, because registration reads them.
 */
#include "services/gamecenter/game/Achievement.hpp"

#include "GameCenterFixture.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "services/gamecenter/game/AchievementRegistry.hpp"
#include "services/gamecenter/game/Achievements.hpp"
#include "services/gamecenter/game/Leaderboard.hpp"
#include "services/gamecenter/game/game_achievements.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace gamecenter_test {
namespace {

using Alpha::AchievementProgress;
using Alpha::Achievements;

class GameAchievementsTest : public GameCenterFixture {
protected:
    // The scenario check is static, so one left set would stop progress in the tests that follow.
    ~GameAchievementsTest() override { AchievementProgress::SetScenarioCheck({}); }

    Alpha::DataTree& Tree() { return Alpha::Player::RealPlayer().DataRoot(); }

    // The start-up: registration from the profile, then the module started on a platform
    // whose synchronisations wait for a sign-in (so a requested one stays visible).
    void Start() {
        leaderboards = Alpha::RegisterGameAchievements();
        platform = &UsePlatform();
        platform->signedIn = false;
        // With automatic synchronisation off, a sync in progress can only come from a request that
        // a test caused.
        GameCenter::SetEnableAutosync(false);
        GameCenter::SetLeaderboards(leaderboards);
        GameCenter::StartModule();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(GameCenter::Started());
    }

    // Takes registered names only: an unknown one yields an empty optional, which must not be
    // dereferenced.
    Alpha::Achievement& Get(const char* name) {
        return dynamic_cast<Alpha::Achievement&>(*GameCenter::Achievements().At(*Achievements::GetAchievementId(name)));
    }

    std::shared_ptr<LeaderboardsCollection> leaderboards;
    FakeMobile* platform = nullptr;
};

TEST_F(GameAchievementsTest, TheFortyTwoAreRegisteredInTableOrderWithTheirTextKeysAndTheTurnsLeaderboard) {
    Start();
    const auto definitions = Alpha::GameAchievementDefinitions();
    ASSERT_EQ(GameCenter::Achievements().Count(), 42);
    // The set drops duplicates, so 42 entries at the end prove that no two achievements share an
    // identifier.
    std::set<std::string> identifiers;
    for (int i = 0; i < 42; ++i) {
        const auto& achievement = dynamic_cast<const Alpha::Achievement&>(*GameCenter::Achievements()[i]);
        const auto& definition = definitions[static_cast<std::size_t>(i)];
        EXPECT_EQ(achievement.Name(), definition.Name);
        EXPECT_EQ(achievement.Identifier, Achievements::GetAchievementId(definition.Name));
        EXPECT_EQ(achievement.MaxValue(), definition.Goal);
        identifiers.insert(achievement.Identifier);
    }
    EXPECT_EQ(identifiers.size(), 42u);
    const Alpha::Achievement& favorite = Get(Achievements::Favorite);
    EXPECT_EQ(favorite.Caption(), "Ach.Favorite.Title");
    EXPECT_EQ(favorite.Desctiption(), "Ach.Favorite.Description");
    EXPECT_TRUE(Get(Achievements::Monarch).OneSession());
    // Answer identifiers are signed, and the sign matters: -1160 is listed here and 1160 is not.
    EXPECT_EQ(Get(Achievements::Straight).AnswerIds(), (std::vector<std::int32_t>{1097, 1383, 1478, -1160}));
    EXPECT_FALSE(Achievements::GetAchievementId("Nobody").has_value());
    ASSERT_EQ(leaderboards->Count(), 1);
    EXPECT_EQ((*leaderboards)[0]->Identifier, Alpha::Leaderboards::Turns);
    // After the start nothing more can be made.
    EXPECT_THROW(Alpha::Achievement("Favorite", 1, false, {}), platform::InvalidOperationError);
}

TEST_F(GameAchievementsTest, ARestartReadsTheProfileAndScoresOnlyRise) {
    Tree().SetInt32("Achievement.Mediator", 7, true);
    Tree().SetInt64("Leaderboards.Moves", 40, true);
    Start();
    EXPECT_EQ(Get(Achievements::Mediator).Value(), 7);
    EXPECT_EQ((*leaderboards)[0]->Score(), 40);
    // A game closed after one turn.
    leaderboards->SetScore(Alpha::Leaderboards::Turns, 1);
    EXPECT_EQ(Tree().GetInt64("Leaderboards.Moves", 0), 40);
    leaderboards->SetScore(Alpha::Leaderboards::Turns, 41);
    EXPECT_EQ(Tree().GetInt64("Leaderboards.Moves", 0), 41);
    // Caught by hand because the name of the rejected parameter is checked as well as the error
    // type.
    try {
        Alpha::Leaderboard("", "id");
        FAIL() << "no error";
    } catch (const platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "keyName");
    }
}

TEST_F(GameAchievementsTest, IncreaseByCountsSessionsAndValuesInTheProfile) {
    Tree().SetInt32("Achievement.Monarch", 30, true);
    Tree().SetInt32("Achievement.OneSession.Monarch", 12, true);
    Start();
    // The steps build on each other. Monarch starts with session 12 and best 30: adding 5 gives
    // 17, below the best; adding 20 gives 37, which becomes the new best; taking 10 off leaves
    // session 27 and best 37.
    const struct {
        const char* name;
        int amount;
        std::int32_t session, value;
    } steps[] = {
        {Achievements::Monarch, 5, 17, 30},   // a session below the best leaves the value
        {Achievements::Monarch, 20, 37, 37},  // and raises it once above
        {Achievements::Monarch, -10, 27, 37}, // a negative amount lowers only the session
        {Achievements::Mediator, 3, 0, 3},    // a lasting one counts its value
        {"Nobody", 3, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.amount));
        AchievementProgress::IncreaseBy(s.name, s.amount);
        // For the unknown name the check is just that IncreaseBy returns quietly; Get can't be
        // called with it.
        if (!Achievements::GetAchievementId(s.name)) {
            continue;
        }
        EXPECT_EQ(Tree().GetInt32(std::string("Achievement.OneSession.") + s.name, 0), s.session);
        EXPECT_EQ(Tree().GetInt32(std::string("Achievement.") + s.name, 0), s.value);
        EXPECT_EQ(Get(s.name).Value(), s.value);
    }

    AchievementProgress::SetScenarioCheck([] { return true; });
    AchievementProgress::IncreaseBy(Achievements::Monarch, 100);
    EXPECT_EQ(Get(Achievements::Monarch).SessionValue(), 27) << "a scenario counts for nothing";
    AchievementProgress::SetScenarioCheck({});

    AchievementProgress::ResetSessionAchievements();
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Tree().GetInt32("Achievement.OneSession.Monarch", -1), 0);
    EXPECT_EQ(Get(Achievements::Monarch).Value(), 37) << "the best stays";
}

TEST_F(GameAchievementsTest, HugeAmountsSaturateInsteadOfWrapping) {
    Start();
    const int most = std::numeric_limits<std::int32_t>::max();
    // The second round would take a 32-bit sum past its maximum. The session count stays at that
    // maximum instead, and the value stops at a lower limit of its own, 10000000 for RichMan and
    // 100000000 for Fabulously.
    for (int i = 0; i < 2; ++i) {
        AchievementProgress::IncreaseBy(Achievements::RichMan, most);
        AchievementProgress::IncreaseBy(Achievements::Fabulously, most);
    }
    EXPECT_EQ(Get(Achievements::RichMan).SessionValue(), most);
    EXPECT_EQ(Get(Achievements::RichMan).Value(), 10000000);
    EXPECT_EQ(Get(Achievements::Fabulously).Value(), 100000000);
}

TEST_F(GameAchievementsTest, ALocalCompletionRequestsASynchronizationAndARemoteOneDoesNot) {
    Start();
    std::vector<DataSource> sources;
    GameCenter::AchievementChanged().Add([&](GcAchievement&, DataSource source) { sources.push_back(source); });
    // The remote score raises AchievementChanged like a local one, but must not ask for a
    // synchronisation.
    Get(Achievements::Tyrant).SetScore(DataSource::Remote, 1000, true);
    EXPECT_FALSE(GameCenter::SyncInProgress());
    // One step completes Adored locally, and that does request a synchronisation, which stays
    // pending because nobody is signed in.
    AchievementProgress::IncreaseBy(Achievements::Adored, 1);
    EXPECT_TRUE(GameCenter::SyncInProgress());
    EXPECT_EQ(sources, (std::vector<DataSource>{DataSource::Remote, DataSource::Local}));
    EXPECT_EQ(Tree().GetInt32("Achievement.Tyrant", 0), 1) << "a remote value is kept too";
}

TEST_F(GameAchievementsTest, PetitionAnswersAdvanceEveryAchievementThatListsThem) {
    Start();
    // 1097 and -1160 are both on the list of Straight and bring it to 2; 1160 leaves it there.
    // Just one of the three answers counts for GoodBadCop.
    AchievementProgress::IncreaseByAnswer(1097);
    AchievementProgress::IncreaseByAnswer(-1160);
    AchievementProgress::IncreaseByAnswer(1160);
    EXPECT_EQ(Get(Achievements::Straight).Value(), 2);
    EXPECT_EQ(Get(Achievements::GoodBadCop).Value(), 1);
    AchievementProgress::SetScenarioCheck([] { return true; });
    // This answer counted before, so only the scenario check can be what keeps the value at 2.
    AchievementProgress::IncreaseByAnswer(1097);
    EXPECT_EQ(Get(Achievements::Straight).Value(), 2) << "not in a scenario";
}

}  // namespace
}  // namespace gamecenter_test
