#include "platform/sdk/ServiceStore.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/paths.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::sdk {

namespace {

void ReadScores(const nlohmann::json& json, const char* name, std::map<std::string, std::int64_t>& scores) {
    const auto it = json.find(name);
    if (it == json.end()) {
        return;
    }
    for (const auto& [identifier, score] : it->items()) {
        scores[identifier] = score.get<std::int64_t>();
    }
}

std::optional<std::int64_t> Find(const std::map<std::string, std::int64_t>& scores, const std::string& identifier) {
    const auto it = scores.find(identifier);
    return it == scores.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

}  // namespace

std::string ServiceStore::Path() {
    return JoinPath(Engine::Get().Application().PersistentDataPath(), FILE_NAME);
}

void ServiceStore::Load() {
    if (_loaded) {
        return;
    }
    _loaded = true;
    FileSystem& files = Engine::Get().Files();
    const std::string path = Path();
    if (!files.Exists(path)) {
        return;
    }
    try {
        const std::vector<std::uint8_t> bytes = files.ReadAll(path);
        const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end());
        ReadScores(json, "achievements", _achievements);
        ReadScores(json, "leaderboards", _leaderboards);
    } catch (const std::exception& error) {
        Log::Warning("Stand-in game services: '" + path + "' cannot be read (" + error.what() +
                     "); it is set aside and the service starts empty");
        _achievements.clear();
        _leaderboards.clear();
        files.Replace(path, path + ".damaged");
    }
}

void ServiceStore::Save() {
    nlohmann::json json = {{"achievements", _achievements}, {"leaderboards", _leaderboards}};
    const std::string text = json.dump(2);
    Engine::Get().Files().WriteAll(Path(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::int64_t> ServiceStore::AchievementScore(const std::string& identifier) {
    Load();
    return Find(_achievements, identifier);
}

std::optional<std::int64_t> ServiceStore::LeaderboardScore(const std::string& identifier) {
    Load();
    return Find(_leaderboards, identifier);
}

void ServiceStore::SubmitAchievement(const std::string& identifier, std::int64_t score) {
    Load();
    std::int64_t& stored = _achievements[identifier];
    stored = std::max(stored, score);
    Save();
}

void ServiceStore::SubmitLeaderboard(const std::string& identifier, std::int64_t score) {
    Load();
    auto [it, added] = _leaderboards.emplace(identifier, score);
    if (!added) {
        it->second = std::max(it->second, score);
    }
    Save();
}

std::vector<std::string> ServiceStore::AchievementIdentifiers() {
    Load();
    std::vector<std::string> identifiers;
    for (const auto& entry : _achievements) {
        identifiers.push_back(entry.first);
    }
    return identifiers;
}

std::vector<std::string> ServiceStore::Lines() {
    Load();
    std::vector<std::string> lines;
    for (const auto* scores : {&_achievements, &_leaderboards}) {
        for (const auto& [identifier, score] : *scores) {
            lines.push_back(identifier + ": " + std::to_string(score));
        }
    }
    return lines;
}

}  // namespace platform::sdk
