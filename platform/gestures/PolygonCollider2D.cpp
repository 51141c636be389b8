/*
 * Tests points against a polygon by counting the edges that a ray towards positive x crosses; an
 * odd count means inside. Offset is added in LocalCentre but not in Contains, which takes its
 * point relative to it.
 */
#include "platform/gestures/PolygonCollider2D.hpp"

namespace platform {

void PolygonCollider2D::Awake() {
    if (const std::optional<Bounds> bounds = DrawnBounds()) {
        const Vector2 min = bounds->Min().XY();
        const Vector2 max = bounds->Max().XY();
        _points = {min, {max.x, min.y}, max, {min.x, max.y}};
    }
}

Vector3 PolygonCollider2D::LocalCentre() const {
    Vector2 sum;
    for (const Vector2 point : _points) {
        sum += point;
    }
    const Vector2 mean = _points.empty() ? Vector2() : sum / static_cast<float>(_points.size());
    return Vector3(Offset() + mean);
}

bool PolygonCollider2D::Contains(Vector2 point) const {
    if (_points.size() < 3) {
        return false;
    }
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (std::size_t i = 0, j = _points.size() - 1; i < _points.size(); j = i++) {
        const Vector2 a = _points[i];
        const Vector2 b = _points[j];
        // Horizontal edges never pass this test, which keeps the division below from dividing by
        // zero.
        if ((a.y > point.y) != (b.y > point.y)) {
            const float crossX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < crossX) {
                inside = !inside;
            }
        }
    }
    return inside;
}

}  // namespace platform
