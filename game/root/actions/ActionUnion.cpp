/*
 * Drives children of different lengths from one progress value by scaling that value for each
 * child. Start must come before Update, since it hands the target to the children.
 */
#include "game/root/actions/ActionUnion.hpp"

#include <algorithm>

namespace Alpha {

ActionUnion::ActionUnion(ActionChildren::List actions) : ActionUnion(ActionChildren(std::move(actions))) {}

ActionUnion::ActionUnion(ActionChildren children)
    : ActionInterval(children.LongestDuration(), ExactDuration{}), _actions(std::move(children)) {}

void ActionUnion::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    _actions.Rearm();
    for (int i = 0; i < _actions.Count(); ++i) {
        _actions.Start(i, target);
    }
}

void ActionUnion::Stop() {
    for (int i = 0; i < _actions.Count(); ++i) {
        _actions.Stop(i);
    }
    ActionInterval::Stop();
}

void ActionUnion::Update(float f) {
    for (int i = 0; i < _actions.Count(); ++i) {
        // With children of 1 and 2 seconds the first has share 0.5: f = 0.25 gives it 0.5, and
        // from f = 0.5 on it gets 1.
        const float share = _duration > 0.0f ? _actions.DurationOf(i) / _duration : 1.0f;
        // The longest child receives f unclamped, so an overshooting ease still reaches it.
        _actions.Update(i, share == 1.0f ? f : std::min(1.0f, f / share));
        // A callback stopped the union: its children have no target any more.
        if (_target == nullptr) {
            return;
        }
    }
}

}  // namespace Alpha
