#pragma once

#include "platform/gestures/TouchLayer.hpp"

namespace platform {

class Camera;

// The touch layer of a camera: it sits on the camera's object and hits the enabled
// colliders (flat or box) on active objects whose layer the camera draws, inside the
// camera's pixel rectangle. Front-most first: the smallest world z at the hit point wins
// (smaller z is nearer); colliders within a thousandth of a unit of each other count as
// level, and then the one later in scene walk order wins, as it is drawn later (so a
// child's collider beats its parent's at the same depth).
class CameraLayer2D : public TouchLayer {
public:
    // The camera on the layer's own object, or null.
    platform::Camera* Camera() const;

    std::optional<TouchHit> Hit(Vector2 screen) override;
    Vector3 ScreenToWorld(Vector2 screen) const override;
    Vector2 WorldToScreen(Vector3 world) const override;
};

}  // namespace platform
