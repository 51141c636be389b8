#pragma once

#include "game/root/tween/TweenInterval.hpp"

namespace Tween {

// Only takes its duration: a pause in a sequence.
class Delay final : public TweenInterval {
public:
    explicit Delay(float duration) : TweenInterval(duration) {}

    void Update(float) override {}
};

}  // namespace Tween
