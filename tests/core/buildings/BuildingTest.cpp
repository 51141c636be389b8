/*
 * Checks the level and price rules of the base building, then what the oil derrick and the bank
 * add to them. Each case makes its own building and sets its level, so nothing carries over.
 * Prices, mined money and bank income stop at the int maximum instead of wrapping.
 */
#include "core/buildings/Bank.hpp"
#include "core/buildings/Building.hpp"
#include "core/buildings/OilDerrick.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Alpha {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(BuildingTest, ANegativeLevelIsIgnored) {
    Building building(Building::JAIL);
    building.SetLevel(3);
    building.SetLevel(-1);
    EXPECT_EQ(building.Level(), 3);
    // Zero is a valid level, unlike -1, which left the 3 in place.
    building.SetLevel(0);
    EXPECT_EQ(building.Level(), 0);
}

TEST(BuildingTest, UpgradePricesDoubleWithEveryLevel) {
    struct Case {
        int level, money, stars;
    };
    // From level 1 the price is the base times 2 to the power of level - 1: level 9 gives 500'000
    // * 256 = 128'000'000. At level 14 the money would be 4'096'000'000 and sticks, while the
    // stars, 50 * 8192, still fit.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 500'000, 50}, Case{2, 1'000'000, 100},
                          Case{9, 128'000'000, 12'800}, Case{12, 1'024'000'000, 102'400},
                          // Beyond what the upgrade dialog offers the prices stick at the int range.
                          Case{13, 2'048'000'000, 204'800}, Case{14, kIntMax, 409'600},
                          Case{40, kIntMax, kIntMax}, Case{kIntMax, kIntMax, kIntMax}}) {
        Building building(Building::BANK);
        building.SetLevel(c.level);
        EXPECT_EQ(building.UpgradeMoneyCost(), c.money) << "level " << c.level;
        EXPECT_EQ(building.UpgradeStarsCost(), c.stars) << "level " << c.level;
    }
}

TEST(BuildingTest, TheBaseInfoIsEmpty) {
    const Building building(Building::OIL_DERRICKS);
    int count = -1;
    // The odd starting values show that GetInfo overwrites both outputs.
    std::string info = "x";
    EXPECT_EQ(building.GetInfo(count, info), Building::INFO_TURNS);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(info, "");
}

TEST(OilDerrickTest, MinesFiftyThousandPerLevel) {
    OilDerrick derrick;
    EXPECT_EQ(derrick.Mine(), 0);
    derrick.SetLevel(3);
    EXPECT_EQ(derrick.Mine(), 150'000);
    // 50'000 levels at 50'000 each make 2.5 billion, which is beyond int.
    derrick.SetLevel(50'000);
    EXPECT_EQ(derrick.Mine(), kIntMax);
}

TEST(OilDerrickTest, InfoShowsTheMoneyNowAndNext) {
    OilDerrick derrick;
    derrick.SetLevel(1);
    int count = 0;
    std::string info;
    EXPECT_EQ(derrick.GetInfo(count, info), Building::INFO_AMOUNT);
    EXPECT_EQ(count, 50'000);
    EXPECT_EQ(info, "50.000 \u2192 100.000");
}

TEST(BankTest, IncomeGrowsFivePercentPerLevelRoundedHalfToEven) {
    struct Case {
        int level, income, expected;
    };
    // Rounding half up would give 11 and 17 for the two ties; the even neighbours are 10 and 16.
    // The last case would be 1.5 times the int maximum, so it sticks there.
    for (const Case& c : {Case{0, 100'001, 100'001}, Case{3, 100'001, 115'001}, Case{2, 190'000, 209'000},
                          // The single-precision products are exactly 10.5 and 16.5.
                          Case{1, 10, 10}, Case{2, 15, 16}, Case{10, kIntMax, kIntMax}}) {
        Bank bank;
        bank.SetLevel(c.level);
        EXPECT_EQ(bank.Income(c.income), c.expected) << "level " << c.level << ", income " << c.income;
    }
}

TEST(BankTest, InfoShowsThePercentNowAndNext) {
    Bank bank;
    bank.SetLevel(2);
    int count = 0;
    std::string info;
    EXPECT_EQ(bank.GetInfo(count, info), Building::INFO_AMOUNT);
    // The count is the present percentage alone, 2 * 5; the text adds the next level's.
    EXPECT_EQ(count, 10);
    EXPECT_EQ(info, "10% \u2192 15%");
}

}  // namespace
}  // namespace Alpha
