/*
 * Checks how cards are dealt from per-faction pools without repeats. A CardPools object remembers
 * what it has dealt, so a type comes up at most once until a new object is made. DealMany() picks
 * a faction and then a card for each deal, and an empty pool costs that deal.
 */
#include "cards/rules/CardPools.hpp"

#include "core/cards/CardsLibrary.hpp"
#include "tests/core/ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace Alpha {
namespace {

// Counts the faction's cards that can be dealt, leaving out tokens and promos, so the tests follow
// the library when cards are added.
int PoolSize(int factionId) {
    int size = 0;
    for (const CardData& row : CardsLibrary::Cards()) {
        size += !row.IsToken && !row.IsPromo && row.Faction == factionId ? 1 : 0;
    }
    return size;
}

TEST(CardPoolsTest, ATenCardPackHoldsNoTypeTwice) {
    constexpr std::array<int, 6> home{0, 1, 2, 3, 4, 5};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        RandomGenerator random(seed);
        CardPools pools;
        const auto dealt = pools.DealMany(10, home, random);
        std::set<CardType> types;
        for (const CardPools::Dealt& card : dealt) {
            const CardData& row = CardsLibrary::Cards()[static_cast<std::size_t>(card.Type)];
            // FactionIndex is a position in the list passed in, not a faction id, so it is looked
            // up in home first.
            EXPECT_EQ(row.Faction, home[static_cast<std::size_t>(card.FactionIndex)]);
            EXPECT_FALSE(row.IsToken || row.IsPromo);
            EXPECT_TRUE(types.insert(card.Type).second) << "seed " << seed;
        }
    }
}

TEST(CardPoolsTest, AFactionDealsEachOfItsTypesOnceThenNothing) {
    RandomGenerator random(7);
    CardPools pools;
    std::set<CardType> types;
    const int size = PoolSize(2);
    ASSERT_GT(size, 0);
    for (int i = 0; i < size; ++i) {
        const auto type = pools.Deal(2, random);
        ASSERT_TRUE(type.has_value());
        EXPECT_TRUE(types.insert(*type).second);
    }
    // The same pools object has now dealt the whole faction, and the empty result repeats no card.
    EXPECT_FALSE(pools.Deal(2, random).has_value());
    EXPECT_FALSE(pools.Deal(99, random).has_value()) << "a faction without cards";
}

TEST(CardPoolsTest, ADryFactionLosesItsDealWithoutATryElsewhere) {
    // One faction only: once its pool is dry the remaining deals give nothing.
    constexpr std::array<int, 1> one{3};
    RandomGenerator random(11);
    CardPools pools;
    const auto dealt = pools.DealMany(PoolSize(3) + 4, one, random);
    EXPECT_EQ(static_cast<int>(dealt.size()), PoolSize(3));
}

TEST(CardPoolsTest, DrawsTheFactionThenTheCardFromTheSharedGenerator) {
    constexpr std::array<int, 6> home{0, 1, 2, 3, 4, 5};
    // The first scripted number picks index 4 among the factions, the second the first card left
    // in that pool.
    Testing::ScriptedRandom random({4, 0});
    CardPools pools;
    const auto dealt = pools.DealMany(1, home, random);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_EQ(dealt[0].FactionIndex, 4);
    // The recorded bounds prove the order of the draws: six factions first, then the size of the
    // pool chosen.
    EXPECT_EQ(random.Ranges[0], std::make_pair(0, 6));
    EXPECT_EQ(random.Ranges[1], std::make_pair(0, PoolSize(4)));
}

}  // namespace
}  // namespace Alpha
