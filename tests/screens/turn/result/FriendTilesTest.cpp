#include "screens/turn/result/friend_tiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

Social::FBUserDataPtr Entry(const std::string& id, int score) {
    auto entry = std::make_shared<Social::FBUserData>();
    entry->Identifier = id;
    entry->Score = score;
    return entry;
}

std::vector<int> TurnsOf(const std::vector<FriendTile>& tiles) {
    std::vector<int> turns;
    for (const FriendTile& tile : tiles) {
        turns.push_back(tile.turns);
    }
    return turns;
}

// Without the social network the rivals follow the game's turns in single precision,
// truncated, the first one leading and the player last.
TEST(FriendTilesTest, MadeUpRivalsLeadThePlayer) {
    struct Case {
        int turns;
        std::vector<int> row;
    };
    for (const Case& c : {Case{10, {16, 14, 12, 10}}, Case{100, {136, 122, 109, 100}}, Case{1, {4, 3, 2, 1}}}) {
        const std::vector<FriendTile> tiles = FriendTiles(nullptr, nullptr, c.turns);
        EXPECT_EQ(TurnsOf(tiles), c.row) << c.turns;
        EXPECT_TRUE(tiles[0].leader);
        EXPECT_FALSE(tiles[0].player);
        EXPECT_FALSE(tiles[1].leader || tiles[1].player || tiles[2].leader || tiles[2].player);
        EXPECT_TRUE(tiles[3].player);
        EXPECT_FALSE(tiles[3].leader);
    }
}

// A full table holding the player fills every slot from the table, the first one leading.
TEST(FriendTilesTest, AFullTableWithThePlayerFillsEverySlot) {
    const auto user = Entry("me", 30);
    const std::vector<Social::FBUserDataPtr> leaders{Entry("a", 50), Entry("b", 40), user, Entry("c", 20)};
    const std::vector<FriendTile> tiles = FriendTiles(&leaders, user.get(), 7);
    EXPECT_EQ(TurnsOf(tiles), (std::vector<int>{50, 40, 30, 20}));
    EXPECT_TRUE(tiles[0].leader);
    EXPECT_FALSE(tiles[1].leader || tiles[2].leader || tiles[3].leader);
}

// A table of two without the player: its entries, a rival below the second, then the user.
TEST(FriendTilesTest, AShortTableWithoutThePlayerEndsWithARivalAndTheUser) {
    const auto user = Entry("me", 12);
    const std::vector<Social::FBUserDataPtr> leaders{Entry("a", 50), Entry("b", 41)};
    const std::vector<FriendTile> tiles = FriendTiles(&leaders, user.get(), 7);
    EXPECT_EQ(TurnsOf(tiles), (std::vector<int>{50, 41, 36, 12}));
    EXPECT_TRUE(tiles[0].leader);
    EXPECT_FALSE(tiles[2].leader || tiles[2].player);
    // The user has no picture: the player's own avatar.
    EXPECT_TRUE(tiles[3].player);
}

}  // namespace
}  // namespace Alpha::test
