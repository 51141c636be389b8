#pragma once

#include "services/gamecenter/GameCenter.hpp"

#include <memory>
#include <vector>

namespace Ostra::GameCenter {

// The base of the mobile platforms: loads and submissions as four batch operations, each of
// which calls its callback exactly once, during the call or later (on the main thread).
class GameCenterMobile : public GameCenter {
public:
    using AchievementBatch = std::vector<std::shared_ptr<GcAchievement>>;
    using LeaderboardBatch = std::vector<std::shared_ptr<GcLeaderboard>>;

    // The achievements batch, then the leaderboards batch, each only when it needs
    // processing; a batch's result is its callback's code (UnknownException when the
    // callback came without arguments).
    std::shared_ptr<IRoutine> RequestData(std::shared_ptr<ISyncOperationContext> context) override;
    std::shared_ptr<IRoutine> SubmitData(std::shared_ptr<ISyncOperationContext> context) override;

    virtual void LoadAchievementsImpl(const AchievementBatch& achievements, GameCenterEventHandler callback) = 0;
    virtual void SubmitAchievementsImpl(const AchievementBatch& achievements, GameCenterEventHandler callback) = 0;
    virtual void LoadLeaderboardsImpl(const LeaderboardBatch& leaderboards, GameCenterEventHandler callback) = 0;
    virtual void SubmitLeaderboardsImpl(const LeaderboardBatch& leaderboards, GameCenterEventHandler callback) = 0;

protected:
    GameCenterMobile() = default;
};

}  // namespace Ostra::GameCenter
