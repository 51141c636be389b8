#pragma once

#include "game/root/tween/TweenInterval.hpp"
#include "game/root/tween/tween_masks.hpp"

namespace Tween {

// Hops the target `jumps` times (at least once), each hop a parabola `height` above the
// straight path along the delta; the depth is at its end from the first update on.
class JumpBy : public TweenInterval {
public:
    JumpBy(platform::Vector3 position, int jumps, float height, float duration, Space space = Space::Self)
        : TweenInterval(duration), _jumps(jumps < 1 ? 1 : jumps), _height(height), _delta(position), _space(space) {}
    JumpBy(float x, float y, float z, int jumps, float height, float duration, Space space = Space::Self)
        : JumpBy(platform::Vector3{x, y, z}, jumps, height, duration, space) {}

    void Start(ITarget& target) override;
    void Update(float f) override;

protected:
    int _jumps;
    float _height;
    platform::Vector3 _startValue;
    platform::Vector3 _delta;
    Space _space;
};
}  // namespace Tween
