/*
 * Fits a box to its object's drawn bounds and hit-tests its near face in local space.
 */
#include "platform/gestures/BoxCollider.hpp"

#include <cmath>

namespace platform {

void BoxCollider::Awake() {
    if (const std::optional<Bounds> bounds = DrawnBounds()) {
        _center = bounds->center;
        _size = bounds->size;
    }
}

std::optional<float> BoxCollider::HitDepth(Vector2 world) const {
    // With centre z 0 and depth 1 the face lies at local z = -0.5.
    const std::optional<PlanePoint> point = PointOnPlane(world, _center.z - _size.z * 0.5f);
    if (!point) {
        return std::nullopt;
    }
    // Edges count as inside, and abs() lets a negative width or height work.
    const bool inside = std::abs(point->local.x - _center.x) <= std::abs(_size.x) * 0.5f &&
                        std::abs(point->local.y - _center.y) <= std::abs(_size.y) * 0.5f;
    return inside ? std::optional<float>(point->worldZ) : std::nullopt;
}

}  // namespace platform
