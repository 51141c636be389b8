#pragma once

#include "game/root/tween/TweenFiniteTime.hpp"

namespace Tween {

// A tween that happens at once: its one step applies progress 1 and it is done.
class TweenInstant : public TweenFiniteTime {
public:
    void Step(float) override { Update(1.0f); }

protected:
    TweenInstant() : TweenFiniteTime(0.0f) {}
};

}  // namespace Tween
