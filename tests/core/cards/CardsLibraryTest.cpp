/*
 * Pins the content of the card table that the library builds for either edition: row order, names,
 * factions, flags, and the full values of some chosen cards. Most cases build their own table and
 * compare it with expectations written out by hand, so a change to the card data has to be
 * repeated here. One case looks at the shared table of the run instead, and the last one checks a
 * rule that ties summoning cards to the tokens they make.
 */
#include "core/cards/CardsLibrary.hpp"

#include "core/GameConst.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Alpha {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Takes a pointer to member, so one helper serves each bool flag of a row. The result is ordered
// by enum value, which the set algorithms further down rely on.
std::set<CardType> TypesWhere(const CardsLibrary::Table& table, bool CardData::*flag) {
    std::set<CardType> types;
    for (const CardData& card : table) {
        if (card.*flag) {
            types.insert(card.Type);
        }
    }
    return types;
}

// Other lookups index the table directly with the number of a type, so a row out of place would
// silently give them another card's data.
TEST(CardsLibraryTest, RowIHoldsTypeIAndItsName) {
    const auto table = CardsLibrary::Build(true);
    for (int32_t i = 0; i < CardTypeCount; ++i) {
        EXPECT_EQ(static_cast<int32_t>(table[i].Type), i);
        EXPECT_FALSE(CardTypeName(table[i].Type).empty()) << i;
    }
    EXPECT_EQ(CardTypeName(CardType::Soltane), "Soltane");
    EXPECT_EQ(CardTypeName(CardType::DragDealer), "DragDealer");
    EXPECT_EQ(CardTypeName(CardType::Maniac), "Maniac");
    // Maniac is 61, so 62 is the first number past the table and has no name.
    EXPECT_EQ(CardTypeName(static_cast<CardType>(62)), "");
}

TEST(CardsLibraryTest, CountsPerFaction) {
    std::map<int32_t, int> counts;
    // The counts add up to 62, the whole table. A card with a faction outside 0 to 5 would add a
    // key to the map and fail the comparison.
    for (const CardData& card : CardsLibrary::Build(true)) {
        ++counts[card.Faction];
    }
    // Police 0, Military 1, People 2, Riches 3, RightDefenders 4, Mafia 5.
    EXPECT_EQ(counts, (std::map<int32_t, int>{{0, 10}, {1, 11}, {2, 11}, {3, 9}, {4, 11}, {5, 10}}));
}

TEST(CardsLibraryTest, TokensAndPromoCards) {
    const auto table = CardsLibrary::Build(true);
    // Whole sets are compared, so a card flagged by mistake fails as surely as one that lost its
    // flag.
    EXPECT_EQ(TypesWhere(table, &CardData::IsToken),
              (std::set<CardType>{CardType::BombToken, CardType::SoldierToken, CardType::LikeToken,
                                  CardType::BikerToken}));
    EXPECT_EQ(TypesWhere(table, &CardData::IsPromo),
              (std::set<CardType>{CardType::Bear, CardType::Sergeant, CardType::Like, CardType::UncleSam}));
    for (const CardData& card : table) {
        if (card.IsToken || card.IsPromo) {
            // Tokens are playable at level 1 without this flag, so leaving it unset does not lock
            // them.
            EXPECT_FALSE(card.AvailableOnStart) << CardTypeName(card.Type);
        }
    }
}

TEST(CardsLibraryTest, FiveCardsStartUnlockedOnlyInThePaidEdition) {
    const std::set<CardType> free = TypesWhere(CardsLibrary::Build(true), &CardData::AvailableOnStart);
    const std::set<CardType> paid = TypesWhere(CardsLibrary::Build(false), &CardData::AvailableOnStart);
    // The sizes differ by the five paid cards: 24 + 5 = 29.
    EXPECT_EQ(free.size(), 24u);
    EXPECT_EQ(paid.size(), 29u);

    std::vector<CardType> paidOnly;
    // Needs both inputs sorted, which a std::set guarantees. The output keeps that order, so the
    // expected list below has to follow the enum.
    std::ranges::set_difference(paid, free, std::back_inserter(paidOnly));
    EXPECT_THAT(paidOnly, ElementsAre(CardType::Bodybuilder, CardType::Harvester, CardType::Themis,
                                      CardType::Lawyer, CardType::Bikers));
    // The paid edition only adds to the start: no card that is free at the start may be missing
    // from it.
    EXPECT_TRUE(std::ranges::includes(paid, free));
}

