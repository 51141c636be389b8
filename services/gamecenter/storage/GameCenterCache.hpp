#pragma once

#include "framework/data/InsertionOrderedMap.hpp"
#include "framework/data/StorageDataType.hpp"
#include "framework/data/StorageFileSingleton.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ostra::GameCenter {

// The framework's own store of achievement values and leaderboard scores by identifier, for
// its storage-backed objects without a user-data key: a storage file that loads itself on
// first use and is saved by the storage layer (every late pause). Each map is absent until
// its first write.
class GameCenterCache : public IO::StorageFiles::StorageFileSingleton<GameCenterCache> {
public:
    static constexpr std::string_view StorageTypeName = "GameCenterCache";

    std::int32_t GetAchievementValue(std::string_view identifier, std::int32_t defaultValue) const;
    void SetAchievementValue(const std::string& identifier, std::int32_t value);
    void ResetAchievements() { _achievements.reset(); }
    std::int64_t GetLeaderboardValue(std::string_view identifier, std::int64_t defaultValue) const;
    void SetLeaderboardValue(const std::string& identifier, std::int64_t value);
    void ResetLeaderboards() { _leaderboards.reset(); }
    void ResetToDefault() override;

    friend void to_json(Serializers::StoredJson& json, const GameCenterCache& cache);
    friend void from_json(const Serializers::StoredJson& json, GameCenterCache& cache);

private:
    std::optional<IO::StorageFiles::InsertionOrderedMap<std::int32_t>> _achievements;
    std::optional<IO::StorageFiles::InsertionOrderedMap<std::int64_t>> _leaderboards;
};

}  // namespace Ostra::GameCenter
