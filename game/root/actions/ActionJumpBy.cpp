/*
 * Moves a target by a share of an offset from its captured start and adds parabolic hops to y.
 */
#include "game/root/actions/ActionJumpBy.hpp"

#include "game/root/actions/IActionTarget.hpp"

#include <cmath>

namespace Alpha {

void ActionJumpBy::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    _startValue = target.Position();
}

void ActionJumpBy::Update(float f) {
    const float hop = std::fmod(static_cast<float>(_jumps) * f, 1.0f);
    // With 2 jumps, f = 0.25 gives hop 0.5 and lift equal to the full height; at f = 1 hop wraps
    // to 0, so the target lands.
    const float lift = 4.0f * _height * hop * (1.0f - hop);
    _target->SetPosition(_startValue + platform::Vector3{_delta.x * f, _delta.y * f + lift, _delta.z});
}

}  // namespace Alpha
