/*
 * Checks the arithmetic behind the board without any screen: level rows, packs, accrual,
 * collecting, upgrading and the condition for opening. The ledger keeps its state in the player's
 * profile as a level, a stored income and a last-use stamp, and works out the present income from
 * these and the clock. Reading the income of a fresh profile also starts its clock, so several
 * tests call GetIncome once before they move time. The harder cases are values at the ends of
 * their types and profiles holding numbers out of range.
 */
#include "screens/turn/brokers/BrokersLedger.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "platform/io/DateTime.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/ticks.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace Alpha::test {
namespace {

// Typed as 64 bits, yet it may fill narrower fields in the brace lists below, because it is a
// constant whose value fits them.
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// A fresh profile whose stamps and the books share one hand-moved clock.
class BrokersLedgerTest : public ::testing::Test {
protected:
    // Player keeps a pointer to this clock. The destructor's body clears it before the members are
    // destroyed, so the pointer never outlives the clock.
    BrokersLedgerTest() { Player::SetClock(&clock); }
    ~BrokersLedgerTest() override { Player::SetClock(nullptr); }

    void Wait(std::int64_t seconds) { clock.Advance(seconds * platform::Ticks::PerSecond); }

    // The order of these members matters: the ledger is built from the two above it and is
    // destroyed before them.
    platform::ManualClock clock;
    Player player;
    BrokersLedger ledger{player, clock};
};

struct LevelCase {
    int level;
    BrokersLevel expected;
};

// Past row 9 each level adds 50 income, 200,000 capacity and 5,000,000 to the price. Level 300 is
// 291 steps on: 130 + 291 * 50 = 14,680 income, while the price would be 2,455,000,000 and is held
// at the 32-bit maximum.
TEST(BrokersLevelsTest, TableRowsAndTheGrowthBeyondItStickAt32Bits) {
    const LevelCase cases[] = {
        {0, {15, 300'000, 2'500'000}},
        {1, {25, 400'000, 5'000'000}},
        {4, {70, 700'000, 40'000'000}},
        {9, {130, 1'200'000, 1'000'000'000}},
        {10, {180, 1'400'000, 1'005'000'000}},
        {11, {230, 1'600'000, 1'010'000'000}},
        // A damaged profile: below the table reads as its first row.
        {-3, {15, 300'000, 2'500'000}},
        {std::numeric_limits<int>::min(), {15, 300'000, 2'500'000}},
        // The price passes 32 bits first; the others follow for a huge stored level.
        {300, {14'680, 59'400'000, Int32Max}},
        {2'000'000'000, {Int32Max, Int32Max, Int32Max}},
        {std::numeric_limits<int>::max(), {Int32Max, Int32Max, Int32Max}},
    };
    for (const LevelCase& c : cases) {
        const BrokersLevel level = BrokersLedger::GetLevel(c.level);
        EXPECT_EQ(level.Income, c.expected.Income) << c.level;
        EXPECT_EQ(level.Capacity, c.expected.Capacity) << c.level;
        EXPECT_EQ(level.Upgrade, c.expected.Upgrade) << c.level;
    }
}

// The count is income * 40 / capacity rounded down, kept between 1 and 40. So 7,499 of 300,000
// gives 0 and is raised to 1, and 299,999 gives 39, since only a full board shows 40. Forty times
// the largest income does not fit 32 bits, which the last cases cover.
TEST(BrokersLevelsTest, PacksFollowTheShareOfTheCapacityWithOneAtLeast) {
    struct Case {
        int income;
        std::int64_t capacity;
        int packs;
    } const cases[] = {
        {0, 300'000, 1},       {7'499, 300'000, 1},        {15'000, 300'000, 2},  {150'000, 300'000, 20},
        {299'999, 300'000, 39}, {300'000, 300'000, 40},    {-5, 300'000, 1},      {900'000, 300'000, 40},
        {Int32Max, Int32Max, 40}, {Int32Max - 1, Int32Max, 39},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrokersLedger::Packs(c.income, c.capacity), c.packs) << c.income << " of " << c.capacity;
    }
}

TEST_F(BrokersLedgerTest, AFreshProfileOpensAtTheFirstLevelEmptyAndStartsItsClock) {
    EXPECT_EQ(ledger.Level(), 0);
    EXPECT_EQ(ledger.GetIncome(), 0);
    // This holds only after the read above, which is what stamps the last use.
    EXPECT_EQ(player.BrokerLastUse().Ticks(), clock.UtcNowTicks());
    Wait(10);
    EXPECT_EQ(ledger.GetIncome(), 150);
}

TEST_F(BrokersLedgerTest, AccruesWholeSecondsUpToTheCapacity) {
    ledger.GetIncome();
    // One and a half seconds count as one whole second, so 15. The half is not lost: after 10,000
    // more seconds 10,001.5 have passed, and 10,001 * 15 = 150,015.
    clock.Advance(platform::Ticks::PerSecond * 3 / 2);
    EXPECT_EQ(ledger.GetIncome(), 15);
    Wait(10'000);
    EXPECT_EQ(ledger.GetIncome(), 150'015);
    Wait(10'000);
    EXPECT_EQ(ledger.GetIncome(), 300'000);
    EXPECT_EQ(BrokersLedger::Packs(ledger.GetIncome(), ledger.LevelData().Capacity), 40);
}

TEST_F(BrokersLedgerTest, CollectingEmptiesTheBoardAndRestartsItsClock) {
    ledger.GetIncome();
    Wait(10'000);
    ASSERT_EQ(ledger.GetIncome(), 150'000);
    ledger.Collect();
    EXPECT_EQ(ledger.GetIncome(), 0);
    EXPECT_EQ(player.BrokerIncome(), 0);
    // Counted from the moment of collecting, 2 s give 30. With the old stamp still in place it
    // would be 150,030.
    Wait(2);
    EXPECT_EQ(ledger.GetIncome(), 30);
}

TEST_F(BrokersLedgerTest, AnUpgradeKeepsTheAccruedMoneyAndGrowsItAtTheNewRate) {
    player.SetBrokerIncome(200'000);
    player.SetBrokerLastUse(platform::DateTime(clock.UtcNowTicks(), platform::DateTimeKind::Utc));
    ledger.Upgrade();
    EXPECT_EQ(player.BrokerLevel(), 1);
    EXPECT_EQ(ledger.GetIncome(), 200'000);
    // 4 s at the new rate of 25 add 100 to the kept 200,000.
    Wait(4);
    EXPECT_EQ(ledger.GetIncome(), 200'100);
}

TEST_F(BrokersLedgerTest, AClockSetBackAddsNothingAndTakesNothing) {
    ledger.GetIncome();
    // An hour back would be -54,000 at 15 a second. Negative time counts as none, and stored
    // income is not reduced by it either.
    clock.Advance(-3'600 * platform::Ticks::PerSecond);
    EXPECT_EQ(ledger.GetIncome(), 0);
    player.SetBrokerIncome(1'000);
    EXPECT_EQ(ledger.GetIncome(), 1'000);
}

TEST_F(BrokersLedgerTest, AYearAwayAtLevelTenFillsTheBoardWithout32BitWrapping) {
    player.SetBrokerLevel(9);
    ledger.GetIncome();
    // 31,536,000 s at 130 a second is 4,099,680,000, more than a signed 32-bit number holds. A
    // wrapped product would be negative and leave the board empty instead of full.
    Wait(365LL * 24 * 3'600);
    EXPECT_EQ(ledger.GetIncome(), 1'200'000);
    player.SetBrokerLevel(10);
    EXPECT_EQ(ledger.GetIncome(), 1'400'000);
}

TEST_F(BrokersLedgerTest, StoredValuesOutsideTheirRangeAreReadSafely) {
    // A negative level reads as the first row, and accrual runs at that row's 15 a second.
    player.SetBrokerLevel(-3);
    EXPECT_EQ(ledger.Level(), 0);
    EXPECT_EQ(ledger.LevelData().Capacity, 300'000);
    ledger.GetIncome();
    Wait(2);
    EXPECT_EQ(ledger.GetIncome(), 30);

    player.SetBrokerLevel(2'000'000'000);
    EXPECT_EQ(ledger.GetIncome(), Int32Max);
    // The clock at the far end of the tick range: the product of seconds and income would
    // pass 64 bits.
    clock.Set(platform::Ticks::MaxValue);
    EXPECT_EQ(ledger.GetIncome(), Int32Max);
    player.SetBrokerLevel(std::numeric_limits<int>::max());
    // One level above the largest int would overflow, so the upgrade leaves the level where it is.
    ledger.Upgrade();
    EXPECT_EQ(player.BrokerLevel(), std::numeric_limits<int>::max());

    // The clock still stands at its far end, so the 0 below also shows that no time from before
    // the upgrade is counted. Stored income is held between zero and the capacity: -50 reads as 0,
    // and 5,000,000 as 300,000.
    player.SetBrokerLevel(0);
    player.SetBrokerIncome(-50);
    EXPECT_EQ(ledger.GetIncome(), 0);
    player.SetBrokerIncome(5'000'000);
    EXPECT_EQ(ledger.GetIncome(), 300'000);
}

TEST_F(BrokersLedgerTest, OpensPastTheFirstAudienceStepButNotOnTheWarTutorialsFourthTurn) {
    GameSession session;
    session.SetTurns(4);
    player.SetWarTutorialStep(1);
    player.SetAudienceTutorialStep(1);
    // The audience step must be above 1. Without a session the turn is not looked at.
    EXPECT_FALSE(BrokersLedger::IsAbleToOpen(player, nullptr));
    player.SetAudienceTutorialStep(2);
    EXPECT_TRUE(BrokersLedger::IsAbleToOpen(player, nullptr));
    EXPECT_TRUE(BrokersLedger::IsAbleToOpen(player, &session));
    // The board is held back when the war step is 0 and the session is on turn 4. A null session
    // or turn 5 lifts that.
    player.SetWarTutorialStep(0);
    EXPECT_FALSE(BrokersLedger::IsAbleToOpen(player, &session));
    EXPECT_TRUE(BrokersLedger::IsAbleToOpen(player, nullptr));
    session.SetTurns(5);
    EXPECT_TRUE(BrokersLedger::IsAbleToOpen(player, &session));
}

}  // namespace
}  // namespace Alpha::test
