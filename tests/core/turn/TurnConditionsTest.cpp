/*
 * Checks which decision the turn rules put to the player after a turn, and what each answer does.
 * A test puts the session into one state, calls CheckTurnConditions, reads the dialog at the front
 * of the fake's queue and closes it with a chosen result. Closing applies the answer and then
 * either runs the checks again, which may queue the next decision, or ends the game. The guard is
 * set while a decision is open, so the tests read it together with the queue.
 */
#include "core/turn/TurnConditions.hpp"

#include "tests/core/turn/TurnFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace Alpha::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = Region::Names;
using Types = RegionEvent::Types;

// Adds nothing to the fixture; it names the suite and serves as the base of TreasuryTest.
class TurnConditionsTest : public TurnFixture {};

TEST_F(TurnConditionsTest, NothingToDecideQueuesNothing) {
    rules.CheckTurnConditions();
    EXPECT_THAT(fake.Queue, IsEmpty());
    EXPECT_FALSE(fake.Guard);
}

TEST_F(TurnConditionsTest, RegionRewardComesFirstAndPaysBeforeTheTreasuryIsChecked) {
    Session().MapRegionInvaded = 2;
    // In debt on purpose: -200,000 + 300,000 = 100,000, so a treasury check made before the reward
    // would wrongly queue NoMoney.
    Session().SetMoney(-200'000);

    rules.CheckTurnConditions();
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("RegionInvadedReward"));
    EXPECT_EQ(fake.Queue.front().Value, 300'000);
    EXPECT_TRUE(fake.Guard);

    // Cancel pays as well: the reward does not depend on how the dialog is closed.
    fake.Close(DialogResult::Cancel);
    // -1 means no region is waiting for its reward, which keeps the rerun from paying twice.
    EXPECT_EQ(Session().MapRegionInvaded, -1);
    EXPECT_EQ(Session().Money(), 100'000);
    EXPECT_FALSE(fake.Guard);
    EXPECT_THAT(fake.Queue, IsEmpty()) << "no rescue needed any more";
}

// While a decision is open further checks do nothing; once it closes the checks run again
// from the top and the next decision queues.
TEST_F(TurnConditionsTest, GuardHoldsOffSecondCallsUntilTheDecisionCloses) {
    Session().MapRegionInvaded = 2;
    // -400,000 + 300,000 leaves -100,000, still a deficit, so the rerun after the reward has a
    // second decision to queue.
    Session().SetMoney(-400'000);

    rules.CheckTurnConditions();
    rules.CheckTurnConditions();
    EXPECT_THAT(fake.QueuedKinds(), ElementsAre("RegionInvadedReward"));

    fake.Close(DialogResult::Positive);
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("NoMoney"));
    EXPECT_EQ(fake.Queue.front().Value, 1) << "-100,000 asks for one million";
    // Set again, not left over: closing the reward released the guard and the new NoMoney decision
    // took it.
    EXPECT_TRUE(fake.Guard);
    rules.CheckTurnConditions();
    EXPECT_THAT(fake.QueuedKinds(), ElementsAre("NoMoney"));
}

TEST_F(TurnConditionsTest, WholeWorldOwnedGivesTheDominationRewardOnce) {
    for (Region& region : Session().World().Regions) {
        region.State = Region::States::Owned;
    }
    rules.CheckTurnConditions();
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("WorldDomination", "WorldInvadedReward"));
    EXPECT_EQ(fake.Queue.back().Value, 350);

    const int stars = Profile().StarCoins();
    fake.Close(DialogResult::Positive);  // the share dialog: nothing waits for it
    // The reward dialog is still open, so the guard must hold although one dialog was closed.
    EXPECT_TRUE(fake.Guard);
    fake.Close(DialogResult::Positive);
    EXPECT_TRUE(Session().WorldInvaded);
    EXPECT_EQ(Profile().StarCoins(), stars + 350);
    EXPECT_FALSE(fake.Guard);
    EXPECT_THAT(fake.Queue, IsEmpty());

    // All regions are still owned here; WorldInvaded is what stops a second reward.
    rules.CheckTurnConditions();
    EXPECT_THAT(fake.Queue, IsEmpty());
}

TEST_F(TurnConditionsTest, LostRegionMarkIsClearedWithoutADialog) {
    Session().MapRegionLost = 4;
    rules.CheckTurnConditions();
    EXPECT_EQ(Session().MapRegionLost, -1);
    EXPECT_THAT(fake.Queue, IsEmpty());
}

TEST_F(TurnConditionsTest, LostCapitalEndsTheGameByRevolution) {
    // A capital that is merely Available is no longer owned by the player, which is how its loss
    // is recognised.
    At(Names::Tyrania).State = Region::States::Available;
    rules.CheckTurnConditions();
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("Revolution"));
    EXPECT_EQ(fake.Queue.front().Reason, RevolutionReason::LostCapital);

    fake.Close(DialogResult::Positive);
    EXPECT_THAT(fake.Calls, ElementsAre("Queue Revolution", "EndGame(revolution)"));
    EXPECT_TRUE(fake.Guard) << "a game end leaves the guard set";
}

