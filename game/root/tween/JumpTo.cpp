/*
 * Works out the hop's delta at Start, after the base has captured the start position.
 */
#include "game/root/tween/JumpTo.hpp"

namespace Tween {

void JumpTo::Start(ITarget& target) {
    JumpBy::Start(target);
    _delta = _endValue - _startValue;
}

}  // namespace Tween
