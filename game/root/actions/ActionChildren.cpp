/*
 * Holds a composite's children with their durations, read once at construction, so later sums and
 * the fire-once rule do not ask the actions again.
 */
#include "game/root/actions/ActionChildren.hpp"

#include "platform/io/errors.hpp"

#include <algorithm>

namespace Alpha {

ActionChildren::ActionChildren(List actions) {
    _children.reserve(actions.size());
    for (auto& action : actions) {
        if (!action) {
            throw platform::ArgumentNullError("actions");
        }
        // Read before the push, since the move leaves the pointer empty.
        const float duration = action->Duration();
        _children.push_back({std::move(action), duration});
    }
}

float ActionChildren::TotalDuration() const {
    float total = 0.0f;
    for (const Child& child : _children) {
        total += child.duration;
    }
    return total;
}

float ActionChildren::LongestDuration() const {
    float longest = 0.0f;
    for (const Child& child : _children) {
        longest = std::max(longest, child.duration);
    }
    return longest;
}

void ActionChildren::Rearm() {
    for (Child& child : _children) {
        child.fired = false;
    }
}

void ActionChildren::Update(int index, float f) {
    Child& child = _children[static_cast<std::size_t>(index)];
    // Exactly 0 is meant: a plain interval's duration is at least the smallest positive float, so
    // it is updated every time.
    if (child.duration == 0.0f) {
        if (child.fired) {
            return;
        }
        // Set before the update, so a callback that leads back here cannot fire the child twice.
        child.fired = true;
    }
    child.action->Update(f);
}

}  // namespace Alpha
