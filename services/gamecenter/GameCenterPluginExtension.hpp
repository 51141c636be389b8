#pragma once

#include "framework/core/IOstraHostBuilder.hpp"
#include "services/gamecenter/GameCenterSettings.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace Ostra::GameCenter {

// The host builder's ways to add the game-services plug-in.
struct GameCenterPluginExtension {
    static IOstraHostBuilder& AddGameCenter(IOstraHostBuilder& builder, GameCenterSettings settings);
    // With the profile's record, after `setup` (may be empty) has filled it.
    static IOstraHostBuilder& AddGameCenter(IOstraHostBuilder& builder,
                                            const std::function<void(GameCenterSettings&)>& setup);
    // With the profile's record, after adding the given objects to its collections in order
    // (a duplicate identifier raises the collection's error). The application delegate passes
    // the facade's own achievements, already filled, and a new leaderboards collection.
    static IOstraHostBuilder& AddGameCenter(IOstraHostBuilder& builder, const AchievementsCollection* achievements,
                                            const LeaderboardsCollection* leaderboards);
};

}  // namespace Ostra::GameCenter
