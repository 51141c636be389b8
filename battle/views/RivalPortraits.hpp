#pragma once

#include "map/dialogs/IRivalPortraits.hpp"

namespace Alpha {

// The rival hero's portrait for the invade dialog: an ArmyHeroView of a hero that is not the
// player's, with the region's ruler and the strength as its HP (installed by the application).
class RivalPortraits final : public IRivalPortraits {
public:
    void Add(platform::SceneObject& parent, const std::string& name, platform::Vector3 at, std::int32_t strength,
             const Region& region, int layer, int order) override;
};

}  // namespace Alpha
