#pragma once

#include "framework/core/profile/AppProfileExtension.hpp"

namespace Ostra {

// The game-services plug-in's settings; the one record besides the messages record that can
// be switched off.
class GameCenterExtension final : public AppProfileExtension {
public:
    bool CanDisable() const override { return true; }
    void Read(const Json::JsonObject& json) override;

    bool FindBySuffix = false;
};

}  // namespace Ostra
