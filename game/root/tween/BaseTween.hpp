#pragma once

#include <limits>

namespace Tween {

class ITarget;

// Base of every tween: the tween library's counterpart of the action library's Action,
// with its own timing rules (TweenInterval) and manager (TweenManager). Start stores the
// target (at once inside RunTween), Step advances by the frame's seconds, Update applies a
// progress (0 start, 1 end; eases may pass values outside), Stop clears the target, which
// composites read to notice a stop from inside a callback.
class BaseTween {
public:
    virtual ~BaseTween() = default;

    // Callers set small numbers (69, 96) to stop a tween later by tag.
    int Tag = std::numeric_limits<int>::max();

    ITarget* Target() const { return _target; }

    virtual bool Done() const { return true; }
    virtual void Start(ITarget& target) { _target = &target; }
    virtual void Stop() { _target = nullptr; }
    virtual void Step(float dt) = 0;
    virtual void Update(float f) = 0;

protected:
    ITarget* _target = nullptr;
};

}  // namespace Tween
