#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

// The stand-in game service's own record: the best score per identifier, achievements and
// leaderboards apart, in the file FILE_NAME of the engine's data folder (never one of the
// player's files). Read on first use; written after every change. A file that cannot be
// read is set aside as FILE_NAME + ".damaged" and the service starts empty. Main thread.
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
    using Scores = std::map<std::string, std::int64_t>;

    void Load();
    void Save();
    static std::string Path();

    bool _loaded = false;
    Scores _achievements;
    Scores _leaderboards;
};

}  // namespace platform::sdk
