/*
 * Works out at Start how far each axis turns, signed by the direction, and leaves the result as
 * the base's start value and delta.
 */
#include "game/root/tween/RotationTo.hpp"

#include <cmath>

namespace Tween {

namespace {

// Corrects by one full turn at most: 350 becomes -10, while 180 and -180 both stay as they are.
float Shortest(float change) {
    if (change > 180.0f) {
        change -= 360.0f;
    }
    if (change < -180.0f) {
        change += 360.0f;
    }
    return change;
}

// The sign of the change picks the way round: a change of 90 stays 90 counterclockwise but becomes
// -270 clockwise, and 0 stays 0 either way.
float Along(float change, RotationDirection direction) {
    switch (direction) {
        case RotationDirection::ShortestArc:
            return Shortest(change);
        case RotationDirection::Clockwise:
            if (change > 0.0f) {
                change -= 360.0f;
            }
            if (change < -360.0f) {
                change += 360.0f;
            }
            return change;
        case RotationDirection::Counterclockwise:
            if (change < 0.0f) {
                change += 360.0f;
            }
            if (change > 360.0f) {
                change -= 360.0f;
            }
            return change;
    }
    return change;
}

}  // namespace

void RotationTo::Start(ITarget& target) {
    VectorBy::Start(target);
    // fmod keeps the sign, so 730 becomes 10 and -450 becomes -90.
    _startValue = {std::fmod(_startValue.x, 360.0f), std::fmod(_startValue.y, 360.0f),
                   std::fmod(_startValue.z, 360.0f)};
    const platform::Vector3 change{Shortest(_endValue.x - _startValue.x), Shortest(_endValue.y - _startValue.y),
                                   _endValue.z - _startValue.z};
    // From 350 to 10 the raw x change of -340 was wrapped to 20; Clockwise now makes it -340
    // again, the other directions keep 20.
    _delta = {Along(change.x, _direction), Along(change.y, _direction), Along(change.z, _direction)};
}

}  // namespace Tween
