#include "cards/rules/UpgradePrice.hpp"

#include <gtest/gtest.h>

namespace Alpha {
namespace {

TEST(UpgradePriceTest, PaysForTheMissingCopiesAndAtLeastOne) {
    struct Case {
        std::int64_t level;
        std::int64_t collected;
        std::int64_t stars;
        std::int64_t money;
    };
    const Case cases[] = {
        {2, 1, 100, 5'000'000},
        {3, 0, 300, 15'000'000},
        {0, 0, 100, 5'000'000},  // locked: one copy, never free
        {2, 5, 100, 5'000'000},  // more copies than needed (a damaged profile): never a refund
        {1'000, 0, 100'000, 5'000'000'000},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.level << " Q " << c.collected);
        EXPECT_EQ(UpgradePrice::Stars(c.level, c.collected), c.stars);
        EXPECT_EQ(UpgradePrice::Money(c.level, c.collected), c.money);
    }
}

}  // namespace
}  // namespace Alpha
