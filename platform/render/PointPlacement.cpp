/*
 * Places a mesh's vertices on device pixels, compares placements by their bytes, and tells whether
 * placed points miss an area.
 */
#include "platform/render/PointPlacement.hpp"

#include "platform/render/Mesh.hpp"

#include <cstring>

namespace platform {

void PointPlacement::Place(const Mesh& mesh, std::vector<Vector2>& points) const {
    points.clear();
    for (const Vector3& vertex : mesh.Vertices()) {
        const Vector3 world = toWorld.MultiplyPoint3x4(vertex);
        // Point i stays vertex i, so the mesh's triangle indices hold for the points too. World y
        // grows up, hence the minus.
        points.push_back({offsetX + world.x * scaleX, offsetY - world.y * scaleY});
    }
}

bool PointPlacement::SameAs(const PointPlacement& other) const {
    // Padding would have unspecified bytes and could make equal placements differ.
    static_assert(sizeof(PointPlacement) == 20 * sizeof(float), "compared as its floats alone");
    return std::memcmp(this, &other, sizeof(PointPlacement)) == 0;
}

bool PointPlacement::LieOutside(const std::vector<Vector2>& points, const RectInt* area) {
    if (area == nullptr || points.empty()) {
        return false;
    }
    const auto left = static_cast<float>(area->x);
    const auto top = static_cast<float>(area->y);
    const auto right = static_cast<float>(area->x + area->width);
    const auto bottom = static_cast<float>(area->y + area->height);
    // A point not a number lies on no side.
    bool leftOf = true;
    bool above = true;
    bool rightOf = true;
    bool below = true;
    for (const Vector2& point : points) {
        // All points must share one side: some left and some right may span the area. With x 10
        // and width 5, a point at 15 is past the right, one at 10 is not left.
        leftOf = leftOf && point.x < left;
        above = above && point.y < top;
        rightOf = rightOf && point.x >= right;
        below = below && point.y >= bottom;
    }
    return leftOf || above || rightOf || below;
}

}  // namespace platform
