#pragma once

#include "game/root/tween/VectorBy.hpp"

namespace Tween {

// Moves the target to an end point along a bent path: one axis by sqrt(f), the other by
// f^flection (x by the root unless `leftFlection`); the depth is at its end from the first
// update on. The point is written whole, whatever the mask.
class PositionDropTo final : public VectorTo<PositionProperty> {
public:
    PositionDropTo(platform::Vector3 position, float duration, float flection, bool leftFlection = false,
                   Space space = Space::Self)
        : VectorTo(position, duration, space), _flection(flection), _leftFlection(leftFlection) {}
    PositionDropTo(float x, float y, float z, float duration, float flection, bool leftFlection = false,
                   Space space = Space::Self)
        : PositionDropTo(platform::Vector3{x, y, z}, duration, flection, leftFlection, space) {}

    void Update(float f) override;

private:
    float _flection;
    bool _leftFlection;
};

}  // namespace Tween
