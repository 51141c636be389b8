#pragma once

#include "game/root/tween/JumpBy.hpp"

namespace Tween {

// Hops the target to an end point from wherever it is at Start.
class JumpTo final : public JumpBy {
public:
    JumpTo(platform::Vector3 position, int jumps, float height, float duration, Space space = Space::Self)
        : JumpBy(platform::Vector3{}, jumps, height, duration, space), _endValue(position) {}

    void Start(ITarget& target) override;

private:
    platform::Vector3 _endValue;
};

}  // namespace Tween
