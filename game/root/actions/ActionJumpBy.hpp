#pragma once

#include "game/root/actions/ActionInterval.hpp"
#include "platform/engine/Vector3.hpp"

namespace Alpha {

// Hops the target `jumps` times (at least once), each hop a parabola `height` high, while
// it travels the delta in x and y; the depth jumps to its end value on the first update.
class ActionJumpBy : public ActionInterval {
public:
    ActionJumpBy(platform::Vector3 delta, int jumps, float height, float duration)
        : ActionInterval(duration), _jumps(jumps < 1 ? 1 : jumps), _height(height), _delta(delta) {}

    void Start(IActionTarget& target) override;
    void Update(float f) override;

protected:
    int _jumps;
    float _height;
    platform::Vector3 _startValue;
    platform::Vector3 _delta;
};

}  // namespace Alpha
