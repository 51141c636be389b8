/*
 * Plays whole turns through EndTurn and checks what they change: money, reputation, troubles,
 * missiles, achievements and the order of the closing calls. Random draws are scripted, and the
 * fixture starts with an empty script, so a test without one also proves that the turn draws
 * nothing. Where draws are made, the region troubles come before the missile launches, and a
 * script has to follow that order. Region troubles in the campaign and missile launches draw only
 * from turn 15 on, which is why many tests set the turn counter first.
 */
#include "core/turn/TurnRules.hpp"

#include "tests/core/turn/TurnFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace Alpha::Testing {
namespace {

using ::testing::ElementsAre;
using Names = Region::Names;
using Draws = ScriptedDraws;

// EndTurn takes the audience region as a plain index, and -1 for none.
constexpr int kTyrania = static_cast<int>(Names::Tyrania);

class EndTurnTest : public TurnFixture {};

TEST_F(EndTurnTest, AdvancesTheTurnThenChecksMusicAndSavesInThatOrder) {
    Session().SetTurns(4);
    // Starts at 0 to show that the counter simply goes on to -1 and has no floor.
    Session().ArmyRest = 0;
    // Runs inside SaveStates, so it proves the turn was advanced before the save and not just by
    // the time EndTurn returned.
    fake.OnSave = [this] { EXPECT_EQ(Session().Turns(), 5); };

    rules.EndTurn(kTyrania);

    EXPECT_EQ(Session().Turns(), 5);
    EXPECT_EQ(Profile().TotalTurns(), 1);
    EXPECT_EQ(Session().ArmyRest, -1);
    EXPECT_THAT(fake.Calls, ElementsAre("TurnsEffect", "Music", "SaveStates"));
    EXPECT_EQ(achievements.Total("Monarch"), 1);
    EXPECT_EQ(achievements.Total("Patriot"), 1);
}

// The save does not wait for the player: the NoMoney dialog is still open when the states are
// written.
TEST_F(EndTurnTest, ConditionsAreQueuedBeforeTheSave) {
    Session().SetMoney(50'000);

    rules.EndTurn(kTyrania);

    // 50,000 - 100,000 upkeep leaves the treasury empty.
    EXPECT_THAT(fake.Calls, ElementsAre("TurnsEffect", "Queue NoMoney", "Music", "SaveStates"));
    EXPECT_EQ(Session().Money(), -50'000);
}

struct IncomeCase {
    // Used as the test's name suffix, so it must be unique in the table and hold only characters
    // GoogleTest accepts there.
    const char* name;
    std::array<int, 6> reputations;
    int oilLevel;
    int bankLevel;
    // Signed: a positive amount is an extra cost, a negative one extra income. The turn books it
    // once and resets it to 0.
    int additionalOutcome;
    int factionsAtWar;
    int jailedFactions;
    int expectedIncome;
    int expectedCosts;
};

class IncomeTest : public EndTurnTest, public ::testing::WithParamInterface<IncomeCase> {};

// The capital is the audience region: no decay draw, and before turn 15 no trouble or
// missile draw either, so the turn's result is the income table alone.
TEST_P(IncomeTest, BooksIncomeAndCostsOfTheRegion) {
    const IncomeCase& c = GetParam();
    Region& home = At(Names::Tyrania);
    for (std::size_t i = 0; i < 6; ++i) {
        home.Factions[i]->SetReputation(c.reputations[i]);
    }
    for (int i = 0; i < c.factionsAtWar; ++i) {
        home.Factions[static_cast<std::size_t>(i)]->StartWar();
    }
    // Prisoners are taken from the end of the list and wars from the start, so in the case with
    // one war and two prisoners they are factions 0, 5 and 4 and do not overlap.
    for (int i = 0; i < c.jailedFactions; ++i) {
        home.Factions[static_cast<std::size_t>(5 - i)]->Jailed = 3;
    }
    home.OilDerrick->SetLevel(c.oilLevel);
    home.Bank->SetLevel(c.bankLevel);
    home.AdditionalOutcome = c.additionalOutcome;
    // Enough to stay above zero in the costliest case, 1,000,000 - 490,000 = 510,000, so no rescue
    // dialog gets into the result.
    Session().SetMoney(1'000'000);

    rules.EndTurn(kTyrania);

    EXPECT_EQ(home.LastIncome, c.expectedIncome - c.expectedCosts);
    EXPECT_EQ(Session().Money(), 1'000'000 + c.expectedIncome - c.expectedCosts);
    EXPECT_EQ(Session().MoneySpend(), c.expectedCosts);
    EXPECT_EQ(Profile().TotalMoneyIncome(), c.expectedIncome);
    // Oil is counted before the bank's bonus: 50,000 in the BankAtLevelTwo case, though the region
    // earns 209,000.
    EXPECT_EQ(Profile().MoneyFromOil(), c.oilLevel * 50'000);
    EXPECT_EQ(home.AdditionalOutcome, 0);
}

// Loyal factions fit 20,000 per point above 10: 12 and 15 give 40,000 + 100,000, and a derrick
// level adds 50,000, making 190,000. Each bank level adds 5%: 190,000 becomes 209,000 at level
// two, and the banked 300,000 becomes 315,000 at level one. Costs start at 100,000; the petition
// adds 250,000, and one war with two prisoners 140,000 together, making 490,000.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, IncomeTest,
    ::testing::Values(
        IncomeCase{"TwoLoyalFactionsAndADerrick", {12, 15, 7, 7, 7, 7}, 1, 0, 0, 0, 0, 190'000, 100'000},
        IncomeCase{"BankAtLevelTwo", {12, 15, 7, 7, 7, 7}, 1, 2, 0, 0, 0, 209'000, 100'000},
        IncomeCase{"ExtraIncomeIsBanked", {7, 7, 7, 7, 7, 7}, 0, 1, -300'000, 0, 0, 315'000, 100'000},
        IncomeCase{"WarJailsAndAPetitionCost", {7, 7, 7, 7, 7, 7}, 0, 0, 250'000, 1, 2, 0, 490'000},
        IncomeCase{"SixAdoredFactions", {19, 19, 19, 19, 19, 19}, 0, 0, 0, 0, 0, 6 * 180'000, 100'000}),
    [](const ::testing::TestParamInfo<IncomeCase>& info) { return info.param.name; });

TEST_F(EndTurnTest, AllLoyalAndAdoredFactionsAdvanceTheirAchievements) {
    for (const auto& faction : At(Names::Tyrania).Factions) {
        faction->SetReputation(19);
    }
    rules.EndTurn(kTyrania);
    // Adored advances once for each of the six factions, Favorite once for the region as a whole.
    EXPECT_EQ(achievements.Total("Adored"), 6);
    EXPECT_EQ(achievements.Total("Favorite"), 1);
    EXPECT_EQ(Profile().FactionIncome(), 6);
}

TEST_F(EndTurnTest, TreasurySaturatesInsteadOfWrapping) {
    Region& home = At(Names::Tyrania);
    home.Factions[0]->SetReputation(20 - 1);
    home.OilDerrick->SetLevel(4);
    // The turn nets 180,000 from the faction plus 200,000 from oil minus 100,000 upkeep, far more
    // than the 10 left below the limit.
    Session().SetMoney(std::numeric_limits<int>::max() - 10);

    rules.EndTurn(kTyrania);

    EXPECT_EQ(Session().Money(), std::numeric_limits<int>::max());
}

// With no draw scripted, a decay draw for the capital would throw. The total of 42 confirms that
// all six factions still stand at their starting 7.
TEST_F(EndTurnTest, AudienceRegionNeverDecaysAndRunsItsMayorCounterBelowZero) {
    rules.EndTurn(kTyrania);
    EXPECT_EQ(At(Names::Tyrania).MayorLeft, -1);
    rules.EndTurn(kTyrania);
    EXPECT_EQ(At(Names::Tyrania).MayorLeft, -2);
    EXPECT_EQ(At(Names::Tyrania).TotalReputation(), 6 * 7);
}

TEST_F(EndTurnTest, AudienceRegionKeepsItsReputationChangesOthersLoseThem) {
    Region& tarzania = At(Names::Tarzania);
    tarzania.State = Region::States::Owned;
    // Counts down by one each turn. While it is above zero Tarzania makes no decay draw either,
    // which the empty script would refuse.
    tarzania.MayorLeft = 3;
    At(Names::Tyrania).Factions[2]->ReputationChanges = 4;
    tarzania.Factions[2]->ReputationChanges = 4;

    rules.EndTurn(kTyrania);

    EXPECT_EQ(At(Names::Tyrania).Factions[2]->ReputationChanges, 4);
    EXPECT_EQ(tarzania.Factions[2]->ReputationChanges, 0);
    EXPECT_EQ(tarzania.MayorLeft, 2);
}

TEST_F(EndTurnTest, DecayDrawsAmongFactionsAboveZeroOnlyWhenThereIsAChoice) {
    Region& home = At(Names::Tyrania);
    for (const auto& faction : home.Factions) {
        faction->SetReputation(0);
        // A plot would start at 0; these factions are busy with a long plot already.
        faction->ActiveTrouble = FactionTrouble(FactionTrouble::Types::Plot);
        faction->ActiveTrouble->StartedTurn = 1'000;
    }
    home.Factions[3]->SetReputation(5);

    // Without an audience region the capital is treated like any other and decays.
    rules.EndTurn(-1);
    EXPECT_EQ(home.Factions[3]->Reputation(), 4) << "the only faction above 0 loses without a draw";

    home.Factions[1]->SetReputation(6);
    home.Factions[4]->SetReputation(6);
    // Three factions stand above zero, so the draw is over positions 0 to 2 in the list of
    // candidates, not over faction indexes: position 2 is faction 4.
    ScriptedDraws& draws = Script({Draws::Int(2)});
    rules.EndTurn(-1);
    EXPECT_THAT(draws.Made, ElementsAre("Next(0,3)"));
    EXPECT_EQ(home.Factions[4]->Reputation(), 5) << "index 2 of factions 1, 3, 4";
    EXPECT_EQ(home.Factions[1]->Reputation(), 6);
    EXPECT_EQ(home.Factions[3]->Reputation(), 4);

    for (const auto& faction : home.Factions) {
        faction->SetReputation(0);
    }
    Script({});
    // With no candidate left there is no draw, and no reputation drops below zero.
    rules.EndTurn(-1);
    EXPECT_EQ(home.TotalReputation(), 0);
}

// Turn 19 → 20 starts a plague in the capital; the two available neighbours each draw for
// a missile (none launched). The plague strikes on turns 20 to 24 and ends on turn 25.
TEST_F(EndTurnTest, PlagueStrikesFiveTurnsThenASafePeriodFollows) {
    Region& home = At(Names::Tyrania);
    Session().SetTurns(19);
    // 0.9 is above the launch chance, so both neighbours pass. With auto the braces become a
    // std::initializer_list, which the inserts and the deque constructor below accept.
    const auto noMissiles = {Draws::Real(0.9), Draws::Real(0.9)};
    // In order: the chance that starts a trouble, the kind (1 is the plague), then three victims.
    std::deque<Draws::Draw> draws{Draws::Real(0.0), Draws::Int(1), Draws::Int(0), Draws::Int(0),
                                  Draws::Int(0)};
    draws.insert(draws.end(), noMissiles);
    ScriptedDraws& first = Script(draws);

    rules.EndTurn(kTyrania);

    EXPECT_TRUE(first.Done());
    ASSERT_TRUE(home.ActiveTrouble());
    EXPECT_EQ(home.ActiveTrouble()->Type, RegionTrouble::Types::Plague);
    EXPECT_EQ(home.ActiveTrouble()->StartedTurn, 20);
    EXPECT_TRUE(HasEvent(home, RegionEvent::Types::Plague, RegionEvent::WHOLE_REGION));
    // The upper bound shrinks from 6 to 4 because a struck faction leaves the list, so nobody is
    // hit twice in one turn.
    EXPECT_THAT(first.Made, ElementsAre("NextDouble", "Next(0,2)", "Next(0,6)", "Next(0,5)", "Next(0,4)",
                                        "NextDouble", "NextDouble"));
    // Index 0 each time: factions 0, 1, 2.
    EXPECT_EQ(home.Factions[0]->Reputation(), 6);
    EXPECT_EQ(home.Factions[2]->Reputation(), 6);
    EXPECT_EQ(home.Factions[3]->Reputation(), 7);

    for (int turn = 21; turn <= 24; ++turn) {
        // No chance or kind is drawn while a trouble is active. Each value is the last position in
        // a list of 6, 5 and 4 factions, so the victims are 5, 4 and 3.
        std::deque<Draws::Draw> strike{Draws::Int(5), Draws::Int(4), Draws::Int(3)};
        strike.insert(strike.end(), noMissiles);
        Script(strike);
        rules.EndTurn(kTyrania);
        ASSERT_TRUE(home.ActiveTrouble()) << "turn " << turn;
    }
    // Factions 5, 4, 3 struck four times.
    EXPECT_EQ(home.Factions[5]->Reputation(), 3);

    // The ending turn strikes nobody and starts nothing new: just the missile draws remain.
    Script(std::deque<Draws::Draw>(noMissiles));
    rules.EndTurn(kTyrania);
    EXPECT_EQ(Session().Turns(), 25);
    EXPECT_FALSE(home.ActiveTrouble());
    // The turn it ended plus three: 25 + 3. Turn 28 is still covered, so 29 is the first to draw
    // again.
    EXPECT_EQ(home.SafeZoneUntil, 28);
    // Surviving a plague earns nothing here; the achievement belongs to the cataclysm.
    EXPECT_EQ(achievements.Total("Armageddon"), 0);

    // Turns 26 to 28: no trouble draw; turn 29 draws again.
    for (int turn = 26; turn <= 28; ++turn) {
        Script(std::deque<Draws::Draw>(noMissiles));
        rules.EndTurn(kTyrania);
    }
    std::deque<Draws::Draw> again{Draws::Real(0.5)};
    again.insert(again.end(), noMissiles);
    ScriptedDraws& last = Script(again);
    rules.EndTurn(kTyrania);
    EXPECT_TRUE(last.Done());
}

TEST_F(EndTurnTest, NoRegionTroubleBeforeTurnFifteenInTheCampaign) {
    Session().SetTurns(13);
    rules.EndTurn(kTyrania);  // turn 14: nothing drawn
    EXPECT_FALSE(At(Names::Tyrania).ActiveTrouble());
}

TEST_F(EndTurnTest, ScenarioTroublesStartOnAnyTurnOnceTheSafePeriodIsOver) {
    // Replaces the whole session, so references into the world may only be taken after it.
    StartScenario(1);
    Region& calvara = At(Names::Calvara);
    // Calvara's neighbours Amazonia and Mapleland are available but draw no missile before 15.
    ScriptedDraws& draws =
        Script({Draws::Real(0.0), Draws::Int(1), Draws::Int(0), Draws::Int(0), Draws::Int(0)});
    rules.EndTurn(static_cast<int>(Names::Calvara));
    EXPECT_TRUE(draws.Done());
    // Turn 2 is far below the campaign's limit of 15, yet the trouble has started.
    EXPECT_EQ(Session().Turns(), 2);
    ASSERT_TRUE(calvara.ActiveTrouble());
}

// Ending turn 14 makes it turn 15, the first that draws. A trouble needs a draw strictly below its
// chance, while a missile also launches on a draw equal to it. Comparing against the double
// constants 0.03 and 0.05 would turn both results round.
TEST_F(EndTurnTest, ChanceThresholdsCompareTheDoubleDrawWithTheSinglePrecisionChance) {
    Session().SetTurns(14);
    // 0.03f is 0.029999999329447746: a draw of exactly that starts nothing.
    ScriptedDraws& draws = Script({Draws::Real(static_cast<double>(0.03f)),
                                   // 0.05f is 0.05000000074505806: at most that launches.
                                   Draws::Real(static_cast<double>(0.05f)), Draws::Real(0.0500001)});
    rules.EndTurn(kTyrania);
    EXPECT_TRUE(draws.Done());
    EXPECT_FALSE(At(Names::Tyrania).ActiveTrouble());
    ASSERT_TRUE(At(Names::Tarzania).Missile);
    EXPECT_FALSE(At(Names::Oceania).Missile);
    const Missile& missile = *At(Names::Tarzania).Missile;
    EXPECT_EQ(missile.Origin, static_cast<int>(Names::Tarzania));
    // The capital is the only owned region, so the target is settled without a draw.
    EXPECT_EQ(missile.Target, kTyrania);
    // Launched on turn 15, it hits three turns later.
    EXPECT_EQ(missile.HitTurn, 18);
}

TEST_F(EndTurnTest, CataclysmCutsLoyaltyAndBuildingsAndEmptiesJailCells) {
    Region& home = At(Names::Tyrania);
    Session().SetTurns(19);
    home.Factions[0]->SetReputation(14);
    home.Bank->SetLevel(1);
    home.Jail->SetLevel(2);
    // Asserted because the script depends on it: with fewer than two prisoners the release draw
    // would not be made.
    ASSERT_TRUE(home.Jail->JailFaction(*home.Factions[1]));
    ASSERT_TRUE(home.Jail->JailFaction(*home.Factions[4]));
    // Trouble, cataclysm, the released prisoner (index 1 of the list: faction 4), then the
    // two missile draws.
    ScriptedDraws& draws =
        Script({Draws::Real(0.01), Draws::Int(0), Draws::Int(1), Draws::Real(0.9), Draws::Real(0.9)});

    rules.EndTurn(kTyrania);

    EXPECT_TRUE(draws.Done());
    EXPECT_EQ(home.ActiveTrouble()->Type, RegionTrouble::Types::Cataclysm);
    EXPECT_TRUE(HasEvent(home, RegionEvent::Types::Cataclysm, RegionEvent::WHOLE_REGION));
    EXPECT_EQ(home.Factions[0]->Reputation(), 10);
    EXPECT_EQ(home.Bank->Level(), 0);
    // Level two held both prisoners, level one has room for one, so the drawn faction 4 goes free.
    EXPECT_EQ(home.Jail->Level(), 1);
    EXPECT_THAT(home.Jail->JailedFactions(), ElementsAre(1));
    EXPECT_EQ(home.Factions[4]->Reputation(), 7);
    EXPECT_EQ(home.Factions[4]->Jailed, 0);
    EXPECT_EQ(home.Factions[1]->Jailed, 5) << "the prisoner left served one more turn";
}

TEST_F(EndTurnTest, CataclysmEndsAfterFiveTurnsWithItsAchievement) {
    Region& home = At(Names::Tyrania);
    Session().SetTurns(10);
    home.SetActiveTrouble(RegionTrouble(RegionTrouble::Types::Cataclysm));
    // Turns 11 to 14: an active cataclysm draws nothing, and it is too early for missiles.
    for (int i = 0; i < 4; ++i) {
        rules.EndTurn(kTyrania);
    }
    EXPECT_TRUE(home.ActiveTrouble());
    Script({Draws::Real(0.9), Draws::Real(0.9)});  // the two neighbours' missile draws
    rules.EndTurn(kTyrania);                       // turn 15
    EXPECT_FALSE(home.ActiveTrouble());
    // The same rule as after a plague: it ends five turns after turn 10, and the safe period runs
    // three turns further, 15 + 3.
    EXPECT_EQ(home.SafeZoneUntil, 18);
    EXPECT_EQ(achievements.Total("Armageddon"), 1);
}

TEST_F(EndTurnTest, MissileHitsOnItsTurnAndItsRegionRestsFiveTurns) {
    Region& tarzania = At(Names::Tarzania);
    Session().SetTurns(9);
    tarzania.Missile = Missile();
    tarzania.Missile->Origin = static_cast<int>(Names::Tarzania);
    tarzania.Missile->Target = kTyrania;
    // Equal to the turn about to begin, so the missile hits during this very EndTurn.
    tarzania.Missile->HitTurn = 10;

    rules.EndTurn(kTyrania);

    // A hit moves the missile from its region to the session's HitMissiles, leaving the region
    // free to launch again once its rest is over.
    EXPECT_FALSE(tarzania.Missile);
    ASSERT_EQ(Session().HitMissiles.size(), 1u);
    EXPECT_EQ(Session().HitMissiles[0].Origin, static_cast<int>(Names::Tarzania));
    EXPECT_EQ(tarzania.WarSafeZone, 4) << "set to 5 on the hit, lowered in the launch step";
}

TEST_F(EndTurnTest, MissileTargetIsDrawnAmongTheRegionsOwnedAtTheStart) {
    At(Names::Tarzania).State = Region::States::Owned;
    // Keeps the newly owned region from adding a decay draw to the script.
    At(Names::Tarzania).MayorLeft = 5;
    // Owning Tarzania opens new neighbours, and they take part in the launches only once the
    // states are recalculated.
    Session().World().RecalculateRegionsStates();
    Session().SetTurns(20);
    // Available now: Saharia, Oceania, Amazonia. Saharia launches at owned index 1.
    ScriptedDraws& draws = Script({Draws::Real(0.9), Draws::Real(0.9),  // the two troubles
                                   Draws::Real(0.0), Draws::Int(1), Draws::Real(0.9), Draws::Real(0.9)});
    rules.EndTurn(kTyrania);
    EXPECT_TRUE(draws.Done());
    ASSERT_TRUE(At(Names::Saharia).Missile);
    // With two owned regions the target is drawn: position 0 is the capital, position 1 Tarzania.
    EXPECT_EQ(At(Names::Saharia).Missile->Target, static_cast<int>(Names::Tarzania));
}

TEST_F(EndTurnTest, FiveMayorsEarnLeaderAndTheWholeWorldEarnsInvader) {
    for (Region& region : Session().World().Regions) {
        region.State = Region::States::Owned;
        // A mayor everywhere serves both checks: it counts towards Leader and keeps the regions
        // outside the audience from drawing for decay.
        region.MayorLeft = 3;
    }
    rules.EndTurn(kTyrania);
    EXPECT_EQ(achievements.Total("Leader"), 1);
    EXPECT_EQ(achievements.Total("Invader"), 1);
}

}  // namespace
}  // namespace Alpha::Testing
