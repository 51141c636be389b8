#pragma once

#include "game/root/tween/BaseTween.hpp"

namespace Tween {

// A tween with a duration in seconds.
class TweenFiniteTime : public BaseTween {
public:
    virtual float Duration() const { return _duration; }

protected:
    explicit TweenFiniteTime(float duration) : _duration(duration) {}

    float _duration;
};

}  // namespace Tween
