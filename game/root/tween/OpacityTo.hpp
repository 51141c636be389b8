#pragma once

#include "game/root/tween/TweenInterval.hpp"

namespace Tween {

// Fades the target's alpha to an end value; red, green and blue follow whatever the target
// holds at each update.
class OpacityTo final : public TweenInterval {
public:
    OpacityTo(float opacity, float duration) : TweenInterval(duration), _endValue(opacity) {}

    void Start(ITarget& target) override;
    void Update(float f) override;

private:
    float _startValue = 0.0f;
    float _delta = 0.0f;
    float _endValue;
};

}  // namespace Tween
