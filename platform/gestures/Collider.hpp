#pragma once

#include "platform/engine/Bounds.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <optional>

namespace platform {

// Base of the touch areas that touch layers test. Cameras are orthographic and look along
// +z, so a screen point is a line parallel to the z axis through a world (x, y); a collider
// lies in a plane of its object's local space and is tested where that line crosses the
// plane, so it turns, scales and flips with its object exactly as what the object draws
// (an object flipped edge-on, or scaled to zero, cannot be hit). Disabling the component
// takes it out of hit testing.
class Collider : public Component {
public:
    // Where the line through world (x, y) meets the collider: the world z of that point,
    // or empty when it misses.
    virtual std::optional<float> HitDepth(Vector2 world) const = 0;
    // The middle of the shape in its object's local space (where a scripted tap aims).
    virtual Vector3 LocalCentre() const = 0;

protected:
    struct PlanePoint {
        Vector2 local;
        float worldZ = 0.0f;
    };
    // The point of the object's local plane z = `localZ` that lies on the line through
    // world (x, y); empty when the plane is edge-on to the camera.
    std::optional<PlanePoint> PointOnPlane(Vector2 world, float localZ) const;
    // The local bounds of what the object draws, when a renderer on it has a mesh: the
    // starting size of a new collider.
    std::optional<Bounds> DrawnBounds() const;
};

}  // namespace platform
