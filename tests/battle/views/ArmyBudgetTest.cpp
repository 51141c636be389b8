/*
 * Checks the rules that decide which cards a faction can still pay for and which one the automatic
 * fill draws. The tests set reputation, jail, trouble and card levels on one faction, then call
 * FactionBudget, CanPay and DrawFillCard directly, with seeded generators where a draw is
 * involved.
 */
#include "battle/views/army_budget.hpp"
#include "core/RandomGenerator.hpp"
#include "core/cards/CardData.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/world/Faction.hpp"
#include "core/world/FactionTrouble.hpp"
#include "tests/battle/views/view_fixture.hpp"

#include <gtest/gtest.h>

#include <map>

namespace Alpha::test {
namespace {

// Card rows are indexed by the numeric value of their type. SetLevel works through this const
// reference, so a test changes the library's own row.
const CardData& Row(CardType type) {
    return CardsLibrary::Cards()[static_cast<std::size_t>(type)];
}

// The rich men's faction (Soltane, Hammer, Velmaro, ...), every card locked but those given.
class ArmyBudgetTest : public BattleViewTest {
protected:
    ArmyBudgetTest() : riches(3, "Riches") {
        riches.SetReputation(10);
        for (const CardData* card : riches.Cards()) {
            card->SetLevel(0);
        }
    }
    Faction riches;
};

// A cost equal to what is left is still payable, 5 out of 5, but 6 is not.
TEST_F(ArmyBudgetTest, AJailedFactionOrOneAtWarPaysForNothing) {
    EXPECT_EQ(FactionBudget(riches, false), 10);
    EXPECT_EQ(FactionBudget(riches, true), 7) << "the war tutorial lends 7 whatever the reputation";
    EXPECT_TRUE(CanPay(riches, 5, 5));
    EXPECT_FALSE(CanPay(riches, 5, 6));
    riches.Jailed = 2;
    EXPECT_FALSE(CanPay(riches, 10, 1));
    // Puts the jail aside so that the next refusal comes from the war.
    riches.Jailed = -1;
    FactionTrouble war;
    war.Type = FactionTrouble::Types::War;
    riches.ActiveTrouble = war;
    EXPECT_FALSE(CanPay(riches, 10, 1));
}

TEST_F(ArmyBudgetTest, TheFillDrawsALevelThreeCardThreeTimesAsOftenAndNeverALockedOne) {
    Row(CardType::Hammer).SetLevel(3);
    Row(CardType::Velmaro).SetLevel(1);
    RandomGenerator random(20261218);
    std::map<CardType, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        const CardData* card = DrawFillCard(riches, 10, random);
        ASSERT_NE(card, nullptr);
        ++drawn[card->Type];
    }
    // Checked before the lookups below, because operator[] on the map would add a missing type.
    ASSERT_EQ(drawn.size(), 2u) << "the locked cards are never drawn";
    EXPECT_EQ(drawn[CardType::Hammer] + drawn[CardType::Velmaro], 4000);
    // Levels 3 and 1 give an expected 3000 of 4000; this seed gives 3006 against 994, a ratio of
    // about 3.02. A change in how draws are made can move the exact count while the ratio still
    // holds.
    EXPECT_EQ(drawn[CardType::Hammer], 3006) << "this seed's count";
    const double ratio = static_cast<double>(drawn[CardType::Hammer]) / drawn[CardType::Velmaro];
    EXPECT_NEAR(ratio, 3.0, 0.3);
}

TEST_F(ArmyBudgetTest, TheFillTakesOnlyWhatFitsAndDrawsNothingWithoutACandidate) {
    // Hammer has the lower level, so being drawn all 50 times shows that the cost limit comes
    // before the weighting.
    Row(CardType::Hammer).SetLevel(1);
    Row(CardType::Velmaro).SetLevel(2);
    RandomGenerator random(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(DrawFillCard(riches, 4, random)->Type, CardType::Hammer) << "Velmaro costs 5";
    }
    EXPECT_EQ(DrawFillCard(riches, 3, random), nullptr);
}

}  // namespace
}  // namespace Alpha::test
