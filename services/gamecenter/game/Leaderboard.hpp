#pragma once

#include "services/gamecenter/GcLeaderboard.hpp"

#include <cstdint>
#include <string>

namespace Alpha {

// The game's leaderboard: its local score kept in the player profile at
// "Leaderboards." + key. Made at start-up, before the module starts.
class Leaderboard : public Ostra::GameCenter::GcLeaderboard {
public:
    // ArgumentNullError "keyName" for an empty key; the score starts from the profile.
    Leaderboard(const std::string& keyName, std::string identifier);

    const std::string& NodePath() const { return _key; }

    void OnScoreChanged(Ostra::GameCenter::DataSource source, std::int64_t score) override;

private:
    std::string _key;
};

}  // namespace Alpha
