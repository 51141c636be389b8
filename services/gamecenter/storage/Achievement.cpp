#include "services/gamecenter/storage/Achievement.hpp"

#include "framework/data/PlayerData.hpp"
#include "platform/io/errors.hpp"
#include "services/gamecenter/storage/GameCenterCache.hpp"

#include <utility>

namespace Ostra::GameCenter {

namespace {

const std::string& RequireKey(const std::string& keyName) {
    if (keyName.empty()) {
        throw platform::ArgumentNullError("keyName");
    }
    return keyName;
}

}  // namespace

Achievement::Achievement(const std::string& keyName, std::string identifier, std::int32_t minValue,
                         std::int32_t maxValue, std::optional<std::string> progressStatIdentifier)
    : GcAchievement(std::move(identifier), minValue, maxValue, std::move(progressStatIdentifier)),
      _key(RequireKey(keyName)) {
    InitializeValue(IO::PlayerData::Instance().Data().OptFromPath<std::int32_t>(_key, 0));
}

Achievement::Achievement(std::string identifier, std::int32_t minValue, std::int32_t maxValue,
                         std::optional<std::string> progressStatIdentifier)
    : GcAchievement(std::move(identifier), minValue, maxValue, std::move(progressStatIdentifier)) {}

Achievement::Achievement(std::string identifier, std::int32_t maxValue,
                         std::optional<std::string> progressStatIdentifier)
    : Achievement(std::move(identifier), 0, maxValue, std::move(progressStatIdentifier)) {}

void Achievement::OnLoadData() { InitializeValue(GameCenterCache::Instance().GetAchievementValue(Identifier, 0)); }

void Achievement::OnValueChanged(DataSource, std::int32_t value) {
    if (_key.empty()) {
        GameCenterCache::Instance().SetAchievementValue(Identifier, value);
        return;
    }
    IO::PlayerData& data = IO::PlayerData::Instance();
    data.Data().SetToPath(_key, value);
    data.SetDirty();
}

}  // namespace Ostra::GameCenter
