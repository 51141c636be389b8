#pragma once

#include "game/root/actions/ActionFiniteTime.hpp"

#include <limits>

namespace Alpha {

// An action that runs over its duration. Its first step after a start applies progress 0
// whatever the frame's seconds were; each later step adds the frame's seconds and applies
// min(1, elapsed / duration). A duration of 0 or less (or NaN) becomes the smallest
// positive float, so such an interval applies 0, then 1 on the next frame with seconds
// above 0. Denormals must not be flushed to zero for that division to give +inf.
class ActionInterval : public ActionFiniteTime {
public:
    static constexpr float MinDuration = std::numeric_limits<float>::denorm_min();

    float Elapsed() const { return _elapsed; }

    bool isDone() const override { return _elapsed >= _duration; }
    void Start(IActionTarget& target) override;
    void Step(float dt) override;

protected:
    explicit ActionInterval(float duration) : ActionFiniteTime(duration > 0.0f ? duration : MinDuration) {}
    // Composites keep their true total, 0 included; the progress of a total of 0 is 1.
    struct ExactDuration {};
    ActionInterval(float duration, ExactDuration) : ActionFiniteTime(duration) {}

    float _elapsed = 0.0f;
    bool _firstTick = true;
};

}  // namespace Alpha
