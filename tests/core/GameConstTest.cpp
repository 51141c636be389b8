/*
 * Pins the values of the game's constants and the results of the functions that derive values from
 * settable inputs. Edition, display notch and screen width are static inputs of GameConst, so a
 * change made in one test would reach the next. The fixture therefore resets them after each test,
 * and a test starts from the defaults.
 */
#include "core/GameConst.hpp"

#include <gtest/gtest.h>

using Alpha::GameConst;

namespace {

class GameConstTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test that stops halfway still leaves the default
    // inputs behind.
    void TearDown() override { GameConst::ResetInputs(); }
};

}  // namespace

TEST_F(GameConstTest, FixedValues) {
    struct Case {
        const char* name;
        int actual;
        int expected;
    };
    const Case cases[] = {
        {"STARTING_REPUTATION", GameConst::STARTING_REPUTATION, 7},
        {"REPUTATION_MAX_TWICE", GameConst::REPUTATION_MAX_TWICE(), 20},
        {"OVERFLOW_WARNING_ZONE", GameConst::OVERFLOW_WARNING_ZONE(), 17},
        {"WAR_SPENDINGS", GameConst::WAR_SPENDINGS, 100'000},
        {"JAIL_SPENDINGS", GameConst::JAIL_SPENDINGS, 20'000},
        {"DERRICKS_BONUS", GameConst::DERRICKS_BONUS, 50'000},
        {"UPGRADE_BUILDING_MONEY_COST", GameConst::UPGRADE_BUILDING_MONEY_COST, 500'000},
        {"MISSILE_START_WITH", GameConst::MISSILE_START_WITH, 15},
        {"LOCK_FACTION_TURNS", GameConst::LOCK_FACTION_TURNS, 3},
        {"MAYOR_LENGTH", GameConst::MAYOR_LENGTH, 10},
        {"CARD_UPGRADE_MONEY_COST", GameConst::CARD_UPGRADE_MONEY_COST(), 5'000'000},
        {"MAYOR_MONEY_COST", GameConst::MAYOR_MONEY_COST(), 500'000},
        {"MONEY_IN_PACK", GameConst::MONEY_IN_PACK, 1'000'000},
        {"CARDS_BUNDLE_SALE_TIME", GameConst::CARDS_BUNDLE_SALE_TIME, 3'540},
        {"GUI_BOTTOM", GameConst::GUI_BOTTOM, 130},
    };
    for (const auto& c : cases) {
        // The name is printed on failure, and EXPECT lets the loop go on, so one run reports every
        // constant that differs.
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
    EXPECT_EQ(GameConst::VERSION, "1.4.4");
    EXPECT_EQ(GameConst::FACTIONS_ORDER(), (std::array<int, 6>{3, 0, 2, 1, 4, 5}));
    EXPECT_EQ(GameConst::GUI_DEPTH, -10.0f);
}

// The rules compare a double draw with these single-precision chances.
TEST_F(GameConstTest, ChancesAreSinglePrecision) {
    // 0.03 in single precision widens to slightly less than the double 0.03. A draw of
    // 0.0299999995 is below 0.03 but not below this chance, so changing the type would change the
    // outcome of such a draw.
    EXPECT_EQ(static_cast<double>(GameConst::EVENTS_CHANCE), 0.029999999329447746);
    EXPECT_EQ(static_cast<double>(GameConst::MISSILE_CHANCE), 0.05000000074505806);
    EXPECT_EQ(static_cast<double>(GameConst::BANK_PERSENT), 0.05000000074505806);
}

TEST_F(GameConstTest, CardBundleTables) {
    struct Case {
        int bundle;
        int cost;
        int packs;
    };
    // Only bundles 1 to 4 exist in the tables; -3, 0 and 5 give zero for both cost and packs. A
    // pack gets cheaper in larger bundles: 200 alone, but 1000 / 6, about 167, in bundle 3.
    const Case cases[] = {{-3, 0, 0},   {0, 0, 0},     {1, 200, 1}, {2, 560, 3},
                          {3, 1000, 6}, {4, 2000, 15}, {5, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameConst::GetCardsBundleCost(c.bundle), c.cost) << c.bundle;
        EXPECT_EQ(GameConst::GetCardsPacksInBundle(c.bundle), c.packs) << c.bundle;
    }
}

TEST_F(GameConstTest, StartingMoneyAndCoinsFollowTheEdition) {
    EXPECT_TRUE(GameConst::IsFree());
    EXPECT_EQ(GameConst::STARTING_MONEY(), 1'500'000);
    EXPECT_EQ(GameConst::STARTING_COINS(), 50);
    GameConst::SetIsFree(false);
    EXPECT_EQ(GameConst::STARTING_MONEY(), 2'000'000);
    EXPECT_EQ(GameConst::STARTING_COINS(), 100);
    // The reset must bring back the free edition, since the fixture relies on it between tests.
    GameConst::ResetInputs();
    EXPECT_EQ(GameConst::STARTING_MONEY(), 1'500'000);
}

TEST_F(GameConstTest, LayoutFollowsTheScreenInputs) {
    EXPECT_EQ(GameConst::GuiTopDisplayNotchOffset(), 0.0f);
    EXPECT_EQ(GameConst::GUI_TOP_PANEL_SIZE().x, 1280.0f);
    EXPECT_EQ(GameConst::GUI_TOP_PANEL_SIZE().y, 112.0f);
    // The two inputs act separately: the notch turns the offset from 0 to 40, while the width is
    // passed on as the panel's x.
    GameConst::SetHasDisplayNotch(true);
    GameConst::SetTargetScreenWidth(1707.5f);
    EXPECT_EQ(GameConst::GuiTopDisplayNotchOffset(), 40.0f);
    EXPECT_EQ(GameConst::GUI_TOP_PANEL_SIZE().x, 1707.5f);
}
