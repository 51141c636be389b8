/*
 * Checks when a scenario ends in a win or a defeat, and what follows once its dialog is closed. A
 * parameterised test walks turn and region combinations around the limits of two scenarios, while
 * the other tests close the queued dialog by hand or run the turn conditions as a whole. The fake
 * records queued dialogs and calls in order, so the tests compare whole sequences and an extra or
 * misplaced step fails them.
 */
#include "core/turn/check_scenario.hpp"

#include "tests/core/turn/TurnFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Alpha::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = Region::Names;

// None stands for a false result and an empty queue, the other two for exactly one queued dialog.
enum class Outcome { None, Win, Defeat };

struct TriggerCase {
    // Becomes part of the GoogleTest test name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    int scenario;
    int turn;
    // Scenario 0: a region of the world lost. Scenario 1: GreatAsia conquered.
    bool regionChanged;
    Outcome expected;
};

class ScenarioTriggerTest : public TurnFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ScenarioTriggerTest, WinIsAskedBeforeLoss) {
    const TriggerCase& c = GetParam();
    StartScenario(c.scenario);
    Session().SetTurns(c.turn);
    if (c.regionChanged) {
        // The same flag works against the player in scenario 0, where Tyrania is lost, and for the
        // player in scenario 1, where GreatAsia is gained.
        At(c.scenario == 0 ? Names::Tyrania : Names::GreatAsia).State =
            c.scenario == 0 ? Region::States::Available : Region::States::Owned;
    }

    // The result has to agree with the queue: true exactly when a dialog was put there.
    const bool queued = Help::CheckScenario(fake.Neighbours());

    EXPECT_EQ(queued, c.expected != Outcome::None);
    switch (c.expected) {
        case Outcome::None:
            EXPECT_THAT(fake.Queue, IsEmpty());
            break;
        case Outcome::Win:
            EXPECT_THAT(fake.QueuedKinds(), ElementsAre("ScenarioWin"));
            break;
        case Outcome::Defeat:
            EXPECT_THAT(fake.QueuedKinds(), ElementsAre("ScenarioDefeat"));
            break;
    }
}

// The cases sit on both sides of each limit. Scenario 0 gives nothing on turn 20 and a win on turn
// 21; scenario 1 gives nothing on turn 24 and a defeat on turn 25, unless GreatAsia is owned.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ScenarioTriggerTest,
    ::testing::Values(TriggerCase{"DominationHeldTwentyTurns", 0, 20, false, Outcome::None},
                      TriggerCase{"DominationHeldTwentyOneTurns", 0, 21, false, Outcome::Win},
                      TriggerCase{"DominationRegionLost", 0, 20, true, Outcome::Defeat},
                      // Both triggers hold on turn 21: the win is asked first.
                      TriggerCase{"DominationRegionLostOnTurnTwentyOne", 0, 21, true, Outcome::Win},
                      TriggerCase{"CalvaraEarly", 1, 24, false, Outcome::None},
                      TriggerCase{"CalvaraOutOfTime", 1, 25, false, Outcome::Defeat},
                      TriggerCase{"CalvaraConqueredOnTheLastTurn", 1, 25, true, Outcome::Win}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

class CheckScenarioTest : public TurnFixture {};

TEST_F(CheckScenarioTest, CampaignHasNoScenarioEnd) {
    // Far past the limits of 21 and 25 used above, so the turn number cannot be what holds the end
    // back.
    Session().SetTurns(500);
    EXPECT_FALSE(Help::CheckScenario(fake.Neighbours()));
}

// The scenario's end comes after the rewards and before the revolutions, and leaves the
// guard to its dialogs.
TEST_F(CheckScenarioTest, TurnConditionsQueueTheScenarioEndWithoutTheGuard) {
    StartScenario(0);
    Session().SetTurns(21);
    // Money is below zero on the winning turn, and the queue must still hold the scenario's dialog
    // alone.
    Session().SetMoney(-5);
    rules.CheckTurnConditions();
    EXPECT_THAT(fake.QueuedKinds(), ElementsAre("ScenarioWin"));
    EXPECT_FALSE(fake.Guard);
}

TEST_F(CheckScenarioTest, DefeatEndsTheGameWithoutARevolution) {
    StartScenario(1);
    Session().SetTurns(25);
    ASSERT_TRUE(Help::CheckScenario(fake.Neighbours()));
    fake.Close(DialogResult::Positive);
    // A defeat goes straight to the end of the game, with no card splash in between as after a
    // win.
    EXPECT_THAT(fake.Calls, ElementsAre("Queue ScenarioDefeat", "EndGame"));
}

TEST_F(CheckScenarioTest, FirstWinDealsTheScenarioCardAndMarksItCompleted) {
    StartScenario(0);
    Session().SetTurns(21);
    ASSERT_TRUE(Help::CheckScenario(fake.Neighbours()));
    // Closing the win dialog only opens the splash. EndGame is missing from the calls compared
    // below and comes once the splash is closed too.
    fake.Close(DialogResult::Positive);

    EXPECT_TRUE(Profile().IsScenarioCompleted(0));
    EXPECT_EQ(fake.SplashReward, CardType::Bear);
    EXPECT_THAT(fake.Calls,
                ElementsAre("Queue ScenarioWin", "CreateCardsSplash", "SplashLoadReward", "SplashShow"));
    fake.SplashClose();
    EXPECT_EQ(fake.Calls.back(), "EndGame");
}

TEST_F(CheckScenarioTest, RepeatedWinFliesInACardOfARandomCapitalFaction) {
    // The win already noted in the profile is what turns the fixed reward card into a drawn
    // faction card.
    Profile().SaveScenarioCompleded(1, true);
    StartScenario(1);
    At(Names::GreatAsia).State = Region::States::Owned;
    ASSERT_TRUE(Help::CheckScenario(fake.Neighbours()));
    // The one scripted draw answers Next(0,6) with 4, so the card must belong to Factions[4] of
    // Calvara.
    ScriptedDraws& draws = Script({ScriptedDraws::Int(4)});
    fake.Close(DialogResult::Positive);

    EXPECT_THAT(draws.Made, ElementsAre("Next(0,6)"));
    const Region& capital = At(Names::Calvara);
    EXPECT_EQ(fake.FlownFaction, capital.Factions[4].get());
    EXPECT_THAT(fake.Calls, ElementsAre("Queue ScenarioWin", "CreateCardsSplash", "FlyIn"));

    CardView view;
    // The splash is loaded and shown only after the flying card has arrived; until then the calls
    // stop at FlyIn.
    fake.Arrived(view);
    EXPECT_EQ(fake.SplashView, &view);
    EXPECT_EQ(fake.SplashFaction, capital.Factions[4].get());
    EXPECT_FALSE(fake.SplashReward);
    fake.SplashClose();
    EXPECT_THAT(fake.Calls, ElementsAre("Queue ScenarioWin", "CreateCardsSplash", "FlyIn",
                                        "SplashLoadFaction", "SplashShow", "EndGame"));
}

}  // namespace
}  // namespace Alpha::Testing
