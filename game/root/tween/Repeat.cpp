/*
 * Spreads the repeat's progress over passes of one child. Update lets the shared pass helper work
 * out the progress inside the current pass, with Restart as its callback for closing a pass and
 * opening the next.
 */
#include "game/root/tween/Repeat.hpp"

#include "game/root/actions/repeat_passes.hpp"
#include "platform/io/errors.hpp"

#include <stdexcept>

namespace Tween {

namespace {

// Runs while the base is being initialised, before the child is moved into _tween, so a null child
// is refused before its duration is read. Three passes of 0.5 give 1.5.
float Checked(const std::unique_ptr<TweenFiniteTime>& tween, int times) {
    if (!tween) {
        throw platform::ArgumentNullError("tween");
    }
    if (times < 1) {
        throw platform::ArgumentError(
            "The value of argument 'times' must be greater than zero. Perhaps you have wanted to use "
            "TweenRepeatForever?");
    }
    const float pass = tween->Duration() > 0.0f ? tween->Duration() : TweenInterval::MinDuration;
    return static_cast<float>(times) * pass;
}

}  // namespace

// _step is the share of the progress one pass takes: 0.25 for 4 times.
Repeat::Repeat(std::unique_ptr<TweenFiniteTime> tween, int times)
    : TweenInterval(Checked(tween, times)), _tween(std::move(tween)), _times(times),
      _step(1.0f / static_cast<float>(times)) {
    if (_duration != 0.0f && _step <= 0.0f) {
        throw std::runtime_error("Failed to create Repeat tween. Duration / times <= 0");
    }
}

void Repeat::Start(ITarget& target) {
    TweenInterval::Start(target);
    _tween->Start(target);
    _current = 0;
}

void Repeat::Stop() {
    _target = nullptr;
    _tween->Stop();
}

bool Repeat::Restart(float f) {
    _tween->Update(f);
    // The child's update may run a callback that stops this repeat, which clears _target; going on
    // would dereference null.
    if (_target == nullptr) {
        return false;
    }
    _tween->Stop();
    _tween->Start(*_target);
    return true;
}

void Repeat::Update(float f) {
    const auto local = Alpha::RepeatPass(f, _step, _times, _current, [this](float g) { return Restart(g); });
    if (local && _target != nullptr) {
        _tween->Update(*local);
    }
}

}  // namespace Tween
