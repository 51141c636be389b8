/*
 * Derives the jump offset at start, after the base Start has captured the position.
 */
#include "game/root/actions/ActionJumpTo.hpp"

namespace Alpha {

void ActionJumpTo::Start(IActionTarget& target) {
    ActionJumpBy::Start(target);
    _delta = _endValue - _startValue;
}

}  // namespace Alpha
