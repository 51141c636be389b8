#pragma once

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <vector>

namespace platform {

class Collider;
class Gesture;
class InputSource;
class TouchLayer;

// What a touch landed on: the front-most collider of the first touch layer that had one
// under the point, that collider's object, and the world point on its surface.
struct TouchHit {
    WeakHandle<platform::Collider> Collider;
    WeakHandle<SceneObject> Target;
    WeakHandle<TouchLayer> Layer;
    Vector3 Point;
};

// One finger (or the mouse button) from the moment it comes down until it is lifted or
// cancelled. Positions are screen pixels from the lower left. The touch manager owns it;
// gestures see it only while it is active, inside their touch hooks.
class Touch {
public:
    int Id = 0;
    Vector2 Position;
    // Where the touch was before its latest move (its start position before any move).
    Vector2 PreviousPosition;
    Vector2 StartPosition;
    // Unscaled engine seconds when the touch came down.
    double StartTime = 0.0;
    // Empty when the touch landed on no collider; it then reaches no gesture.
    TouchHit Hit;
    WeakHandle<InputSource> Source;

    // The touch's screen point in the world of the layer it landed on (z 0 when it hit no
    // layer that still exists).
    Vector3 WorldPosition() const;
    Vector3 PreviousWorldPosition() const;

private:
    friend class Gesture;
    friend class TouchManager;

    // The gestures holding the touch, in delivery order: those of the hit object first,
    // then those of its ancestors upwards.
    std::vector<WeakHandle<Gesture>> _gestures;
};

}  // namespace platform
