/*
 * Pins down how a Faction starts and how its setters behave: the factory's defaults, reputation
 * clamping and its change record, war, jail terms, warnings and the card list. The factions under
 * test come from the factory or are built directly, with no region around them. A FakeWorldSession
 * lives in the tests that start a war, and a RecordingAchievements in those that read achievement
 * totals. Both are locals declared ahead of the factions they serve, so they are in place before a
 * setter runs.
 */
#include "core/world/Faction.hpp"

#include "core/cards/CardsLibrary.hpp"
#include "core/world/FactionsFactory.hpp"
#include "tests/core/profile/RecordingAchievements.hpp"
#include "tests/core/world/FakeWorldSession.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace Alpha {
namespace {

using Testing::FakeWorldSession;
using Testing::RecordingAchievements;

TEST(FactionsFactoryTest, MakesSixFreshFactionsInIdOrder) {
    const std::array<std::string, 6> keys{"Police", "Military",       "People",
                                          "Riches", "RightDefenders", "Mafia"};
    const FactionArray factions = FactionsFactory::CreateForRegion();
    for (std::size_t id = 0; id < keys.size(); ++id) {
        // The position in the array has to equal the Id, so a reordered factory fails on both Id
        // and KeyName. The reputation of 7 is the starting point for the changes expected further
        // down.
        const Faction& faction = *factions[id];
        EXPECT_EQ(faction.Id, static_cast<int>(id));
        EXPECT_EQ(faction.KeyName, keys[id]);
        // No text table is loaded, so the look-up shows its key.
        EXPECT_EQ(faction.Name, "Fractions." + keys[id]);
        EXPECT_EQ(faction.Reputation(), 7);
        EXPECT_EQ(faction.Jailed, -1);
        EXPECT_EQ(faction.JailedCounter, 0);
        EXPECT_EQ(faction.Warnings(), 0);
        EXPECT_EQ(faction.PopularPassion, 0);
        EXPECT_EQ(faction.ReputationChanges, 0);
        EXPECT_FALSE(faction.ActiveTrouble);
    }
}

struct ReputationCase {
    const char* name;
    // Above 0 is a term being served, 0 a term that is over and -1 never jailed. Only the first
    // blocks SetReputation.
    int jailed;
    bool atWar;
    int value;
    int expectedReputation;
    // Counts the change after clamping, not the one asked for: 25 from a start of 7 stops at 20
    // and records 13, not 18.
    int expectedChanges;
};

class ReputationSetterTest : public testing::TestWithParam<ReputationCase> {};

TEST_P(ReputationSetterTest, ClampsAndTracksWhatWasReallyChanged) {
    FakeWorldSession session;
    const ReputationCase& c = GetParam();
    Faction faction(0, "Police");
    // StartWar leaves reputation at 5 with the change record cleared, so rows at war count from 5:
    // asking for 14 is capped at 10 and records 5.
    if (c.atWar) {
        faction.StartWar();  // reputation 5, changes 0
    }
    const int before = faction.Reputation();
    // Written straight to the field, because SetJailed would also move the reputation and the
    // counter.
    faction.Jailed = c.jailed;
    faction.SetReputation(c.value);
    EXPECT_EQ(faction.Reputation(), c.expectedReputation);
    EXPECT_EQ(faction.ReputationChanges, c.expectedChanges) << "from " << before;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReputationSetterTest,
                         testing::Values(ReputationCase{"ServingATermIgnoresTheSet", 3, false, 15, 7, 0},
                                         ReputationCase{"TermOverAppliesIt", 0, false, 15, 15, 8},
                                         ReputationCase{"NeverJailedAppliesIt", -1, false, 3, 3, -4},
                                         ReputationCase{"AboveTwentyClamps", -1, false, 25, 20, 13},
                                         ReputationCase{"BelowZeroClamps", -1, false, -3, 0, -7},
                                         ReputationCase{"AtWarCapsAtTen", -1, true, 14, 10, 5},
                                         ReputationCase{"AtWarMayFallToZero", -1, true, -1, 0, -5}),
                         [](const testing::TestParamInfo<ReputationCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique within the suite, so new rows need names
                             // without spaces.
                             return std::string(info.param.name);
                         });

TEST(FactionTest, StartWarBringsAnyReputationToFiveWithoutReportingIt) {
    FakeWorldSession session;
    // Differs from the fake's default turn of 1, so StartedTurn can only match if it was read from
    // the session.
    session.Turn = 17;
    Faction faction(1, "Military");
    // Going from 7 to 18 records a change of 11. The war then wipes that record to 0 instead of
    // adding its own drop of 13, which would leave -2.
    faction.SetReputation(18);
    faction.PopularPassion = 12;
    faction.StartWar();
    // Has to be an ASSERT, since the next lines dereference the trouble.
    ASSERT_TRUE(faction.ActiveTrouble);
    EXPECT_EQ(faction.ActiveTrouble->Type, FactionTrouble::Types::War);
    EXPECT_EQ(faction.ActiveTrouble->StartedTurn, 17);
    EXPECT_TRUE(faction.IsAtWar());
    EXPECT_EQ(faction.Reputation(), 5);
    EXPECT_EQ(faction.ReputationChanges, 0);
    EXPECT_EQ(faction.PopularPassion, 0);
}

TEST(FactionTest, SetJailedSetsFiveThenTheTermAndCountsIt) {
    RecordingAchievements achievements;
    Faction faction(2, "People");
    faction.SetReputation(12);
    // Reputation must reach 5 before the term is stored: once Jailed is above 0, SetReputation
    // ignores the call and the 12 would stay.
    faction.SetJailed(6);
    EXPECT_EQ(faction.Reputation(), 5);
    EXPECT_EQ(faction.Jailed, 6);
    EXPECT_EQ(faction.JailedCounter, 1);
    EXPECT_EQ(achievements.Total("Punisher"), 1);
    // A faction still serving keeps its reputation when jailed again.
    Faction serving(3, "Riches");
    serving.SetReputation(12);
    serving.Jailed = 2;
    serving.SetJailed(6);
    EXPECT_EQ(serving.Reputation(), 12);
    EXPECT_EQ(serving.Jailed, 6);
    // The achievement advances for the second jailing too, although its reputation change was
    // ignored.
    EXPECT_EQ(achievements.Total("Punisher"), 2);
}

TEST(FactionTest, WarningsAdvanceRiskOnlyThroughTheSetter) {
    RecordingAchievements achievements;
    Faction faction(5, "Mafia");
    faction.SetWarnings(1);
    // Restoring writes the count without touching the achievement, so the total stays at the 1
    // earned by SetWarnings.
    faction.RestoreWarnings(4);
    EXPECT_EQ(faction.Warnings(), 4);
    EXPECT_EQ(achievements.Total("Risk"), 1);
}

// A session file may hold any int in these counters; counting on from the limits sticks there.
TEST(FactionTest, CountersReadAtTheIntLimitsStickThere) {
    RecordingAchievements achievements;
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    Faction faction(0, "Police");
    faction.ReputationChanges = kMax;
    // Moving from 7 to 9 adds 2 to a counter already at the maximum. Plain int addition would
    // overflow, which is undefined behaviour in C++.
    faction.SetReputation(9);
    EXPECT_EQ(faction.ReputationChanges, kMax);
    faction.ReputationChanges = kMin;
    // The same at the other end: 9 to 0 adds -9 to the minimum.
    faction.SetReputation(0);
    EXPECT_EQ(faction.ReputationChanges, kMin);
    faction.JailedCounter = kMax;
    faction.SetJailed(6);
    EXPECT_EQ(faction.JailedCounter, kMax);
}

TEST(FactionTest, CardsAreTheFactionsNonTokensMostExpensiveFirst) {
    for (int id = 0; id < 6; ++id) {
        // The key is the same for all six ids, so the cards must be chosen by id and not by name.
        const Faction faction(id, "Police");
        const auto cards = faction.Cards();
        // Counted from the card table itself, so the expectation follows when cards are added or
        // removed.
        std::size_t expected = 0;
        for (const CardData& card : CardsLibrary::Cards()) {
            expected += card.Faction == id && !card.IsToken ? 1 : 0;
        }
        ASSERT_EQ(cards.size(), expected);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->Faction, id);
            EXPECT_FALSE(cards[i]->IsToken);
            if (i > 0) {
                EXPECT_GE(cards[i - 1]->Cost, cards[i]->Cost);
                // Ties keep table order.
                if (cards[i - 1]->Cost == cards[i]->Cost) {
                    // Type stands in for the table position, so this holds only while equally
                    // priced cards of a faction are listed by rising Type.
                    EXPECT_LT(cards[i - 1]->Type, cards[i]->Type);
                }
            }
        }
    }
}

}  // namespace
}  // namespace Alpha
