#pragma once

#include "framework/core/profile/AppProfileExtension.hpp"

#include <string>

namespace Ostra {

// The analytics plug-in's settings. Always enabled when supported. Both keys are secrets:
// the asset leaves them empty and the local settings file supplies them.
class GameAnalyticsExtension final : public AppProfileExtension {
public:
    void Read(const Json::JsonObject& json) override;

    std::string GameKey;
    std::string SecretKey;
};

}  // namespace Ostra
