#include "platform/render/PointPlacement.hpp"

#include "platform/render/Mesh.hpp"

#include <cstring>

namespace platform {

void PointPlacement::Place(const Mesh& mesh, std::vector<Vector2>& points) const {
    points.clear();
    for (const Vector3& vertex : mesh.Vertices()) {
        const Vector3 world = toWorld.MultiplyPoint3x4(vertex);
        points.push_back({offsetX + world.x * scaleX, offsetY - world.y * scaleY});
    }
}

bool PointPlacement::SameAs(const PointPlacement& other) const {
    static_assert(sizeof(PointPlacement) == 20 * sizeof(float), "compared as its floats alone");
    return std::memcmp(this, &other, sizeof(PointPlacement)) == 0;
}

}  // namespace platform
