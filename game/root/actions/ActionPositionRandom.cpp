/*
 * Draws a destination at each start and turns it into the offset for the inherited move.
 */
#include "game/root/actions/ActionPositionRandom.hpp"

#include "game/root/actions/ease_functions.hpp"
#include "platform/engine/Random.hpp"

#include <cmath>

namespace Alpha {

void ActionPositionRandom::Start(IActionTarget& target) {
    ActionPositionBy::Start(target);
    const double angle = platform::Random::Range(0.0f, Ease::TwoPi);
    const float radius = platform::Random::Range(_minRadius, _maxRadius);
    // Centre (10, 0), radius 2 and angle π/2 give about (10, 2); the centre's own depth has no
    // effect.
    const platform::Vector3 destination{_center.x + radius * static_cast<float>(std::cos(angle)),
                                        _center.y + radius * static_cast<float>(std::sin(angle)), _startValue.z};
    _delta = destination - _startValue;
}

}  // namespace Alpha
