/*
 * Drives several child tweens from one progress value, scaling it for each child by how its
 * duration compares with the longest.
 */
#include "game/root/tween/Union.hpp"

#include "platform/io/errors.hpp"

#include <algorithm>

namespace Tween {

// Runs while the base is being initialised, before the list is moved into _tweens, so a null child
// raises before anything is stored.
float Union::Longest(const TweenList& tweens) {
    float longest = 0.0f;
    for (const auto& tween : tweens) {
        if (!tween) {
            throw platform::ArgumentNullError("tweens");
        }
        longest = std::max(longest, tween->Duration());
    }
    return longest;
}

Union::Union(TweenList tweens) : TweenInterval(Longest(tweens), ExactDuration{}), _tweens(std::move(tweens)) {}

void Union::Start(ITarget& target) {
    TweenInterval::Start(target);
    for (const auto& tween : _tweens) {
        tween->Start(target);
    }
}

void Union::Stop() {
    for (const auto& tween : _tweens) {
        tween->Stop();
    }
    TweenInterval::Stop();
}

void Union::Update(float f) {
    for (const auto& tween : _tweens) {
        float g = f;
        if (_duration != 0.0f) {
            // With children of 1 and 2 seconds, the first has share 0.5: f 0.25 gives it 0.5, and
            // f 0.75 gives 1.5, capped to 1.
            const float share = tween->Duration() / _duration;
            if (share == 0.0f) {
                g = f > 0.0f ? 1.0f : 0.0f;
            } else if (share != 1.0f) {
                g = std::min(1.0f, f / share);
            }
        }
        tween->Update(g);
        if (_target == nullptr) {
            return;
        }
    }
}

}  // namespace Tween
