#pragma once

#include "game/root/tween/TweenInterval.hpp"

#include <limits>
#include <memory>

namespace Tween {

// Runs its child `times` passes in a row; its duration is times x the child's (a child of
// no duration counting as the smallest positive float). A frame past a pass boundary ends
// the running pass with 1 and restarts the child (a By child goes on from where it ended)
// before applying the rest. times below 1 raises ArgumentError "The value of argument
// 'times' must be greater than zero. Perhaps you have wanted to use TweenRepeatForever?".
class Repeat final : public TweenInterval {
public:
    explicit Repeat(std::unique_ptr<TweenFiniteTime> tween, int times = std::numeric_limits<int>::max());

    void Start(ITarget& target) override;
    void Stop() override;
    void Update(float f) override;

private:
    // Ends the running pass with `f` and starts the child again; false when that update
    // stopped the repeat.
    bool Restart(float f);

    std::unique_ptr<TweenFiniteTime> _tween;
    int _times;
    float _step;
    int _current = 0;
};
}  // namespace Tween
