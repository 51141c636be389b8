#pragma once

#include "platform/sdk/ServiceRecord.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

// The stand-in game service's own record (ServiceRecord): the best score per identifier,
// achievements and leaderboards apart, in the file FILE_NAME of the engine's data folder
// (never one of the player's files). Read on first use; written after every change through
// the safe write that keeps the previous file as an old copy (FILE_NAME + ".old"). A file that
// cannot be read is set aside as its name + ".damaged" and the old copy is read instead; with
// neither the service starts empty. A failed save is logged and keeps the files. Main thread.
class ServiceStore {
public:
    static constexpr const char* FILE_NAME = "gameservices_standin.json";

    std::optional<std::int64_t> AchievementScore(const std::string& identifier);
    std::optional<std::int64_t> LeaderboardScore(const std::string& identifier);
    // Keeps the higher of the stored and the given score.
    void SubmitAchievement(const std::string& identifier, std::int64_t score);
    void SubmitLeaderboard(const std::string& identifier, std::int64_t score);
    std::vector<std::string> AchievementIdentifiers();
    // "id: score" lines, achievements first.
    std::vector<std::string> Lines();

private:
    void Load();
    void Save();
    static std::string Path();

    bool _loaded = false;
    ServiceRecord _record;
};

}  // namespace platform::sdk
