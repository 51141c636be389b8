#pragma once

#include <limits>

namespace Alpha {

class IActionTarget;

// Base of every action: something that changes a target over time or at once. The
// manager starts it (Start, at once inside RunAction), steps it each frame with the frame's
// seconds (Step), and stops it when it is done or stopped (Stop clears the target, which
// composites read to notice a stop from inside a callback). Update applies a progress:
// 0 is the start, 1 the end; eases may pass values outside [0, 1]. One action object runs
// on one target at a time.
class Action {
public:
    virtual ~Action() = default;

    // Callers set small numbers to stop an action later by tag.
    int Tag = std::numeric_limits<int>::max();

    IActionTarget* Target() const { return _target; }

    virtual bool isDone() const { return true; }
    virtual void Start(IActionTarget& target) { _target = &target; }
    virtual void Stop() { _target = nullptr; }
    virtual void Step(float dt) = 0;
    virtual void Update(float f) = 0;

protected:
    IActionTarget* _target = nullptr;
};

}  // namespace Alpha
