/*
 * Checks which analytics events AnalyticsHelper sends, in which order and with which values. The
 * plugin starts the SDK on an engine with a memory disk, and the tests read the events back from
 * there, so they compare what was really written. Dialog events go out at once, while question and
 * building counters gather in the GameSessionCache until the game result is logged. The fixture
 * replaces the static player, session, cache and events for each test. A test that logs more than
 * once notes the event count first and compares only what follows.
 */
#include "services/analytics/AnalyticsHelper.hpp"

#include "core/buildings/Bank.hpp"
#include "core/buildings/Jail.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/GameSessionCache.hpp"
#include "core/storage/StorageOld.hpp"
#include "core/world/Faction.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/sdk/GameAnalyticsSdk.hpp"
#include "platform/sdk/game_analytics_asset.hpp"
#include "services/analytics/GameAnalyticsPlugin.hpp"
#include "tests/platform/sdk/analytics_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Alpha::Testing {
namespace {

using platform::sdk::testing::ReadAnalyticsEvents;
using Events_ = std::vector<std::string>;

// Stands in for the host and counts how often the plugin passes control on.
class RecordingContext final : public Ostra::IHostRunningContext {
public:
    void RunNext() override { ++RunNextCalls; }
    int RunNextCalls = 0;
};

// A headless engine on a memory disk with the analytics SDK started under the foundation,
// a fresh profile and no game.
class AnalyticsHelperTest : public ::testing::Test {
protected:
    static constexpr const char* DataDir = "/data/regime";

    AnalyticsHelperTest() {
        platform::EngineOptions options;
        options.dataDir = DataDir;
        options.fileSystem = &files;
        engine = std::make_unique<platform::Engine>(options);
        engine->Time().SetUtcClock(clock);
        // The asset is registered before the plugin runs, so it is already among the resources
        // when the SDK starts.
        platform::sdk::RegisterGameAnalyticsAsset(engine->Resources());
        StorageOld::Configure(files, "data");
        Player::SetRealPlayer(std::make_unique<Player>());
        Events::ResetInstance();
        GameSession::SetCurrent(nullptr);
        GameSessionCache::ResetInstance();
        context = std::make_shared<RecordingContext>();
        GameAnalyticsPlugin().Run(context);
    }
    ~AnalyticsHelperTest() override {
        // The static objects are released while the engine still exists; the engine goes last,
        // ahead of the disk and clock it uses.
        GameSession::SetCurrent(nullptr);
        GameSessionCache::ResetInstance();
        Events::ResetInstance();
        Player::SetRealPlayer(nullptr);
        engine.reset();
    }

