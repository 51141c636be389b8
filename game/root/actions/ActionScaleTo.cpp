/*
 * Works out the delta at start, once the base Start has read the current scale.
 */
#include "game/root/actions/ActionScaleTo.hpp"

namespace Alpha {

void ActionScaleTo::Start(IActionTarget& target) {
    ActionScaleBy::Start(target);
    _delta = _endValue - _startValue;
}

}  // namespace Alpha
