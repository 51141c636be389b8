/*
 * Keeps the highest score seen from any source. A rise is stored, handed to the score hook so that
 * a subclass can save it, and then announced to the module unless it is an initial value.
 */
#include "services/gamecenter/GcLeaderboard.hpp"

#include "services/gamecenter/GameCenter.hpp"

#include <utility>

namespace Ostra::GameCenter {

GcLeaderboard::GcLeaderboard(std::string identifier) : GcObject(std::move(identifier)) {}

GcLeaderboard::GcLeaderboard(std::string identifier, std::int64_t score) : GcLeaderboard(std::move(identifier)) {
    Initialize(score);
}

void GcLeaderboard::Initialize(std::int64_t score) {
    GameCenter::AssertStarted(false, true);
    SetScore(DataSource::Init, score);
}

void GcLeaderboard::SetScore(DataSource source, std::int64_t score) {
    // Recorded before the early return, so a report at or below the local score is still kept.
    if (source == DataSource::Remote) {
        _remoteScore = score;
    }
    if (_localScore >= score) {
        return;
    }
    _localScore = score;
    OnScoreChanged(source, score);
    if (source != DataSource::Init) {
        GameCenter::NotifyLeaderboardChanged(*this, source);
    }
}

// Assigns directly because SetScore ignores a lower score; the hook lets a subclass store the
// zero.
void GcLeaderboard::Reset() {
    _localScore = 0;
    _remoteScore = -1;
    OnScoreChanged(DataSource::Init, 0);
}

std::string GcLeaderboard::ToString() const {
    return "Leaderboard id=" + Identifier + " score=" + std::to_string(_localScore) +
           " remoteScore=" + std::to_string(_remoteScore);
}

void GcLeaderboard::OnLoadData() {}
void GcLeaderboard::OnScoreChanged(DataSource, std::int64_t) {}

}  // namespace Ostra::GameCenter
