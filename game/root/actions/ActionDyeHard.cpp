/*
 * Fades from the colour found at Start, so each run begins at the target's current tint.
 */
#include "game/root/actions/ActionDyeHard.hpp"

#include "game/root/actions/IActionTarget.hpp"
#include "game/root/actions/color_math.hpp"

namespace Alpha {

void ActionDyeHard::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    _startValue = target.Color();
    _delta = ColorDelta(_endValue, _startValue);
}

void ActionDyeHard::Update(float f) {
    platform::Color tint = ColorAlong(_startValue, _delta, f);
    // Overwrites the interpolated alpha with the target's current one.
    tint.a = _target->Color().a;
    _target->SetColor(tint);
}

}  // namespace Alpha
