/*
 * Drives the faction pass over one region and checks how wars, attempts, plots and popular passion
 * begin, go on and end. The tests set reputations, troubles and events by hand, call
 * UpdateFactionsEvents, then compare the factions, the region's events, the profile and the dialog
 * queue. A trouble on a faction and its warning event on the region are separate state, so a test
 * that needs both puts in both. Visiting order matters: a won war starts the pass again, and a war
 * lost at the capital stops it.
 */
#include "core/turn/FactionEvents.hpp"

#include "tests/core/turn/TurnFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace Alpha::Testing {
namespace {

using ::testing::ElementsAre;
using Names = Region::Names;
using Types = RegionEvent::Types;

// Runs the pass on its own, as the map does after a passion was answered. The capital is
// Tyrania; Tarzania is owned too where a test needs a region that is not the capital.
class FactionEventsTest : public TurnFixture {
protected:
    // The base set-up runs first, then the turn becomes 30, the point the start turns in these
    // tests are counted from: a trouble started on turn 28 is in its third turn, one started on
    // turn 26 in its fifth.
    void SetUp() override {
        TurnFixture::SetUp();
        Session().SetTurns(30);
    }
    Region& Home() { return At(Names::Tyrania); }
    // Each call sets Tarzania to Owned again, so calling it after the region was lost would undo
    // the loss. Tests call it once and keep the reference.
    Region& Province() {
        Region& tarzania = At(Names::Tarzania);
        tarzania.State = Region::States::Owned;
        return tarzania;
    }
    // Sets only the faction's side of a trouble. It adds no event to the region, so a test about a
    // warning being removed or kept adds that warning itself.
    static void Start(Faction& faction, FactionTrouble::Types type, int startedTurn) {
        faction.ActiveTrouble = FactionTrouble(type);
        faction.ActiveTrouble->StartedTurn = startedTurn;
    }
};

TEST_F(FactionEventsTest, WarWonAtTenRaisesEveryFactionAndStartsThePassAgain) {
    Region& home = Home();
    Faction& rebel = *home.Factions[2];
    rebel.StartWar();
    // Both war events are put in by hand, so that their absence after the pass shows that the
    // victory removed them.
    home.AddEvent(Types::WarStarted, 2);
    home.AddEvent(Types::War, 2);
    // Set after StartWar, so the winning 10 stands whatever the start of a war does to the
    // reputation.
    rebel.SetReputation(10);
    // Faction 0 sits at its passion turn: the restart after the victory reaches it twice.
    home.Factions[0]->PopularPassion = 20;

    rules.UpdateFactionsEvents(home);

    EXPECT_FALSE(rebel.ActiveTrouble);
    EXPECT_EQ(rebel.Reputation(), 11);
    // Factions start at 7, so the victory's point makes 8 here, just as it takes the rebel from 10
    // to 11.
    EXPECT_EQ(home.Factions[5]->Reputation(), 8);
    EXPECT_FALSE(HasEvent(home, Types::War, 2));
    EXPECT_FALSE(HasEvent(home, Types::WarStarted, 2));
    EXPECT_TRUE(HasEvent(home, Types::WarVictory, 2));
    EXPECT_TRUE(HasEvent(home, Types::PopularPassion, 0));
    EXPECT_EQ(home.Factions[1]->PopularPassion, -10);
    EXPECT_EQ(rebel.PopularPassion, -10);
}

TEST_F(FactionEventsTest, WarLostInAProvinceLosesTheRegionAndQueuesItsDialog) {
    Region& province = Province();
    // A shared pointer of its own keeps the rebel alive: losing the region gives it new factions,
    // while the queued dialog must still name the old one.
    const std::shared_ptr<Faction> rebel = province.Factions[1];
    rebel->StartWar();
    rebel->SetReputation(0);
    // Low enough for a plot. If the pass went on over the old factions, this one would leave a
    // warning in the event list that is expected to be empty.
    province.Factions[4]->SetReputation(2);

    rules.UpdateFactionsEvents(province);

    EXPECT_EQ(province.State, Region::States::Available);
    // Six new factions at 7 make 42. The old ones would give 0 + 2 + 4 * 7 = 30.
    EXPECT_EQ(province.TotalReputation(), 6 * 7);
    ASSERT_THAT(fake.QueuedKinds(), ElementsAre("WarDefeat"));
    EXPECT_EQ(fake.Queue.front().Who, rebel);
    EXPECT_EQ(fake.Queue.front().Where, &province);
    // The pass goes on over the new factions, which are at peace.
    EXPECT_TRUE(province.Events.empty());

    fake.Close(DialogResult::Positive);
    EXPECT_EQ(Profile().RevoltsSucceded(), 1);
}

TEST_F(FactionEventsTest, WarLostAtTheCapitalEndsThePassAtOnce) {
    Region& home = Home();
    home.Factions[1]->StartWar();
    home.Factions[1]->SetReputation(0);
    // Faction 4 is low enough to start a plot, so it would show a trouble if the pass went on
    // beyond faction 1.
    home.Factions[4]->SetReputation(2);

    rules.UpdateFactionsEvents(home);

    EXPECT_TRUE(HasEvent(home, Types::WarDefeat, 1));
    EXPECT_FALSE(home.Factions[4]->ActiveTrouble) << "faction 4 was not visited";
    EXPECT_EQ(home.State, Region::States::Owned);
    // At the capital the defeat is left as an event on the region; the dialog belongs to the loss
    // of a province.
    EXPECT_TRUE(fake.Queue.empty());
}

TEST_F(FactionEventsTest, AttemptOnTheGuardedCapitalKillsTheSecurity) {
    Region& home = Home();
    Faction& plotter = *home.Factions[3];
    Start(plotter, FactionTrouble::Types::Attempt, 28);
    home.AddEvent(Types::AssassinationWarning, 3);
    plotter.SetReputation(3);
    // The security takes the blow and is used up by it. The warning is removed as well, while an
    // unguarded capital keeps it.
    Session().SecurityBought = true;

    rules.UpdateFactionsEvents(home);

    EXPECT_FALSE(Session().SecurityBought);
    EXPECT_EQ(Profile().SecurityKilled(), 1);
    EXPECT_FALSE(HasEvent(home, Types::AssassinationWarning, 3));
    EXPECT_TRUE(HasEvent(home, Types::Assassination, 3));
    EXPECT_EQ(achievements.Total("StoneWall"), 1);
    EXPECT_FALSE(plotter.ActiveTrouble);
}

// The profile comes from a file: its counters may already stand at the int limit.
TEST_F(FactionEventsTest, ProfileCountersAtTheLimitStayThere) {
    // One more than this overflows a signed int, which is undefined behaviour in C++, so the
    // counters have to stop here instead of wrapping.
    constexpr int kLimit = std::numeric_limits<int>::max();
    Profile().SetSecurityKilled(kLimit);
    Profile().SetRevoltsSucceded(kLimit);
    Region& home = Home();
    Start(*home.Factions[3], FactionTrouble::Types::Attempt, 28);
    home.Factions[3]->SetReputation(3);
    Session().SecurityBought = true;
    Region& province = Province();
    province.Factions[1]->StartWar();
    province.Factions[1]->SetReputation(0);

    // The first pass reaches the security counter; the second, together with closing its dialog,
    // reaches the revolt counter.
    rules.UpdateFactionsEvents(home);
    rules.UpdateFactionsEvents(province);
    fake.Close(DialogResult::Positive);

    EXPECT_EQ(Profile().SecurityKilled(), kLimit);
    EXPECT_EQ(Profile().RevoltsSucceded(), kLimit);
}

TEST_F(FactionEventsTest, AttemptOnTheUnguardedCapitalKeepsTheWarning) {
    Region& home = Home();
    Start(*home.Factions[3], FactionTrouble::Types::Attempt, 28);
    home.AddEvent(Types::AssassinationWarning, 3);
    home.Factions[3]->SetReputation(1);

    rules.UpdateFactionsEvents(home);

    EXPECT_TRUE(HasEvent(home, Types::AssassinationWarning, 3));
    EXPECT_TRUE(HasEvent(home, Types::Assassination, 3));
    EXPECT_FALSE(home.Factions[3]->ActiveTrouble);
}

TEST_F(FactionEventsTest, AttemptInAProvinceKillsTheMayorOrSabotagesABuilding) {
    Region& province = Province();
    Start(*province.Factions[0], FactionTrouble::Types::Attempt, 28);
    province.Factions[0]->SetReputation(2);
    // With MayorLeft above 0 the attempt strikes the mayor and sets it to 0. The second attempt
    // below finds no mayor and turns to a building.
    province.MayorLeft = 4;
    rules.UpdateFactionsEvents(province);
    EXPECT_EQ(province.MayorLeft, 0);
    EXPECT_TRUE(HasEvent(province, Types::Assassination, 0));

    Start(*province.Factions[0], FactionTrouble::Types::Attempt, 28);
    province.AddEvent(Types::AssassinationWarning, 0);
    province.OilDerrick->SetLevel(2);
    province.Bank->SetLevel(3);
    // The draw is between the two buildings given a level, hence Next(0,2). The scripted 1 picks
    // the Bank, which falls from 3 to 0, while the OilDerrick keeps its 2.
    ScriptedDraws& draws = Script({ScriptedDraws::Int(1)});
    rules.UpdateFactionsEvents(province);
    EXPECT_THAT(draws.Made, ElementsAre("Next(0,2)"));
    EXPECT_EQ(province.Bank->Level(), 0);
    EXPECT_EQ(province.OilDerrick->Level(), 2);
    EXPECT_TRUE(HasEvent(province, Types::Sabotage, 0));
    EXPECT_FALSE(HasEvent(province, Types::AssassinationWarning, 0));
}

TEST_F(FactionEventsTest, AttemptFailsAfterFiveTurnsAndSparesALoyalRuler) {
    Region& home = Home();
    Start(*home.Factions[3], FactionTrouble::Types::Attempt, 26);
    home.AddEvent(Types::AssassinationWarning, 3);
    // Too high for the attempt to strike, so it stays open for as long as its time lasts.
    home.Factions[3]->SetReputation(8);
    rules.UpdateFactionsEvents(home);
    EXPECT_TRUE(home.Factions[3]->ActiveTrouble) << "turn 30 is the attempt's fifth turn";

    // 26 + 5 = 31 is the first turn on which the attempt has run out.
    Session().SetTurns(31);
    // Attempts strike at 1, 2 and 3 in the tests above, so a reputation of 0 shows that running
    // out of time is decided before the reputation is looked at. No plot takes its place in the
    // same pass either.
    home.Factions[3]->SetReputation(0);
    rules.UpdateFactionsEvents(home);
    EXPECT_FALSE(home.Factions[3]->ActiveTrouble);
    EXPECT_FALSE(HasEvent(home, Types::AssassinationWarning, 3));
    EXPECT_FALSE(HasEvent(home, Types::Assassination, 3));
    EXPECT_EQ(achievements.Total("Orvan"), 1);
}

TEST_F(FactionEventsTest, PlotIsAbandonedAboveThreeAndRipensIntoWarAfterThreeTurns) {
    Region& home = Home();
    Start(*home.Factions[2], FactionTrouble::Types::Plot, 28);
    home.AddEvent(Types::PlotWarning, 2);
    // One above the limit: a plot is dropped at 4 and goes on at 3, as faction 5 shows below.
    home.Factions[2]->SetReputation(4);
    rules.UpdateFactionsEvents(home);
    EXPECT_FALSE(home.Factions[2]->ActiveTrouble);
    EXPECT_FALSE(HasEvent(home, Types::PlotWarning, 2));

    Start(*home.Factions[5], FactionTrouble::Types::Plot, 28);
    home.AddEvent(Types::PlotWarning, 5);
    home.Factions[5]->SetReputation(3);
    rules.UpdateFactionsEvents(home);
    EXPECT_FALSE(home.Factions[5]->IsAtWar()) << "turn 30 is before 28 + 3";

    Session().SetTurns(31);
    rules.UpdateFactionsEvents(home);
    EXPECT_TRUE(home.Factions[5]->IsAtWar());
    // Entering a war sets a new reputation: 3 becomes 5 here, and 20 becomes 5 in the next test.
    EXPECT_EQ(home.Factions[5]->Reputation(), 5);
    EXPECT_FALSE(HasEvent(home, Types::PlotWarning, 5));
    // Exactly two events, so the plot's warning is gone and nothing else was added; WarStarted has
    // to come before War.
    EXPECT_THAT(home.Events, ::testing::SizeIs(2));
    EXPECT_EQ(home.Events[0].Type, Types::WarStarted);
    EXPECT_EQ(home.Events[1].Type, Types::War);
}

TEST_F(FactionEventsTest, FactionsWithoutTroubleStartOneInPriorityOrder) {
    Region& home = Home();
    Faction& twiceJailed = *home.Factions[0];
    // Two jailings set off the attempt, and the counter goes back to 0 when it starts, so the same
    // jailings are not counted again.
    twiceJailed.JailedCounter = 2;
    twiceJailed.Jailed = 0;
    twiceJailed.SetReputation(2);  // also low enough for a plot: the attempt comes first
    Faction& adoring = *home.Factions[1];
    // The other way into a war: a reputation of 20 starts one at once, with no plot before it.
    adoring.SetReputation(20);
    Faction& angry = *home.Factions[2];
    angry.SetReputation(3);
    // In the first test a passion of 20 raises its own event. Here the low reputation starts a
    // plot instead, and the passion is cleared to 0.
    angry.PopularPassion = 20;

    rules.UpdateFactionsEvents(home);

    EXPECT_EQ(twiceJailed.ActiveTrouble->Type, FactionTrouble::Types::Attempt);
    EXPECT_EQ(twiceJailed.JailedCounter, 0);
    EXPECT_TRUE(HasEvent(home, Types::AssassinationWarning, 0));
    EXPECT_TRUE(adoring.IsAtWar());
    EXPECT_EQ(adoring.Reputation(), 5);
    EXPECT_TRUE(HasEvent(home, Types::War, 1));
    EXPECT_EQ(angry.ActiveTrouble->Type, FactionTrouble::Types::Plot);
    EXPECT_EQ(angry.PopularPassion, 0);
    EXPECT_EQ(angry.Warnings(), 1);
    EXPECT_EQ(achievements.Total("Risk"), 1);
    EXPECT_TRUE(HasEvent(home, Types::PlotWarning, 2));
}

TEST_F(FactionEventsTest, UnansweredPassionCostsEveryFactionAPoint) {
    Region& home = Home();
    // One past the 20 at which the event is raised. With that event still in the list, this is a
    // passion nobody answered.
    home.Factions[4]->PopularPassion = 21;
    home.AddEvent(Types::PopularPassion, 4);
    // 18 alone would bring an overflow warning. Faction 4 is visited earlier and costs every
    // faction a point, so this one is judged at 17.
    home.Factions[5]->SetReputation(18);

    rules.UpdateFactionsEvents(home);

    EXPECT_EQ(home.Factions[4]->PopularPassion, 0);
    EXPECT_FALSE(HasEvent(home, Types::PopularPassion, 4));
    EXPECT_EQ(home.Factions[0]->Reputation(), 6);
    EXPECT_EQ(home.Factions[5]->Reputation(), 17);
    EXPECT_FALSE(HasEvent(home, Types::OverflowWarning, 5)) << "17 after the restart";
}

TEST_F(FactionEventsTest, OverflowWarningCoversEighteenAndNineteen) {
    Region& home = Home();
    // 17 and 18 lie on either side of the lower limit. 19 is the last value that only warns, since
    // 20 starts a war.
    home.Factions[0]->SetReputation(17);
    home.Factions[1]->SetReputation(18);
    home.Factions[2]->SetReputation(19);
    rules.UpdateFactionsEvents(home);
    EXPECT_FALSE(HasEvent(home, Types::OverflowWarning, 0));
    EXPECT_TRUE(HasEvent(home, Types::OverflowWarning, 1));
    EXPECT_TRUE(HasEvent(home, Types::OverflowWarning, 2));

    // The warning follows the reputation: once faction 1 drops from 18 to 12, the next pass takes
    // it back.
    home.Factions[1]->SetReputation(12);
    rules.UpdateFactionsEvents(home);
    EXPECT_FALSE(HasEvent(home, Types::OverflowWarning, 1));
}

}  // namespace
}  // namespace Alpha::Testing
