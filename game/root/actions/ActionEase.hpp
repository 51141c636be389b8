#pragma once

#include "game/root/actions/ActionInterval.hpp"

#include <memory>

namespace Alpha {

// Base of the eases: wraps one interval action and runs for its duration on a clock of its
// own, handing the wrapped action Update(g(f)) for its own progress f. The wrapped
// action is started and stopped with the ease but never stepped.
class ActionEase : public ActionInterval {
public:
    using TargetType = IActionTarget;
    using WrappedType = ActionInterval;

    void Start(IActionTarget& target) override;
    void Stop() override;

    ActionInterval& Wrapped() const { return *_action; }

protected:
    explicit ActionEase(std::unique_ptr<ActionInterval> action);

    std::unique_ptr<ActionInterval> _action;
};

}  // namespace Alpha
