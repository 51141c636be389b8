/*
 * Turns frame seconds into progress for Update.
 */
#include "game/root/actions/ActionInterval.hpp"

#include <algorithm>

namespace Alpha {

void ActionInterval::Start(IActionTarget& target) {
    ActionFiniteTime::Start(target);
    _firstTick = true;
    _elapsed = 0.0f;
}

void ActionInterval::Step(float dt) {
    // With a duration of 1, steps of 0.5 apply 0, 0.5, then 1.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        _elapsed += dt;
    }
    Update(_duration > 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f);
}

}  // namespace Alpha
