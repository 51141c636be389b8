/*
 * Defines two stored classes with their JSON conversions, which the JSON library finds through
 * argument-dependent lookup, so they must stay in the namespace of their classes. Each class also
 * has a reset to defaults.
 */
#pragma once

// Stored classes for the storage framework's tests.

#include "framework/data/EngineColorConverter.hpp"
#include "framework/data/IStorageFileData.hpp"
#include "framework/data/StorageDataType.hpp"
#include "platform/engine/Color.hpp"

#include <string>
#include <string_view>

namespace storage_test {

struct GameCenterCache : Ostra::IO::StorageFiles::IStorageFileData {
    static constexpr std::string_view StorageTypeName = "GameCenterCache";

    std::int32_t score = 0;
    std::string player;
    platform::Color tint;
    int resets = 0;  // not stored

    void ResetToDefault() override {
        // These defaults differ from what from_json uses for missing keys: a reset gives a score
        // of 100, a file without the key gives 0, so a test can tell the two apart.
        score = 100;
        player = "nobody";
        tint = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
        ++resets;
    }
    // Leaves out resets, so an object read back equals its source whatever their reset counts.
    bool operator==(const GameCenterCache& other) const {
        return score == other.score && player == other.player && tint == other.tint;
    }
};
inline void to_json(Ostra::Serializers::StoredJson& json, const GameCenterCache& cache) {
    json = {{"score", cache.score}, {"player", cache.player}, {"tint", cache.tint}};
}
inline void from_json(const Ostra::Serializers::StoredJson& json, GameCenterCache& cache) {
    cache.score = json.value("score", 0);
    cache.player = json.value("player", std::string());
    // A missing tint keeps the object's present colour, while a missing score or player is
    // overwritten.
    if (json.contains("tint")) {
        json.at("tint").get_to(cache.tint);
    }
}

// Another class, for a file id that is cached with the wrong one.
struct Achievements : Ostra::IO::StorageFiles::IStorageFileData {
    static constexpr std::string_view StorageTypeName = "Achievements";

    std::int32_t unlocked = 0;
    void ResetToDefault() override { unlocked = 0; }
};
inline void to_json(Ostra::Serializers::StoredJson& json, const Achievements& achievements) {
    json = {{"unlocked", achievements.unlocked}};
}
inline void from_json(const Ostra::Serializers::StoredJson& json, Achievements& achievements) {
    achievements.unlocked = json.value("unlocked", 0);
}

}  // namespace storage_test