    Events_ Sent() { return ReadAnalyticsEvents(files, DataDir); }
    // The events after the first `mark` ones.
    Events_ SentSince(std::size_t mark) {
        const Events_ all = Sent();
        // The clamp keeps the iterator in range should fewer events exist than were marked.
        return Events_(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
    }

    // A game of `turns` turns with distinct summary values.
    GameSession& Game(int turns) {
        // SetCurrent takes ownership, so the returned reference is good only until the next
        // SetCurrent call.
        GameSession::SetCurrent(std::make_unique<GameSession>());
        GameSession& session = *GameSession::Current();
        session.SetTurns(turns);
        session.MaxCapturedRegions = 2;
        session.CompletedQuestsCount = 3;
        session.CoinsFromQuestions = 4;
        session.CoinsFromQuests = 5;
        session.CoinsSpend = 6;
        session.SetMoneySpend(7);
        return session;
    }

    // Lists the eight summary events in the order they are sent. The prefix carries its own final
    // colon: "GameResult:" with 4 turns begins with "GameResult:TurnsCount=4". The fixed numbers
    // match those set in Game, each different, so that swapped fields would show.
    static Events_ Summary(const std::string& prefix, int turns, int consul) {
        return {prefix + "TurnsCount=" + std::to_string(turns), prefix + "MaxCapturedRegions=2",
                prefix + "CompletedQuestsCount=3",                prefix + "CoinsFromQuestions=4",
                prefix + "CoinsFromQuests=5",                     prefix + "CoinsSpent=6",
                prefix + "MoneySpent=7",                          prefix + "UsingConsulCount=" + std::to_string(consul)};
    }

    // Declared ahead of the engine, which keeps a pointer to the disk; members are destroyed in
    // reverse order, so disk and clock outlive it.
    platform::MemoryFileSystem files;
    platform::ManualClock clock;
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<RecordingContext> context;
    // Initialised before the constructor body runs, so the instance is obtained before there is an
    // engine.
    AnalyticsHelper& analytics = AnalyticsHelper::Instance();
};

TEST_F(AnalyticsHelperTest, PluginPlacesTheSdkUnderTheFoundationOnceAndRunsTheNextAtOnce) {
    // The constructor has already run the plugin, and no step was needed for the next one to be
    // called.
    EXPECT_EQ(context->RunNextCalls, 1);
    ASSERT_TRUE(platform::sdk::GameAnalyticsSdk::Initialized());
    platform::SceneObject& foundation = Ostra::OstraFoundation::Instance().Object();
    ASSERT_EQ(foundation.ChildCount(), 1u);
    EXPECT_EQ(foundation.GetChild(0).Name(), "GameAnalytics");
    // A repeated start must not add a second SDK object under the foundation.
    GameAnalyticsPlugin::StartService();
    EXPECT_EQ(foundation.ChildCount(), 1u);
}

TEST_F(AnalyticsHelperTest, AGameOfThreeTurnsSendsNothingAndItsCountersStillClear) {
    const Faction people(2, "People");
    analytics.LogQuestionEvent(&people, true);
    // Three turns is the longest game that goes unreported; the next test shows that four are
    // enough. Such a game doesn't raise the stored game number either.
    Game(3);
    analytics.LogGameResultEvent();
    EXPECT_EQ(Sent(), Events_{});
    EXPECT_EQ(Player::RealPlayer().Analytics_LastGameSessionNumber(), 0);
    analytics.ResetGameSessionCache();
    EXPECT_FALSE(GameSessionCache::Instance().QuestionEvents().has_value());
}

TEST_F(AnalyticsHelperTest, SummarySentAgainUnderTheGameNumberForThe1st3rd8thAnd16thGame) {
    struct Case {
        int reportedBefore;
        bool numbered;
    };
    // The game being reported is the stored number plus one: 0, 2, 7 and 15 give games 1, 3, 8 and
    // 16, which are numbered. 1 and 16 give 2 and 17, which are not. A stored -1 gives 0, which
    // gets no numbered copy but is still counted.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{7, true}, Case{15, true},
                          Case{16, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.reportedBefore);
        const std::size_t mark = Sent().size();
        Player::RealPlayer().SetAnalytics_LastGameSessionNumber(c.reportedBefore);
        Game(4);
        analytics.LogGameResultEvent();
        Events_ expected = Summary("GameResult:", 4, 0);
        if (c.numbered) {
            // A stored 2 makes the prefix "GameResult:3:". The numbered copy follows the plain
            // summary and doesn't replace it.
            const Events_ numbered = Summary("GameResult:" + std::to_string(c.reportedBefore + 1) + ":", 4, 0);
            expected.insert(expected.end(), numbered.begin(), numbered.end());
        }
        EXPECT_EQ(SentSince(mark), expected);
        EXPECT_EQ(Player::RealPlayer().Analytics_LastGameSessionNumber(), c.reportedBefore + 1);
    }
}

TEST_F(AnalyticsHelperTest, GameResultThenAnswersInOrderThenRegionManagement) {
    // This becomes the fifth game, which has no numbered copy, so the summary is expected once.
    Player::RealPlayer().SetAnalytics_LastGameSessionNumber(4);
    const Faction people(2, "People");
    const Faction army(1, "Army");
    const Jail jail;
    const Bank bank;
    // Equal answers add up, and the groups keep the order of their first appearance: People:No
    // comes first with 2, then Army:Yes and Army:No with 1 each.
    analytics.LogQuestionEvent(&people, false);
    analytics.LogQuestionEvent(&army, true);
    analytics.LogQuestionEvent(&army, false);
    analytics.LogQuestionEvent(&people, false);
    // Jail is built first and again last, so it is the FirstBuilding and counts 2; Bank counts 1.
    analytics.LogBuildingEvent(&jail);
    analytics.LogBuildingEvent(&bank);
    analytics.LogBuildingEvent(&jail);
    analytics.LogBuildingUpgradeEvent(&bank);
    // Both dialogs are sent at once, ahead of the summary, but only the used one counts, giving
    // UsingConsulCount=1.
    analytics.LogConsulDialogEvent(true);
    analytics.LogConsulDialogEvent(false);
    Game(9);
    analytics.LogGameResultEvent();

    Events_ expected = {"ConsulDialog:Result:Used", "ConsulDialog:Result:Cancelled"};
    const Events_ summary = Summary("GameResult:", 9, 1);
    expected.insert(expected.end(), summary.begin(), summary.end());
    expected.insert(expected.end(), {"Question:People:No=2", "Question:Army:Yes=1", "Question:Army:No=1",
                                     "ManageRegion:FirstBuilding:Jail=1", "ManageRegion:FirstUpgrade:Bank=1",
                                     "ManageRegion:Buildings:Jail=2", "ManageRegion:Buildings:Bank=1",
                                     "ManageRegion:Upgrades:Bank=1"});
    EXPECT_EQ(Sent(), expected);

    // Sent counters are dropped: a second submission sends nothing.
    analytics.SubmitGameSessionCache();
    EXPECT_EQ(Sent().size(), expected.size());
}

TEST_F(AnalyticsHelperTest, DialogResults) {
    struct Case {
        std::function<void()> log;
        Events_ sent;
    };
    // Ten cards, one card and none each have a result of their own; another amount such as 3 sends
    // just the count. The cast HireTarget is neither Security nor Mayor and sends nothing, as does
    // a store result of "coins_pack".
    const std::vector<Case> cases = {
        {[&] { analytics.LogCardsDialogEvent(10); }, {"CardsDialog:Result:OpenBundle", "CardsDialog:CardsCount=10"}},
        {[&] { analytics.LogCardsDialogEvent(1); }, {"CardsDialog:Result:OpenOne", "CardsDialog:CardsCount=1"}},
        {[&] { analytics.LogCardsDialogEvent(0); }, {"CardsDialog:Result:Cancelled", "CardsDialog:CardsCount=0"}},
        {[&] { analytics.LogCardsDialogEvent(3); }, {"CardsDialog:CardsCount=3"}},
        {[&] { analytics.LogHireEvent(HireTarget::Security, true); }, {"HireGuardDialog:Result:Hired"}},
        {[&] { analytics.LogHireEvent(HireTarget::Security, false); }, {"HireGuardDialog:Result:Cancelled"}},
        {[&] { analytics.LogHireEvent(HireTarget::Mayor, true); }, {"HireMayorDialog:Result:Hired"}},
        {[&] { analytics.LogHireEvent(HireTarget::Mayor, false); }, {"HireMayorDialog:Result:Cancelled"}},
        {[&] { analytics.LogHireEvent(static_cast<HireTarget>(2), true); }, {}},
        {[&] { analytics.LogStoreDialogEvent(""); }, {"StoreDialog:Result:Nothing"}},
        {[&] { analytics.LogStoreDialogEvent("coins_pack"); }, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Earlier cases stay in the event file, so each one is compared from its own mark.
        const std::size_t mark = Sent().size();
        cases[i].log();
        EXPECT_EQ(SentSince(mark), cases[i].sent);
    }
}

}  // namespace
}  // namespace Alpha::Testing
