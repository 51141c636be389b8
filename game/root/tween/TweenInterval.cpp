/*
 * Turns frame seconds into progress between 0 and 1 for Update.
 */
#include "game/root/tween/TweenInterval.hpp"

#include <algorithm>

namespace Tween {

void TweenInterval::Start(ITarget& target) {
    TweenFiniteTime::Start(target);
    _firstTick = true;
    _elapsed = 0.0f;
}

void TweenInterval::Step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        _elapsed += dt;
    }
    // Duration 0.5 with steps of 0.2 gives 0, 0.4, 0.8, 1.
    Update(_duration == 0.0f ? 1.0f : std::min(1.0f, _elapsed / _duration));
}

}  // namespace Tween
