/*
 * Checks the achievement and leaderboard kinds that keep their value in the framework's storage.
 * An achievement built with a path lives in the player data; one built without a path lives in
 * GameCenterCache, as the leaderboard does, which maps identifiers to values and converts to JSON.
 * These holders are singletons, so the fixture drops them before and after a test to keep values
 * from leaking into the next.
 */
#include "services/gamecenter/storage/GameCenterCache.hpp"

#include "GameCenterFixture.hpp"
#include "framework/data/PlayerData.hpp"
#include "framework/data/StorageFilesDataManager.hpp"
#include "framework/data/StoragesManager.hpp"
#include "services/gamecenter/storage/Achievement.hpp"
#include "services/gamecenter/storage/Leaderboard.hpp"

#include <gtest/gtest.h>

namespace gamecenter_test {
namespace {

// The framework's storage-backed kinds on the framework's own storage (the foundation's data
// folder on the memory disk).
class StorageKindsTest : public GameCenterFixture {
protected:
    StorageKindsTest() { Reset(); }
    ~StorageKindsTest() override { Reset(); }

    // Lets go of the cache and the player data before the two storage managers.
    static void Reset() {
        GameCenterCache::ResetInstance();
        Ostra::IO::PlayerData::ResetInstance();
        Ostra::IO::StorageFiles::StorageFilesDataManager::ResetInstance();
        Ostra::IO::StorageFiles::StoragesManager::ResetInstance();
    }
};

TEST_F(StorageKindsTest, TheCacheKeepsValuesByIdentifierAndResetsDropTheMaps) {
    GameCenterCache& cache = GameCenterCache::Instance();
    EXPECT_EQ(cache.GetAchievementValue("a", 9), 9);
    cache.SetAchievementValue("a", 3);
    cache.SetAchievementValue("a", 4);
    // Five thousand million does not fit in 32 bits, so leaderboard scores must stay 64 bits wide
    // through the cache and its JSON.
    cache.SetLeaderboardValue("turns", 5000000000);
    EXPECT_EQ(cache.GetAchievementValue("a", 0), 4);
    EXPECT_EQ(cache.GetLeaderboardValue("turns", 0), 5000000000);
    Ostra::Serializers::StoredJson json = cache;
    EXPECT_EQ(json.dump(), R"({"_achievements":{"a":4},"_leaderboards":{"turns":5000000000}})");
    cache.ResetAchievements();
    EXPECT_EQ(cache.GetAchievementValue("a", 0), 0);
    cache.ResetToDefault();
    // Empty maps are left out, so a reset cache writes an empty object.
    EXPECT_EQ(Ostra::Serializers::StoredJson(cache).dump(), "{}");

    GameCenterCache read;
    // Reading is lenient per entry: "bad" is dropped for its text value while "a" stays, and a
    // number in place of the leaderboard map counts as no map.
    from_json(Ostra::Serializers::StoredJson::parse(R"({"_achievements": {"a": 2, "bad": "x"}, "_leaderboards": 7})"), read);
    EXPECT_EQ(read.GetAchievementValue("a", 0), 2);
    EXPECT_EQ(read.GetAchievementValue("bad", -1), -1);
    EXPECT_EQ(read.GetLeaderboardValue("turns", -1), -1);
}

TEST_F(StorageKindsTest, KeyedKindsLiveInTheUserDataAndKeylessOnesInTheCache) {
    Ostra::IO::PlayerData::Instance().Data().SetToPath("Progress.Level", std::int32_t{6});
    GameCenterCache::Instance().SetAchievementValue("cached", 2);
    GameCenterCache::Instance().SetLeaderboardValue("board", 30);
    UsePlatform();
    const auto keyed = std::make_shared<Achievement>("Progress.Level", "keyed", 0, 10, std::nullopt);
    const auto cached = std::make_shared<Achievement>("cached", 10, std::nullopt);
    const auto board = std::make_shared<Leaderboard>("board");
    // The keyed kind reads its path without waiting for the module; the cached one stays at 0
    // until StartModule.
    EXPECT_EQ(keyed->Value(), 6);
    EXPECT_EQ(cached->Value(), 0) << "read when the module starts";
    StartModule({keyed, cached}, {board});
    EXPECT_EQ(cached->Value(), 2);
    EXPECT_EQ(board->Score(), 30);

    keyed->SetValue(8);
    cached->SetValue(5);
    board->SetScore(31);
    EXPECT_EQ(Ostra::IO::PlayerData::Instance().Data().OptFromPath<std::int32_t>("Progress.Level", 0), 8);
    EXPECT_TRUE(Ostra::IO::PlayerData::Instance().IsDirty());
    EXPECT_EQ(GameCenterCache::Instance().GetAchievementValue("cached", 0), 5);
    EXPECT_EQ(GameCenterCache::Instance().GetLeaderboardValue("board", 0), 31);
    EXPECT_THROW(Leaderboard("", "x"), platform::ArgumentNullError);
}

}  // namespace
}  // namespace gamecenter_test
