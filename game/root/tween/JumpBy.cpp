/*
 * Adds hops to a straight move, working out each position afresh from the start captured in Start.
 */
#include "game/root/tween/JumpBy.hpp"

#include "game/root/tween/tween_properties.hpp"

#include <cmath>

namespace Tween {

void JumpBy::Start(ITarget& target) {
    TweenInterval::Start(target);
    _startValue = PositionProperty::Get(target, _space);
}

void JumpBy::Update(float f) {
    // q is the progress within the current hop: 2 jumps at f = 0.25 give q = 0.5 and an arc of
    // exactly the height; at f = 1 q wraps to 0, so the target lands.
    const float q = std::fmod(static_cast<float>(_jumps) * f, 1.0f);
    const float arc = 4.0f * _height * q * (1.0f - q);
    PositionProperty::Set(*_target, _space,
                          {_startValue.x + _delta.x * f, _startValue.y + _delta.y * f + arc, _startValue.z + _delta.z});
}

}  // namespace Tween