TEST_F(TurnConditionsTest, WarDefeatAtTheCapitalLoadsTheLeadersAndEndsTheGame) {
    Region& home = At(Names::Tyrania);
    // The war with faction 1 opens nothing by itself; the one dialog must name faction 3, from the
    // WarDefeat event.
    home.AddEvent(Types::War, 1);
    home.AddEvent(Types::WarDefeat, 3);
    rules.CheckTurnConditions();
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("WarDefeat"));
    EXPECT_EQ(fake.Queue.front().Who, home.Factions[3]);
    EXPECT_EQ(fake.Queue.front().Where, &home);

    fake.Close(DialogResult::Positive);
    // The leaders are loaded before the dialog is queued. Closing it goes straight to the game
    // end, with no Revolution dialog between.
    EXPECT_THAT(fake.Calls, ElementsAre("LoadLeadersData", "Queue WarDefeat", "EndGame(revolution)"));
    EXPECT_EQ(Profile().RevoltsSucceded(), 1);
}

TEST_F(TurnConditionsTest, HiringSecurityAfterTheFatalAttemptSavesTheRuler) {
    Region& home = At(Names::Tyrania);
    home.AddEvent(Types::AssassinationWarning, 2);
    home.AddEvent(Types::Assassination, 2);
    rules.CheckTurnConditions();
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("AssasinationFatal"));
    EXPECT_EQ(fake.Queue.front().Who, home.Factions[2]);
    EXPECT_EQ(fake.Queue.front().Value, -1) << "the generic group text";

    fake.Close(DialogResult::Positive);
    // Both the warning and the attempt are removed; an attempt left behind would queue the same
    // dialog again on the rerun.
    EXPECT_TRUE(home.Events.empty());
    EXPECT_EQ(Profile().SecurityHired(), 1);
    EXPECT_FALSE(fake.Guard);
    EXPECT_EQ(fake.Count("UpdateGameplayData"), 1);
    EXPECT_THAT(fake.Queue, IsEmpty());
}

TEST_F(TurnConditionsTest, RefusingSecurityAfterTheFatalAttemptIsARevolution) {
    At(Names::Tyrania).AddEvent(Types::Assassination, 2);
    rules.CheckTurnConditions();
    // A refusal does not end the game at once: it queues a Revolution dialog, and closing that one
    // calls EndGame.
    fake.Close(DialogResult::Negative);
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("Revolution"));
    EXPECT_EQ(fake.Queue.front().Reason, RevolutionReason::WasKilled);
    fake.Close(DialogResult::Positive);
    EXPECT_TRUE(fake.GameEnded);
}

