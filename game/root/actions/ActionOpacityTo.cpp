/*
 * Fades alpha linearly from the value read at start.
 */
#include "game/root/actions/ActionOpacityTo.hpp"

#include "game/root/actions/IActionTarget.hpp"

namespace Alpha {

void ActionOpacityTo::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    _startValue = target.Color().a;
    // From alpha 1 to an end of 0.25 the delta is -0.75, so f = 0.5 sets 0.625.
    _delta = _endValue - _startValue;
}

void ActionOpacityTo::Update(float f) {
    platform::Color color = _target->Color();
    color.a = _startValue + _delta * f;
    _target->SetColor(color);
}

}  // namespace Alpha
