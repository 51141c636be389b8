#pragma once

// The class-wide state of GameCenter, shared by its two source files (GameCenter.cpp and
// sync_routine.cpp).

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/RoutineHandle.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "services/gamecenter/GameCenter.hpp"

#include <memory>
#include <vector>

namespace Ostra::GameCenter {

struct GameCenter::State {
    platform::WeakHandle<GameCenter> instance;
    Event<GcAchievement&, DataSource> achievementChanged;
    Event<GcLeaderboard&, DataSource> leaderboardChanged;
    Event<GameCenter*, const GameCenterEventArgs&> beforeSync;
    Event<GameCenter*, const GameCenterEventArgs&> afterSync;
    bool started = false;
    std::vector<GameCenterEventHandler> syncCallback;
    platform::RoutineHandle syncRoutine;
    float autosynchPeriod = 300.0f;
    float autosynchTimer = 0.0f;
    bool enableAutosync = true;
    bool achievementsLoaded = false;
    bool leaderboardsLoaded = false;
    bool loadAchievementsOnce = true;
    bool loadLeaderboardsOnce = true;
    std::shared_ptr<AchievementsCollection> achievements = std::make_shared<AchievementsCollection>();
    std::shared_ptr<LeaderboardsCollection> leaderboards = std::make_shared<LeaderboardsCollection>();
};

}  // namespace Ostra::GameCenter
