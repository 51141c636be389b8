#pragma once

#include "game/root/tween/TweenInterval.hpp"

#include <memory>

namespace Tween {

// Base of the tween eases: wraps one interval tween and runs for its duration (read at
// construction) on a clock of its own, handing it Update(g(f)). The wrapped tween is
// started and stopped with the ease but never stepped.
class TweenEase : public TweenInterval {
public:
    using TargetType = ITarget;
    using WrappedType = TweenInterval;

    void Start(ITarget& target) override;
    void Stop() override;

    TweenInterval& Wrapped() const { return *_tween; }

protected:
    explicit TweenEase(std::unique_ptr<TweenInterval> tween);

    std::unique_ptr<TweenInterval> _tween;
};

}  // namespace Tween
