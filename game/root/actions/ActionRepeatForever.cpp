/*
 * Loops one owned child by passing it each frame's time and restarting it when it reports done.
 */
#include "game/root/actions/ActionRepeatForever.hpp"

#include "platform/io/errors.hpp"

namespace Alpha {

ActionRepeatForever::ActionRepeatForever(std::unique_ptr<ActionInterval> action) : _action(std::move(action)) {
    if (!_action) {
        throw platform::ArgumentNullError("action");
    }
}

void ActionRepeatForever::Start(IActionTarget& target) {
    Action::Start(target);
    _action->Start(target);
}

void ActionRepeatForever::Stop() {
    _target = nullptr;
    _action->Stop();
}

void ActionRepeatForever::Step(float dt) {
    _action->Step(dt);
    // The child's step may run a callback that stops this action and clears _target, so that is
    // checked before the restart dereferences it.
    if (_target == nullptr || !_action->isDone()) {
        return;
    }
    // The overshoot of the finished cycle is dropped.
    _action->Stop();
    _action->Start(*_target);
    _action->Update(0.0f);
}

}  // namespace Alpha
