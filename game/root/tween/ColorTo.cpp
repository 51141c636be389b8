/*
 * Computes the delta at start, after ColorBy::Start has recorded the start colour it needs.
 */
#include "game/root/tween/ColorTo.hpp"

#include "game/root/actions/color_math.hpp"

namespace Tween {

void ColorTo::Start(ITarget& target) {
    ColorBy::Start(target);
    _delta = Alpha::ColorDelta(_end, _start);
}

}  // namespace Tween
