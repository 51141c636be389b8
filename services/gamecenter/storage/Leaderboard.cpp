#include "services/gamecenter/storage/Leaderboard.hpp"

#include "framework/data/PlayerData.hpp"
#include "platform/io/errors.hpp"
#include "services/gamecenter/storage/GameCenterCache.hpp"

#include <utility>

namespace Ostra::GameCenter {

Leaderboard::Leaderboard(const std::string& keyName, std::string identifier) : GcLeaderboard(std::move(identifier)) {
    if (keyName.empty()) {
        throw platform::ArgumentNullError("keyName");
    }
    _key = keyName;
    Initialize(IO::PlayerData::Instance().Data().OptFromPath<std::int64_t>(_key, 0));
}

Leaderboard::Leaderboard(std::string identifier) : GcLeaderboard(std::move(identifier)) {}

void Leaderboard::OnLoadData() { Initialize(GameCenterCache::Instance().GetLeaderboardValue(Identifier, 0)); }

void Leaderboard::OnScoreChanged(DataSource, std::int64_t score) {
    if (_key.empty()) {
        GameCenterCache::Instance().SetLeaderboardValue(Identifier, score);
        return;
    }
    IO::PlayerData& data = IO::PlayerData::Instance();
    data.Data().SetToPath(_key, score);
    data.SetDirty();
}

}  // namespace Ostra::GameCenter