// The profile comes from a file: its counters may already stand at the int limit.
TEST_F(TurnConditionsTest, ProfileCountersAtTheLimitStayThere) {
    constexpr int kLimit = std::numeric_limits<int>::max();
    Profile().SetSecurityHired(kLimit);
    Profile().SetRevoltsSucceded(kLimit);
    Region& home = At(Names::Tyrania);
    home.AddEvent(Types::Assassination, 2);
    // Both events are present from the start. The attempt is decided first, and the defeat queues
    // only when the checks run again, so one test reaches both counters.
    home.AddEvent(Types::WarDefeat, 3);

    rules.CheckTurnConditions();
    fake.Close(DialogResult::Positive);
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("WarDefeat"));
    fake.Close(DialogResult::Positive);

    // Adding one to the largest int would overflow, which is undefined for a signed type, so the
    // counters have to stop there.
    EXPECT_EQ(Profile().SecurityHired(), kLimit);
    EXPECT_EQ(Profile().RevoltsSucceded(), kLimit);
}

TEST_F(TurnConditionsTest, AnEventNamingNoFactionDecidesNothing) {
    // A region has six factions, indexes 0 to 5, so 9 must be rejected before it is used to index
    // the list.
    At(Names::Tyrania).AddEvent(Types::Assassination, 9);
    rules.CheckTurnConditions();
    EXPECT_THAT(fake.Queue, IsEmpty());
}

// The multiplier is the deficit in whole millions plus one, so the rescue leaves between 1 and
// 1,000,000. For -2,500,000 that is 2 + 1 = 3, and 3,000,000 - 2,500,000 = 500,000.
struct TreasuryCase {
    int money;
    int multiplier;
    int moneyAfterRescue;
};

class TreasuryTest : public TurnConditionsTest, public ::testing::WithParamInterface<TreasuryCase> {};

TEST_P(TreasuryTest, EmptyTreasuryOffersMillionsByTheDeficit) {
    const TreasuryCase& c = GetParam();
    Session().SetMoney(c.money);
    rules.CheckTurnConditions();
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("NoMoney"));
    EXPECT_EQ(fake.Queue.front().Value, c.multiplier);

    fake.Close(DialogResult::Positive);
    EXPECT_EQ(Session().Money(), c.moneyAfterRescue);
    // The checks ran again after the rescue and found money, so nothing is open.
    EXPECT_FALSE(fake.Guard);
    EXPECT_THAT(fake.Queue, IsEmpty());
}

// The cases sit on the edges: 0 already counts as empty, -999,999 is the last deficit covered by
// one million, -1,000,000 the first to need two. For the lowest int the rescue is 2,148,000,000,
// which does not fit an int, yet the sum 516,352 does, so the addition needs a wider type. That
// lowest value is written as a subtraction because 2,147,483,648 itself is no int literal.
INSTANTIATE_TEST_SUITE_P(Deficits, TreasuryTest,
                         ::testing::Values(TreasuryCase{0, 1, 1'000'000}, TreasuryCase{-999'999, 1, 1},
                                           TreasuryCase{-1'000'000, 2, 1'000'000},
                                           TreasuryCase{-2'500'000, 3, 500'000},
                                           TreasuryCase{-2'147'483'647 - 1, 2'148, 516'352}));

// The other side of the limit from the case with 0: the rescue is offered at zero or below, not at
// 1.
TEST_F(TurnConditionsTest, OneCoinInTheTreasuryIsEnough) {
    Session().SetMoney(1);
    rules.CheckTurnConditions();
    EXPECT_THAT(fake.Queue, IsEmpty());
}

TEST_F(TurnConditionsTest, RefusedRescueIsARevolution) {
    Session().SetMoney(-5);
    rules.CheckTurnConditions();
    fake.Close(DialogResult::Negative);
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("Revolution"));
    EXPECT_EQ(fake.Queue.front().Reason, RevolutionReason::NoMoney);
    // Cancel ends the game just as Positive does in the other revolution tests: this dialog offers
    // no way back.
    fake.Close(DialogResult::Cancel);
    EXPECT_EQ(fake.Count("EndGame(revolution)"), 1);
}

}  // namespace
}  // namespace Alpha::Testing
