#pragma once

#include "game/root/actions/Action.hpp"
#include "game/root/actions/ActionInterval.hpp"

#include <memory>

namespace Alpha {

// Runs its child again and again until stopped; it is never done, so only StopAction,
// StopAllActions or the destruction of its target end it. Each cycle lasts the child's
// duration plus one frame: the restarted child's first step applies progress 0 and no
// time carries over from one cycle into the next. It cannot be a child of a composite.
class ActionRepeatForever final : public Action {
public:
    explicit ActionRepeatForever(std::unique_ptr<ActionInterval> action);

    bool isDone() const override { return false; }
    void Start(IActionTarget& target) override;
    void Stop() override;
    void Step(float dt) override;
    void Update(float) override {}

private:
    std::unique_ptr<ActionInterval> _action;
};

}  // namespace Alpha
