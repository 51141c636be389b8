/*
 * Start records the colour the delta is applied to, so it must run before Update; channels outside
 * the mask keep the target's current colour.
 */
#include "game/root/tween/ColorBy.hpp"

#include "game/root/actions/color_math.hpp"
#include "game/root/tween/ITarget.hpp"

namespace Tween {

void ColorBy::Start(ITarget& target) {
    TweenInterval::Start(target);
    _start = target.Color();
}

void ColorBy::Update(float f) {
    _target->SetColor(Masked(_target->Color(), _start, _delta, f, _channels));
}

}  // namespace Tween
