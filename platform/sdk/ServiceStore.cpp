/*
 * Answers queries from an in-memory record of scores and writes that record back as a whole. The
 * public methods start with Load, which touches the disk on the first call only, so the engine
 * must be up by then. The two submit methods raise a score in the record and then call Save; the
 * queries only read it. Disk errors caught on the way are logged instead of reaching the caller,
 * and the record in memory stays the one that counts.
 */
#include "platform/sdk/ServiceStore.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/log_text.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/safe_write.hpp"

#include <algorithm>

namespace platform::sdk {

namespace {

// Looks up without inserting, so asking for an unknown identifier adds no entry to the next save,
// and "never submitted" stays distinct from a stored 0.
std::optional<std::int64_t> Find(const ServiceRecord::Scores& scores, const std::string& identifier) {
    const auto it = scores.find(identifier);
    return it == scores.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

// The record in the file, or none when it is missing or cannot be read (logged, and the
// file set aside as `path` + ".damaged", out of the way of the next save).
std::optional<ServiceRecord> ReadRecord(FileSystem& files, const std::string& path) {
    if (!files.Exists(path)) {
        return std::nullopt;
    }
    try {
        return ServiceRecord::Parse(files.ReadAll(path));
    } catch (const std::exception& error) {
        // The parser's message quotes the bytes it stopped at.
        Log::Warning("Stand-in game services: '" + path + "' cannot be read (" + EscapedForLog(error.what(), 200) +
                     "); it is set aside");
    }
    // A failed rename is only logged: the caller still gets no record and goes on to its fallback,
    // with the file left where it was.
    try {
        files.Replace(path, path + ".damaged");
    } catch (const std::exception& error) {
        Log::Warning("Stand-in game services: '" + path + "' could not be set aside (" + error.what() + ")");
    }
    return std::nullopt;
}

}  // namespace

std::string ServiceStore::Path() {
    return JoinPath(Engine::Get().Application().PersistentDataPath(), FILE_NAME);
}

void ServiceStore::Load() {
    if (_loaded) {
        return;
    }
    // Set before the read, so the files are tried once even when neither gives a record. A second
    // read would replace scores that a failed save had left in memory only.
    _loaded = true;
    FileSystem& files = Engine::Get().Files();
    const std::string path = Path();
    std::optional<ServiceRecord> record = ReadRecord(files, path);
    // The old copy is tried both when the main file is missing and when it was set aside.
    if (!record) {
        record = ReadRecord(files, SafeWriteOldPath(path));
        if (record) {
            Log::Warning("Stand-in game services: the old copy of '" + path + "' is read");
        }
    }
    if (record) {
        _record = std::move(*record);
    }
}

void ServiceStore::Save() {
    // A named local, because the span handed to the writer points into this string and owns
    // nothing.
    const std::string text = _record.Text();
    const std::string path = Path();
    try {
        SafeWriteFileKeepingOld(Engine::Get().Files(), path,
                                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& error) {
        // The scores stay in memory and go with the next save; the files hold the last one.
        Log::Warning("Stand-in game services: '" + path + "' is not saved (" + error.what() + ")");
    }
}

std::optional<std::int64_t> ServiceStore::AchievementScore(const std::string& identifier) {
    Load();
    return Find(_record.achievements, identifier);
}

std::optional<std::int64_t> ServiceStore::LeaderboardScore(const std::string& identifier) {
    Load();
    return Find(_record.leaderboards, identifier);
}

void ServiceStore::SubmitAchievement(const std::string& identifier, std::int64_t score) {
    Load();
    // A new identifier starts at 0 here, so a first score of -5 is stored as 0 and a first score
    // of 40 as 40.
    std::int64_t& stored = _record.achievements[identifier];
    stored = std::max(stored, score);
    Save();
}

void ServiceStore::SubmitLeaderboard(const std::string& identifier, std::int64_t score) {
    Load();
    // Unlike an achievement, a new leaderboard entry takes its first score as given: -5 is stored
    // as -5, a later -8 leaves it, and a later 3 replaces it.
    auto [it, added] = _record.leaderboards.emplace(identifier, score);
    if (!added) {
        it->second = std::max(it->second, score);
    }
    Save();
}

std::vector<std::string> ServiceStore::AchievementIdentifiers() {
    Load();
    std::vector<std::string> identifiers;
    for (const auto& entry : _record.achievements) {
        identifiers.push_back(entry.first);
    }
    return identifiers;
}

std::vector<std::string> ServiceStore::Lines() {
    Load();
    std::vector<std::string> lines;
    // Pointers, so that neither map is copied. An identifier present in both gives two lines.
    for (const auto* scores : {&_record.achievements, &_record.leaderboards}) {
        for (const auto& [identifier, score] : *scores) {
            lines.push_back(identifier + ": " + std::to_string(score));
        }
    }
    return lines;
}

}  // namespace platform::sdk
