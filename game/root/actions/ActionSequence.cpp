/*
 * Plays children in order by giving each a window of the sequence's progress. Update asks Find for
 * the child due at f, MoveTo walks _current to it, ending and starting children on the way, and
 * that child then gets its local progress. Start must come first, since _current is -1 until then
 * and Update does nothing.
 */
#include "game/root/actions/ActionSequence.hpp"

#include "platform/io/errors.hpp"

namespace Alpha {

ActionSequence::ActionSequence(ActionChildren::List actions) : ActionSequence(ActionChildren(std::move(actions))) {}

// The base is initialised before _actions, so the total is read before the children are moved
// away.
ActionSequence::ActionSequence(ActionChildren children)
    : ActionInterval(children.TotalDuration(), ExactDuration{}), _actions(std::move(children)) {}

void ActionSequence::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    if (_actions.Count() == 0) {
        throw platform::IndexOutOfRangeError();
    }
    _actions.Rearm();
    _current = 0;
    _actions.Start(0, target);
}

void ActionSequence::Stop() {
    _target = nullptr;
    // Before the first Start _current is -1, so stopping then touches no child.
    if (_current >= 0 && _current < _actions.Count()) {
        _actions.Stop(_current);
    }
}

ActionSequence::Window ActionSequence::Find(float f) const {
    const int last = _actions.Count() - 1;
    const float total = _duration;
    // With no total to divide by, the last child is chosen at once and MoveTo runs the earlier
    // ones on the way.
    if (total == 0.0f) {
        return {last, 1.0f, 1.0f};
    }
    if (f >= 1.0f) {
        return {last, (total - _actions.DurationOf(last)) / total, 1.0f};
    }
    if (f <= 0.0f) {
        return {0, 0.0f, _actions.DurationOf(0) / total};
    }
    float sum = 0.0f;
    float start = 0.0f;
    // Durations 1 and 3 give windows 0 to 0.25 and 0.25 to 1; f = 0.25 still belongs to the first
    // child because the test is strict.
    for (int i = 0; i <= last; ++i) {
        sum += _actions.DurationOf(i) / total;
        if (sum < f) {
            start = sum;
        } else {
            return {i, start, sum};
        }
    }
    // Only rounding leaves f beyond the last window.
    return {last, start, sum};
}

bool ActionSequence::MoveTo(int index) {
    while (_current != index) {
        // When f falls back, children are left in reverse order with progress 0 and the one before
        // is started again.
        const bool forwards = _current < index;
        _actions.Update(_current, forwards ? 1.0f : 0.0f);
        if (_target == nullptr) {
            return false;
        }
        _actions.Stop(_current);
        _current += forwards ? 1 : -1;
        _actions.Start(_current, *_target);
    }
    return true;
}

void ActionSequence::Update(float f) {
    if (_current < 0) {
        return;
    }
    const Window window = Find(f);
    if (!MoveTo(window.index)) {
        return;
    }
    // In the window 0.25 to 1, f = 0.625 gives a local progress of 0.5.
    const float width = window.end - window.start;
    // A zero-width window (a child of no duration at either end) shows the child's start
    // until the sequence ends, then its end.
    const float local = width > 0.0f ? (f - window.start) / width : (f >= 1.0f ? 1.0f : 0.0f);
    _actions.Update(_current, local);
}

}  // namespace Alpha
