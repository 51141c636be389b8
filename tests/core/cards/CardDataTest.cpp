/*
 * Checks how a card row works out its level, lock state and collected count from the current
 * player profile. The rows built by the library are const and hold no level of their own: their
 * setters write into the profile under keys such as "Cards.4.Lvl", where 4 is the number of the
 * card type. With nothing stored, the level falls back on what the row and its edition give.
 */
#include "core/cards/CardData.hpp"

#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Alpha {
namespace {

// Every case starts from a fresh profile of the run and leaves none behind.
class CardDataTest : public ::testing::Test {
protected:
    void SetUp() override { Player::SetRealPlayer(std::make_unique<Player>()); }
    void TearDown() override { Player::SetRealPlayer(nullptr); }

    static const CardData& Row(const CardsLibrary::Table& table, CardType type) {
        return table[static_cast<std::size_t>(type)];
    }
    // The default of -100 is a level no case expects, so a key that was never written cannot pass
    // for a stored value.
    static int32_t Stored(const std::string& key) {
        return Player::RealPlayer().DataRoot().GetInt32(key, -100);
    }
};

// Nothing is stored here, so the levels come from the rows alone. Bodybuilder gives 0 in the free
// edition and 1 in the paid one, while the tokens give 1 in both.
TEST_F(CardDataTest, FreshProfileLevelsByEdition) {
    struct Case {
        CardType type;
        int32_t freeLevel;
        int32_t paidLevel;
    };
    const Case cases[] = {
        {CardType::Soltane, 1, 1},    {CardType::Banker, 0, 0}, {CardType::Bodybuilder, 0, 1},
        {CardType::Harvester, 0, 1},  {CardType::Themis, 0, 1}, {CardType::Lawyer, 0, 1},
        {CardType::Bikers, 0, 1},     {CardType::Bear, 0, 0},   {CardType::BombToken, 1, 1},
        {CardType::BikerToken, 1, 1},
    };
    const auto free = CardsLibrary::Build(true);
    // Both tables read the same empty profile, so a difference between them can come only from the
    // edition flag.
    const auto paid = CardsLibrary::Build(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CardTypeName(c.type)));
        EXPECT_EQ(Row(free, c.type).Level(), c.freeLevel);
        EXPECT_EQ(Row(free, c.type).Locked(), c.freeLevel == 0);
        EXPECT_EQ(Row(paid, c.type).Level(), c.paidLevel);
        EXPECT_EQ(Row(paid, c.type).Locked(), c.paidLevel == 0);
        EXPECT_EQ(Row(free, c.type).Collected(), 0);
    }
}

TEST_F(CardDataTest, UnlockStoresLevelOneInTheProfile) {
    const auto table = CardsLibrary::Build(true);
    const CardData& banker = Row(table, CardType::Banker);
    ASSERT_TRUE(banker.Locked());
    banker.Unlock();
    EXPECT_EQ(banker.Level(), 1);
    EXPECT_FALSE(banker.Locked());
    EXPECT_EQ(Stored("Cards.4.Lvl"), 1);

    // The profile of the run at the time of the call is the one read.
    Player::SetRealPlayer(std::make_unique<Player>());
    EXPECT_TRUE(banker.Locked());
}

TEST_F(CardDataTest, StoredLevelsAreKeptAsGiven) {
    const auto table = CardsLibrary::Build(true);
    const CardData& soltane = Row(table, CardType::Soltane);
    soltane.SetLevel(7);
    EXPECT_EQ(soltane.Level(), 7);
    EXPECT_EQ(Stored("Cards.0.Lvl"), 7);

    // A stored 0 overrides "available on start"; a token is never locked whatever is stored.
    soltane.SetLevel(0);
    EXPECT_TRUE(soltane.Locked());
    const CardData& bomb = Row(table, CardType::BombToken);
    // The token reports the stored 0 as its level and is still not locked, so for tokens the lock
    // does not follow from the level.
    bomb.SetLevel(0);
    EXPECT_EQ(bomb.Level(), 0);
    EXPECT_FALSE(bomb.Locked());
    bomb.SetLevel(-3);
    EXPECT_FALSE(bomb.Locked());
    const CardData& banker = Row(table, CardType::Banker);
    // For an ordinary card a level below zero locks just as 0 does; a check for exactly 0 would
    // let -1 through.
    banker.SetLevel(-1);
    EXPECT_TRUE(banker.Locked());
}

TEST_F(CardDataTest, CollectedCopiesLiveUnderTheirOwnKey) {
    const auto table = CardsLibrary::Build(true);
    const CardData& maniac = Row(table, CardType::Maniac);
    maniac.SetCollected(3);
    EXPECT_EQ(maniac.Collected(), 3);
    EXPECT_EQ(Stored("Cards.61.Count"), 3);
    // The count does not unlock anything: three collected copies leave the card at level 0.
    EXPECT_EQ(maniac.Level(), 0);
}

}  // namespace
}  // namespace Alpha
