#pragma once

#include "services/gamecenter/GcAchievement.hpp"

#include <optional>
#include <string>

namespace Ostra::GameCenter {

// The framework's storage-backed achievement: its value lives at a dotted path of the
// framework's user data (PlayerData), or, without a key, in GameCenterCache under its
// identifier. Made before the module starts.
class Achievement : public GcAchievement {
public:
    // Reads its value from the user data at `keyName` (ArgumentNullError "keyName" when
    // empty).
    Achievement(const std::string& keyName, std::string identifier, std::int32_t minValue, std::int32_t maxValue,
                std::optional<std::string> progressStatIdentifier);
    // No key: the cache keeps the value; it is read when the module starts.
    Achievement(std::string identifier, std::int32_t minValue, std::int32_t maxValue,
                std::optional<std::string> progressStatIdentifier);
    Achievement(std::string identifier, std::int32_t maxValue, std::optional<std::string> progressStatIdentifier);

    const std::string& NodePath() const { return _key; }

    void OnLoadData() override;
    void OnValueChanged(DataSource source, std::int32_t value) override;

private:
    std::string _key;
};

}  // namespace Ostra::GameCenter
