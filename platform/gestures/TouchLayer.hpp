#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/gestures/Touch.hpp"

#include <optional>

namespace platform {

// A surface that touches can land on. The touch manager asks its layers in order and the
// first one with a hit takes the touch; the layer also converts the touch's screen points
// into its world for the gestures. A layer on an inactive object, or disabled, hits
// nothing.
class TouchLayer : public Component {
public:
    // The front-most hit under a screen point (pixels from the lower left), or empty.
    virtual std::optional<TouchHit> Hit(Vector2 screen) = 0;
    virtual Vector3 ScreenToWorld(Vector2 screen) const = 0;
    virtual Vector2 WorldToScreen(Vector3 world) const = 0;
};

}  // namespace platform
