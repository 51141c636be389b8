#pragma once

#include "services/gamecenter/LeaderboardsCollection.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

namespace Alpha {

// One row of the game's achievements, in registration order (the order of the module's
// collection and of the achievements page).
struct AchievementDefinition {
    std::string_view Name;
    std::int32_t Goal;
    bool OneSession;
    std::span<const std::int32_t> Answers;
};

// The 42 achievements.
std::span<const AchievementDefinition> GameAchievementDefinitions();

// The profile key of the turns leaderboard's score ("Leaderboards.Moves").
inline constexpr std::string_view TurnsLeaderboardKey = "Moves";

// The start-up's registration, before the module starts: the 42 achievements, from the
// profile, into GameCenter::Achievements(); the registry installed into AchievementProgress.
// Answers a new collection with the turns leaderboard, for the plug-in.
std::shared_ptr<Ostra::GameCenter::LeaderboardsCollection> RegisterGameAchievements();

}  // namespace Alpha
