/*
 * Sizes a flat rectangle from the drawn bounds and tests points relative to its offset.
 */
#include "platform/gestures/BoxCollider2D.hpp"

#include <cmath>

namespace platform {

void BoxCollider2D::Awake() {
    if (const std::optional<Bounds> bounds = DrawnBounds()) {
        _size = bounds->size.XY();
        SetOffset(bounds->center.XY());
    }
}

bool BoxCollider2D::Contains(Vector2 point) const {
    // A width of 2 accepts x from -1 to 1, both ends included.
    return std::abs(point.x) <= std::abs(_size.x) * 0.5f && std::abs(point.y) <= std::abs(_size.y) * 0.5f;
}

}  // namespace platform
