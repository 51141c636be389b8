#pragma once

#include "services/gamecenter/GcAchievement.hpp"
#include "services/gamecenter/GcLeaderboard.hpp"
#include "services/gamecenter/SyncOperationData.hpp"

namespace Ostra::GameCenter {

// The batches one load or one submission of a synchronisation works on.
class ISyncOperationContext {
public:
    virtual ~ISyncOperationContext() = default;
    virtual SyncOperationData<GcAchievement>& Achievements() = 0;
    virtual SyncOperationData<GcLeaderboard>& Leaderboards() = 0;
};

// Two new batches, both done until objects are given to them.
class SyncOperationContext final : public ISyncOperationContext {
public:
    SyncOperationData<GcAchievement>& Achievements() override { return _achievements; }
    SyncOperationData<GcLeaderboard>& Leaderboards() override { return _leaderboards; }
    bool NeedToProcess() const { return _achievements.NeedToProcess() || _leaderboards.NeedToProcess(); }

private:
    SyncOperationData<GcAchievement> _achievements;
    SyncOperationData<GcLeaderboard> _leaderboards;
};

}  // namespace Ostra::GameCenter
