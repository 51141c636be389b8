#pragma once

#include "game/root/tween/VectorBy.hpp"

namespace Tween {

// Turns the target to Euler angles (degrees) on the axes of its mask, along a direction.
// At Start x and y are pre-wrapped to the shorter turn and z is not; then each change is
// fitted to the direction: ShortestArc within (-180, 180], Clockwise negative, within
// [-360, 0], Counterclockwise positive, within [0, 360].
class RotationTo final : public VectorBy<RotationProperty> {
public:
    RotationTo(platform::Vector3 angle, float duration, RotationDirection direction = RotationDirection::ShortestArc,
               Space space = Space::Self, Axes axes = Axes::All)
        : VectorBy(platform::Vector3{}, duration, space, axes), _endValue(angle), _direction(direction) {}
    RotationTo(float x, float y, float z, float duration, RotationDirection direction = RotationDirection::ShortestArc,
               Space space = Space::Self, Axes axes = Axes::All)
        : RotationTo(platform::Vector3{x, y, z}, duration, direction, space, axes) {}

    void Start(ITarget& target) override;

private:
    platform::Vector3 _endValue;
    RotationDirection _direction;
};

}  // namespace Tween
