// The result screen's use of the services at the end of a game: the player logs in, sees a
// table of at most four with themselves ranked in, submits their longest rule, and the game
// reports its summary to analytics.
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/GameSessionCache.hpp"
#include "core/storage/StorageOld.hpp"
#include "core/world/Faction.hpp"
#include "platform/sdk/game_analytics_asset.hpp"
#include "services/analytics/AnalyticsHelper.hpp"
#include "services/analytics/GameAnalyticsPlugin.hpp"
#include "services/social/FBHelper.hpp"
#include "tests/platform/sdk/analytics_file.hpp"
#include "tests/services/social/SocialFixture.hpp"

namespace Social::Testing {
namespace {

// Adds the game's own singletons to the social fixture: analytics, storage, the player profile,
// events and the session cache. They are global, so the constructor sets them afresh and the
// destructor clears them for the next test.
class ResultScreenFlowTest : public SocialFixture {
protected:
    ResultScreenFlowTest() {
        platform::sdk::RegisterGameAnalyticsAsset(engine->Resources());
        Alpha::GameAnalyticsPlugin::StartService();
        Alpha::StorageOld::Configure(files, "data");
        Alpha::Player::SetRealPlayer(std::make_unique<Alpha::Player>());
        Alpha::Events::ResetInstance();
        Alpha::GameSessionCache::ResetInstance();
    }
    // Runs before the base destructor, so the session, cache, events and player are let go while
    // the engine and the memory files still exist.
    ~ResultScreenFlowTest() override {
        Alpha::GameSession::SetCurrent(nullptr);
        Alpha::GameSessionCache::ResetInstance();
        Alpha::Events::ResetInstance();
        Alpha::Player::SetRealPlayer(nullptr);
    }
};

TEST_F(ResultScreenFlowTest, LoginTableSubmissionAndTheGamesEvents) {
    // Five friends are one more than the table has rows, so the cap is at work even before the
    // player is ranked in.
    Sdk().Friends = {{"1", "Ana", 50}, {"2", "Ben", 40}, {"3", "Cid", 30}, {"4", "Dan", 20}, {"5", "Eve", 10}};
    FBHelper::ReadPermissions = {"public_profile", "user_friends"};
    ASSERT_TRUE(LoginAndWait().Succeeded());
    ASSERT_TRUE(LoadLeadersAndWait().Succeeded());

    // A game of 6 turns with two answers and a consul use.
    Alpha::GameSession::SetCurrent(std::make_unique<Alpha::GameSession>());
    Alpha::GameSession::Current()->SetTurns(6);
    Alpha::Player::RealPlayer().SetLongestRule(35);
    const Alpha::Faction people(2, "People");
    Alpha::AnalyticsHelper& analytics = Alpha::AnalyticsHelper::Instance();
    analytics.LogQuestionEvent(&people, true);
    analytics.LogQuestionEvent(&people, false);
    analytics.LogConsulDialogEvent(true);

    // The result screen raises the record's score to the longest rule and submits it.
    const int longestRule = Alpha::Player::RealPlayer().LongestRule();
    ASSERT_NE(FBHelper::User(), nullptr);
    // Mirrors the screen's rule that a score is raised but not lowered. If the record already held
    // 35 or more, nothing would be submitted.
    if (longestRule > FBHelper::User()->Score) {
        FBHelper::User()->Score = longestRule;
        bool submitted = false;
        // The flag takes the outcome, not mere completion, so a refused submission leaves it false
        // and StepUntil gives up after its 120 frames.
        FBHelper::SubmitUserScore([&](const FBEventArgs& args) { submitted = args.Succeeded(); });
        EXPECT_TRUE(StepUntil(submitted));
    }
    // The table is loaded again to rank the raised score: 35 falls between Ben's 40 and Cid's 30,
    // which pushes Dan and Eve out.
    ASSERT_TRUE(LoadLeadersAndWait().Succeeded());
    EXPECT_EQ(TableText(), (std::vector<std::string>{"Ana 50", "Ben 40", "Alex Player 35", "Cid 30"}));

    analytics.LogGameResultEvent();
    analytics.ResetGameSessionCache();
    // The whole list is compared, so order counts too. The two question answers were logged first
    // but are expected last, as counts of 1 each, behind the consul event and the game result.
    // Each of the eight result values is expected twice, once plain and once under a 1. The folder
    // must match the dataDir the base fixture gives the engine.
    EXPECT_EQ(platform::sdk::testing::ReadAnalyticsEvents(files, "/data/regime"),
              (std::vector<std::string>{
                  "ConsulDialog:Result:Used",
                  "GameResult:TurnsCount=6", "GameResult:MaxCapturedRegions=0", "GameResult:CompletedQuestsCount=0",
                  "GameResult:CoinsFromQuestions=0", "GameResult:CoinsFromQuests=0", "GameResult:CoinsSpent=0",
                  "GameResult:MoneySpent=0", "GameResult:UsingConsulCount=1",
                  "GameResult:1:TurnsCount=6", "GameResult:1:MaxCapturedRegions=0",
                  "GameResult:1:CompletedQuestsCount=0", "GameResult:1:CoinsFromQuestions=0",
                  "GameResult:1:CoinsFromQuests=0", "GameResult:1:CoinsSpent=0", "GameResult:1:MoneySpent=0",
                  "GameResult:1:UsingConsulCount=1",
                  "Question:People:Yes=1", "Question:People:No=1",
              }));
}

}  // namespace
}  // namespace Social::Testing
