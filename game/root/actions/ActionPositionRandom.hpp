#pragma once

#include "game/root/actions/ActionBy.hpp"

namespace Alpha {

// Moves the target to a random point around a centre: at Start an angle in [0, 2π] and a
// radius in [minRadius, maxRadius] are drawn from the engine's global random source
// (platform::Random), so every start picks a new destination. The depth stays.
class ActionPositionRandom final : public ActionPositionBy {
public:
    ActionPositionRandom(platform::Vector3 center, float minRadius, float maxRadius, float duration)
        : ActionPositionBy({}, duration), _center(center), _minRadius(minRadius), _maxRadius(maxRadius) {}

    void Start(IActionTarget& target) override;

private:
    platform::Vector3 _center;
    float _minRadius;
    float _maxRadius;
};

}  // namespace Alpha
