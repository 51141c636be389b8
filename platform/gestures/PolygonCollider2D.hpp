#pragma once

#include "platform/gestures/Collider2D.hpp"

#include <utility>
#include <vector>

namespace platform {

// A flat polygon through Points (local units, relative to Offset; closed automatically,
// either winding). A point is inside by the even-odd rule; fewer than three points hold
// nothing. When added it takes the rectangle of what its object draws, else the unit
// square around the origin.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }

    // The offset plus the mean of the points.
    Vector3 LocalCentre() const override;

protected:
    void Awake() override;
    bool Contains(Vector2 point) const override;

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace platform
