#pragma once

#include "services/gamecenter/DataSource.hpp"
#include "services/gamecenter/GcObject.hpp"

#include <cstdint>
#include <string>

namespace Ostra::GameCenter {

// A leaderboard counted locally: the best 64-bit score reached here, beside the score the
// service last reported (-1 while unknown). The local score only rises, without clamping.
class GcLeaderboard : public GcObject {
public:
    explicit GcLeaderboard(std::string identifier);
    // Then Initialize(score): only before the module has started.
    GcLeaderboard(std::string identifier, std::int64_t score);

    std::int64_t Score() const { return _localScore; }
    void SetScore(std::int64_t score) { SetScore(DataSource::Local, score); }
    std::int64_t RemoteScore() const { return _remoteScore; }
    bool Synchronized() const override { return _localScore == _remoteScore; }

    void Initialize(std::int64_t score);
    void SetScore(DataSource source, std::int64_t score);
    virtual void Reset();
    // "Leaderboard id=… score=… remoteScore=…".
    std::string ToString() const override;

    virtual void OnLoadData();
    // Runs for every rise of the local score, Init included, and for a reset.
    virtual void OnScoreChanged(DataSource source, std::int64_t score);

private:
    std::int64_t _localScore = 0;
    std::int64_t _remoteScore = -1;
};

}  // namespace Ostra::GameCenter
