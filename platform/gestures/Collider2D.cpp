/*
 * Tests where the view line crosses local z = 0, subtracting the offset so that shapes only handle
 * points relative to their own centre.
 */
#include "platform/gestures/Collider2D.hpp"

namespace platform {

std::optional<float> Collider2D::HitDepth(Vector2 world) const {
    const std::optional<PlanePoint> point = PointOnPlane(world, 0.0f);
    if (!point || !Contains(point->local - _offset)) {
        return std::nullopt;
    }
    return point->worldZ;
}

}  // namespace platform
