#pragma once

#include "game/root/tween/TweenFiniteTime.hpp"

#include <limits>

namespace Tween {

// A tween that runs over its duration. The first step after a start applies progress 0
// whatever the frame's seconds; later steps min(1, elapsed / duration). A duration of 0 or
// less given to the constructor becomes the smallest positive float (0, then 1 on the next
// frame); composites keep a total of exactly 0, and an interval of duration 0 applies 1 on
// its first step.
class TweenInterval : public TweenFiniteTime {
public:
    static constexpr float MinDuration = std::numeric_limits<float>::denorm_min();

    float Elapsed() const { return _elapsed; }

    bool Done() const override { return _duration <= _elapsed; }
    void Start(ITarget& target) override;
    void Step(float dt) override;

protected:
    explicit TweenInterval(float duration) : TweenFiniteTime(duration > 0.0f ? duration : MinDuration) {}
    struct ExactDuration {};
    TweenInterval(float duration, ExactDuration) : TweenFiniteTime(duration) {}

    float _elapsed = 0.0f;
    bool _firstTick = true;
};

}  // namespace Tween
