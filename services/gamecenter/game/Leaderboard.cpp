/*
 * Loads a leaderboard's score from the player profile and saves it after each rise or reset.
 */
#include "services/gamecenter/game/Leaderboard.hpp"

#include "core/profile/Player.hpp"
#include "core/profile/player_keys.hpp"
#include "platform/io/errors.hpp"

#include <utility>

namespace Alpha {

Leaderboard::Leaderboard(const std::string& keyName, std::string identifier) : GcLeaderboard(std::move(identifier)) {
    if (keyName.empty()) {
        throw platform::ArgumentNullError("keyName");
    }
    // Must precede Initialize: a saved score above 0 runs OnScoreChanged at once, which writes
    // under this key.
    _key = keyName;
    Initialize(Player::RealPlayer().DataRoot().GetInt64(PlayerKeys::LeaderboardKey(_key), 0));
}

void Leaderboard::OnScoreChanged(Ostra::GameCenter::DataSource source, std::int64_t score) {
    Player::RealPlayer().DataRoot().SetInt64(PlayerKeys::LeaderboardKey(_key), score, true);
    GcLeaderboard::OnScoreChanged(source, score);
}

}  // namespace Alpha
