#pragma once

#include "game/root/tween/TweenInterval.hpp"

#include <memory>

namespace Tween {

// Restarts its child without end; it is never done, so only StopTween, StopAllTweens or
// the destruction of its target end it. The frame a pass ends shows the start of the next
// (the overshoot is dropped); the restarted child's next step applies 0 again.
class RepeatForever final : public BaseTween {
public:
    explicit RepeatForever(std::unique_ptr<TweenInterval> tween);

    bool Done() const override { return false; }
    void Start(ITarget& target) override;
    void Stop() override;
    void Step(float dt) override;
    void Update(float) override {}

private:
    std::unique_ptr<TweenInterval> _tween;
};

}  // namespace Tween
