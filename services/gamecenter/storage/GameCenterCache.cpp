#include "services/gamecenter/storage/GameCenterCache.hpp"

namespace Ostra::GameCenter {

namespace {

template <class V>
V Lookup(const std::optional<IO::StorageFiles::InsertionOrderedMap<V>>& map, std::string_view identifier,
         V defaultValue) {
    if (map) {
        for (const auto& [key, value] : map->Entries()) {
            if (key == identifier) {
                return value;
            }
        }
    }
    return defaultValue;
}

template <class V>
void ToJson(Serializers::StoredJson& json, const char* name,
            const std::optional<IO::StorageFiles::InsertionOrderedMap<V>>& map) {
    if (!map) {
        return;
    }
    Serializers::StoredJson entries = Serializers::StoredJson::object();
    for (const auto& [key, value] : map->Entries()) {
        entries[key] = value;
    }
    json[name] = std::move(entries);
}

// A stored map that is not an object, or an entry that is not a number, is dropped: the
// values are only a cache of what the service also holds.
template <class V>
void FromJson(const Serializers::StoredJson& json, const char* name,
              std::optional<IO::StorageFiles::InsertionOrderedMap<V>>& map) {
    map.reset();
    const auto it = json.find(name);
    if (it == json.end() || !it->is_object()) {
        return;
    }
    map.emplace();
    for (const auto& [key, value] : it->items()) {
        if (value.is_number_integer()) {
            map->Set(key, value.template get<V>());
        }
    }
}

}  // namespace

std::int32_t GameCenterCache::GetAchievementValue(std::string_view identifier, std::int32_t defaultValue) const {
    return Lookup(_achievements, identifier, defaultValue);
}

void GameCenterCache::SetAchievementValue(const std::string& identifier, std::int32_t value) {
    if (!_achievements) {
        _achievements.emplace();
    }
    _achievements->Set(identifier, value);
}

std::int64_t GameCenterCache::GetLeaderboardValue(std::string_view identifier, std::int64_t defaultValue) const {
    return Lookup(_leaderboards, identifier, defaultValue);
}

void GameCenterCache::SetLeaderboardValue(const std::string& identifier, std::int64_t value) {
    if (!_leaderboards) {
        _leaderboards.emplace();
    }
    _leaderboards->Set(identifier, value);
}

void GameCenterCache::ResetToDefault() {
    _achievements.reset();
    _leaderboards.reset();
}

void to_json(Serializers::StoredJson& json, const GameCenterCache& cache) {
    json = Serializers::StoredJson::object();
    ToJson(json, "_achievements", cache._achievements);
    ToJson(json, "_leaderboards", cache._leaderboards);
}

void from_json(const Serializers::StoredJson& json, GameCenterCache& cache) {
    FromJson(json, "_achievements", cache._achievements);
    FromJson(json, "_leaderboards", cache._leaderboards);
}

}  // namespace Ostra::GameCenter
