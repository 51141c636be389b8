#pragma once

#include "game/root/actions/ActionJumpBy.hpp"

namespace Alpha {

// Hops the target to an end position from wherever it is when the action starts.
class ActionJumpTo final : public ActionJumpBy {
public:
    ActionJumpTo(platform::Vector3 end, int jumps, float height, float duration)
        : ActionJumpBy({}, jumps, height, duration), _endValue(end) {}

    void Start(IActionTarget& target) override;

private:
    platform::Vector3 _endValue;
};

}  // namespace Alpha
