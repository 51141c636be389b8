#include "platform/gestures/Collider.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

#include <cmath>

namespace platform {

std::optional<Collider::PlanePoint> Collider::PointOnPlane(Vector2 world, float localZ) const {
    const Matrix4x4 m = Object().transform().LocalToWorldMatrix();
    // Solve the x and y rows of world = M * (x, y, localZ, 1) for x and y; double keeps
    // the solve accurate for small, steeply turned objects.
    const double a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    const double det = a * d - b * c;
    // Edge-on (turned a right angle about x or y) or scaled to nothing: the plane covers
    // no area on the screen. Relative to the matrix's size, so small objects still count.
    if (std::abs(det) <= 1e-6 * (a * a + b * b + c * c + d * d)) {
        return std::nullopt;
    }
    const double rx = static_cast<double>(world.x) - m(0, 2) * static_cast<double>(localZ) - m(0, 3);
    const double ry = static_cast<double>(world.y) - m(1, 2) * static_cast<double>(localZ) - m(1, 3);
    const double x = (d * rx - b * ry) / det;
    const double y = (a * ry - c * rx) / det;
    const double z = m(2, 0) * x + m(2, 1) * y + m(2, 2) * static_cast<double>(localZ) + m(2, 3);
    return PlanePoint{{static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(z)};
}

std::optional<Bounds> Collider::DrawnBounds() const {
    for (const Renderer* renderer : Object().GetComponents<Renderer>()) {
        if (const Mesh* mesh = renderer->DrawnMesh()) {
            return mesh->Bounds();
        }
    }
    return std::nullopt;
}

}  // namespace platform
