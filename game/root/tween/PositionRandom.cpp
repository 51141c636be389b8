/*
 * Draws a new end point at each Start and stores the way to it as the delta of the base's move.
 */
#include "game/root/tween/PositionRandom.hpp"

#include "game/root/actions/ease_functions.hpp"
#include "platform/engine/Random.hpp"

#include <cmath>

namespace Tween {

void PositionRandom::Start(ITarget& target) {
    // The base goes first because the point's depth and the delta both need the start position.
    VectorBy::Start(target);
    const double angle = platform::Random::Range(0.0f, Alpha::Ease::TwoPi);
    const float radius = platform::Random::Range(_minRadius, _maxRadius);
    const platform::Vector3 point{_center.x + radius * static_cast<float>(std::cos(angle)),
                                  _center.y + radius * static_cast<float>(std::sin(angle)), _startValue.z};
    _delta = point - _startValue;
}

}  // namespace Tween
