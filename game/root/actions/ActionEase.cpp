/*
 * Ties the wrapped action's start and stop to the ease's own.
 */
#include "game/root/actions/ActionEase.hpp"

#include "platform/io/errors.hpp"

namespace Alpha {

namespace {

// Checks for null here because the base class needs the duration before the constructor body could
// test the pointer.
float DurationOf(const std::unique_ptr<ActionInterval>& action) {
    if (!action) {
        throw platform::ArgumentNullError("action");
    }
    return action->Duration();
}

}  // namespace

ActionEase::ActionEase(std::unique_ptr<ActionInterval> action)
    : ActionInterval(DurationOf(action)), _action(std::move(action)) {}

void ActionEase::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    _action->Start(target);
}

void ActionEase::Stop() {
    _action->Stop();
    ActionInterval::Stop();
}

}  // namespace Alpha
