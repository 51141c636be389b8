/*
 * Lays out a 4 x 4 grid plus four outer corners over the content size and shows it with a painted
 * material. It shares its uv and triangle tables with ShurikenMesh, so both must emit vertices in
 * the same order.
 */
#include "ui/meshes/ShurikenGradient.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "ui/meshes/shuriken_grid.hpp"

namespace Alpha {

void ShurikenGradient::RebuildMesh(bool force) {
    if (!IsPending(force, Mesh)) {
        return;
    }
    platform::Mesh& mesh = OwnMesh();
    mesh.SetName("ShurikenGradient");
    mesh.Clear();
    const platform::Vector2 size = ContentSize();
    const float right = size.x - BoundSize.x;
    const float top = size.y - BoundSize.y;
    // Grid lines at both edges of each band: a content width of 600 with the default sizes gives x
    // = 50, 150, 450 and 550.
    const float xs[4] = {BoundSize.x, BoundSize.x + GradientSize.x, right - GradientSize.x, right};
    const float ys[4] = {BoundSize.y, BoundSize.y + GradientSize.y, top - GradientSize.y, top};
    std::vector<platform::Vector3> vertices;
    vertices.reserve(ShurikenVertexCount);
    for (const float y : ys) {
        for (const float x : xs) {
            vertices.push_back({x, y, 0});
        }
    }
    // The content's own corners follow the 16 grid vertices, counter-clockwise from the lower
    // left.
    vertices.insert(vertices.end(), {{0, 0, 0}, {size.x, 0, 0}, {size.x, size.y, 0}, {0, size.y, 0}});
    mesh.SetVertices(std::move(vertices));
    mesh.SetUv({ShurikenUvs().begin(), ShurikenUvs().end()});
    mesh.SetTriangles({ShurikenTriangles().begin(), ShurikenTriangles().end()});
    mesh.RecalculateBounds();
    ShowOwnMesh();
    ClearDirty(Mesh);
}

void ShurikenGradient::UpdateMaterial(bool force) {
    if (!IsPending(force, Material)) {
        return;
    }
    PaintOwnMaterial(MaterialAsset);
    ShowOwnMaterial();
    ClearDirty(Material);
}

}  // namespace Alpha
