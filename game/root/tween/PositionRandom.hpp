#pragma once

#include "game/root/tween/VectorBy.hpp"

namespace Tween {

// Moves the target to a random point around a centre: at each Start an angle in [0, 2π]
// and a radius in [minRadius, maxRadius] are drawn from the engine's random source
// (platform::Random), not the game's shared generator. The depth does not move.
class PositionRandom final : public VectorBy<PositionProperty> {
public:
    PositionRandom(platform::Vector3 center, float minRadius, float maxRadius, float duration,
                   Space space = Space::Self, Axes axes = Axes::All)
        : VectorBy(platform::Vector3{}, duration, space, axes), _center(center), _minRadius(minRadius),
          _maxRadius(maxRadius) {}

    void Start(ITarget& target) override;

private:
    platform::Vector3 _center;
    float _minRadius;
    float _maxRadius;
};

}  // namespace Tween
