#pragma once

#include "services/gamecenter/GameCenterObjectsCollection.hpp"
#include "services/gamecenter/GcLeaderboard.hpp"

#include <cstdint>
#include <string_view>

namespace Ostra::GameCenter {

// The registered leaderboards, with a local score by identifier (false for an unknown one).
class LeaderboardsCollection : public GameCenterObjectsCollection<GcLeaderboard> {
public:
    bool SetScore(std::string_view identifier, std::int32_t score);
};

}  // namespace Ostra::GameCenter
