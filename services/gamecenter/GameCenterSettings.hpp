#pragma once

#include "services/gamecenter/AchievementsCollection.hpp"
#include "services/gamecenter/LeaderboardsCollection.hpp"

#include <memory>

namespace Ostra::GameCenter {

// The objects the module starts with. The application profile's game-services record
// (Ostra::GameCenterExtension) keeps the plug-in's switches; its two collections are types
// of this layer, so they live here, in the run's one record ProfileSettings(), which the
// builder extensions fill and the plug-in starts with.
struct GameCenterSettings {
    std::shared_ptr<AchievementsCollection> Achievements = std::make_shared<AchievementsCollection>();
    std::shared_ptr<LeaderboardsCollection> Leaderboards = std::make_shared<LeaderboardsCollection>();

    // The profile's record; made empty once per run (GameCenter::ResetStatics makes it anew).
    static GameCenterSettings& ProfileSettings();
};

}  // namespace Ostra::GameCenter