TEST(CardsLibraryTest, RunTableIsTheDefaultEditions) {
    // The expectations below hold for the free edition alone, so the case stops here if the
    // default is another one.
    ASSERT_TRUE(GameConst::IsFree());
    const CardsLibrary::Table& cards = CardsLibrary::Cards();
    // Equal addresses show that the table is kept and handed out again, not built for each call;
    // references into it may therefore be held.
    EXPECT_EQ(&cards, &CardsLibrary::Cards());
    EXPECT_FALSE(cards[static_cast<std::size_t>(CardType::Bodybuilder)].AvailableOnStart);
    EXPECT_TRUE(cards[static_cast<std::size_t>(CardType::Soltane)].AvailableOnStart);
}

// Expected values of one card. The abilities are compared as a vector, so their order counts too.
struct SpotRow {
    CardType type;
    int32_t faction;
    std::array<int32_t, 5> hp;
    std::array<int32_t, 5> atk;
    int32_t cost;
    std::vector<Ability> abilities;
};

TEST(CardsLibraryTest, SpotRows) {
    // The sample touches each of the six factions and has rows with no ability, one, two and
    // three.
    const std::vector<SpotRow> rows = {
        {CardType::Soltane, 3, {3, 3, 3, 3, 4}, {2, 3, 4, 5, 6}, 3, {Ability::Stealth}},
        {CardType::Hammer, 3, {4, 4, 5, 6, 7}, {4, 5, 5, 6, 7}, 4, {}},
        {CardType::Tarvek, 3, {1, 1, 2, 2, 3}, {2, 3, 3, 4, 4}, 4, {Ability::HitHero5, Ability::HealHero5}},
        {CardType::Bear,
         2,
         {10, 10, 10, 10, 10},
         {5, 6, 7, 8, 9},
         8,
         {Ability::Taunt, Ability::Haste, Ability::DoubleTurn}},
        {CardType::Tank, 1, {5, 5, 5, 5, 6}, {8, 9, 10, 11, 11}, 6, {Ability::Shield}},
        {CardType::Like, 0, {1, 1, 2, 2, 3}, {1, 2, 2, 3, 3}, 7, {Ability::Haste, Ability::ReleaseLikes}},
        {CardType::Propagandist, 4, {8, 8, 8, 8, 8}, {2, 3, 4, 5, 6}, 4, {Ability::AttackDebuffAura1}},
        {CardType::BikerToken, 5, {1, 1, 1, 2, 2}, {2, 2, 2, 2, 3}, 1, {}},
        {CardType::Maniac, 5, {10, 11, 12, 12, 13}, {5, 5, 5, 6, 6}, 9, {Ability::DestroyAll}},
    };
    const auto table = CardsLibrary::Build(true);
    for (const SpotRow& row : rows) {
        SCOPED_TRACE(std::string(CardTypeName(row.type)));
        const CardData& card = table[static_cast<std::size_t>(row.type)];
        EXPECT_EQ(card.Faction, row.faction);
        EXPECT_THAT(card.HP, ElementsAreArray(row.hp));
        EXPECT_THAT(card.ATK, ElementsAreArray(row.atk));
        EXPECT_EQ(card.Cost, row.cost);
        EXPECT_EQ(card.Abilities, row.abilities);
    }
}

// A summoning ability makes a token of its holder's faction; a mismatch would put a token
// into the wrong faction's colours in battle.
TEST(CardsLibraryTest, SummonersAndTheirTokensShareAFaction) {
    const auto table = CardsLibrary::Build(true);
    const std::map<Ability, CardType> summons = {{Ability::SoldierSummon, CardType::SoldierToken},
                                                 {Ability::BombSummon, CardType::BombToken},
                                                 {Ability::ReleaseLikes, CardType::LikeToken},
                                                 {Ability::ReleaseBikers, CardType::BikerToken}};
    for (const CardData& card : table) {
        for (Ability ability : card.Abilities) {
            // Abilities that summon nothing are not in the map and are skipped. For the others the
            // token's row is found by its type number, which works because row i holds type i.
            if (auto it = summons.find(ability); it != summons.end()) {
                EXPECT_EQ(card.Faction, table[static_cast<std::size_t>(it->second)].Faction)
                    << CardTypeName(card.Type);
            }
        }
    }
}

}  // namespace
}  // namespace Alpha
