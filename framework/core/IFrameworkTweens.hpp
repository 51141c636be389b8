#pragma once

#include "platform/engine/Vector3.hpp"

namespace platform {
class Transform;
}

namespace Ostra {

// The framework's reach into the tween library, which sits in a higher layer: the library
// installs its implementation with FrameworkGame::SetTweens at start-up. FrameworkGame steps
// it once per frame, and FrameworkHelp's bounce animations run through it.
class IFrameworkTweens {
public:
    virtual ~IFrameworkTweens() = default;
    // Advances every running tween by one frame.
    virtual void Step() = 0;
    // Stops the transform's tweens tagged 69 and 96, then scales it to 0.8 in 0.1 s and
    // back to 1 in 0.4 s with an elastic ease-out of period 0.7853982 (tag 96).
    virtual void BounceInner(platform::Transform& transform) = 0;
    // Stops the tweens tagged 69 and 96, then scales to 1.2 in 0.3 s with an elastic
    // ease-in of period -0.7853982 and back to 1 in 0.4 s with an elastic ease-out of
    // period 0.7853982 (tag 69).
    virtual void BounceOuter(platform::Transform& transform) = 0;

    // The scroll view's jump. Both answer false when the library does not offer them, and the
    // caller then moves the transform at once.
    // Stops every tween running on the transform.
    virtual bool StopAll(platform::Transform& transform) {
        (void)transform;
        return false;
    }
    // Moves the transform's local position to `target` over `seconds`, eased with the
    // exponential ease-out, in the default time mode.
    virtual bool MoveLocalTo(platform::Transform& transform, platform::Vector3 target, float seconds) {
        (void)transform, (void)target, (void)seconds;
        return false;
    }
};

}  // namespace Ostra
