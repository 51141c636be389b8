/*
 * Fades linearly from the alpha read at Start: from 1 to 0.2, f = 0.5 writes 0.6.
 */
#include "game/root/tween/OpacityTo.hpp"

#include "game/root/tween/ITarget.hpp"

namespace Tween {

void OpacityTo::Start(ITarget& target) {
    TweenInterval::Start(target);
    _startValue = target.Color().a;
    _delta = _endValue - _startValue;
}

void OpacityTo::Update(float f) {
    platform::Color color = _target->Color();
    color.a = _startValue + _delta * f;
    _target->SetColor(color);
}

}  // namespace Tween
