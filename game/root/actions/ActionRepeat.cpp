/*
 * Repeats one owned child inside a single interval. Update sends a child of no duration to
 * UpdateInstant and any other through RepeatPass, which is handed Restart to end one repetition
 * and begin the next. Both paths check _target, which Stop clears, to notice that a child's update
 * has ended the repeat.
 */
#include "game/root/actions/ActionRepeat.hpp"

#include "game/root/actions/repeat_passes.hpp"
#include "platform/io/errors.hpp"

#include <stdexcept>

namespace Alpha {

namespace {

float Checked(const std::unique_ptr<ActionFiniteTime>& action, int times) {
    if (!action) {
        throw platform::ArgumentNullError("action");
    }
    if (times < 1) {
        throw platform::NotSupportedError(
            "times value must be an integer greater than zero. Maybe you want to use ActionRepeatForever.");
    }
    const float duration = action->Duration();
    return static_cast<float>(times) * (duration > 0.0f ? duration : ActionInterval::MinDuration);
}

}  // namespace

// Checked runs in the base initialiser, so a null child is refused before _isInstant dereferences
// it. _action must stay declared ahead of _isInstant, which reads it.
ActionRepeat::ActionRepeat(std::unique_ptr<ActionFiniteTime> action, int times)
    : ActionInterval(Checked(action, times)), _action(std::move(action)), _isInstant(_action->Duration() == 0.0f),
      _times(times), _step(1.0f / static_cast<float>(times)) {
    if (_step == 0.0f && !_isInstant) {
        throw std::runtime_error("times value is very high.");
    }
}

void ActionRepeat::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    _action->Start(target);
    _current = 0;
}

void ActionRepeat::Stop() {
    _target = nullptr;
    _action->Stop();
}

bool ActionRepeat::Restart(float f) {
    _action->Update(f);
    // The update may have run a callback that stopped the repeat; starting the child again would
    // then dereference null.
    if (_target == nullptr) {
        return false;
    }
    _action->Stop();
    _action->Start(*_target);
    return true;
}

void ActionRepeat::UpdateInstant(float f) {
    // With 3 times, the first step below f = 1 fires once, later ones fire nothing, and f = 1
    // fires the remaining two.
    const int due = f >= 1.0f ? _times : 1;
    while (_current < due) {
        // Start has already armed the child for its first firing, so only later firings need a
        // stop and a start.
        if (_current > 0) {
            _action->Stop();
            _action->Start(*_target);
        }
        _action->Update(1.0f);
        ++_current;
        if (_target == nullptr) {
            return;
        }
    }
}

void ActionRepeat::Update(float f) {
    if (_isInstant) {
        UpdateInstant(f);
        return;
    }
    const auto local = Alpha::RepeatPass(f, _step, _times, _current, [this](float g) { return Restart(g); });
    if (local && _target != nullptr) {
        _action->Update(*local);
    }
}

}  // namespace Alpha
