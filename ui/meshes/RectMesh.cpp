/*
 * Builds a centred quad, shows it through a renderer and lets size, colour and sorting order
 * change afterwards. Build creates the mesh and renderer that the setters act on; size and colour
 * set earlier do not carry over, but the sorting order does.
 */
#include "ui/meshes/RectMesh.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/meshes/flat_mesh.hpp"

namespace Alpha {

void RectMesh::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_renderer != nullptr) {
        _renderer->SetSortingOrder(order);
    }
}

void RectMesh::Build(platform::Vector2 size, platform::Color color) {
    Build(std::make_shared<platform::Material>(platform::Material::DefaultShader), size, color);
}

void RectMesh::Build(std::shared_ptr<platform::Material> material, platform::Vector2 size,
                     std::optional<platform::Color> color) {
    // Must be stored before Corners runs, which reads it.
    _size = size;
    _mesh = MakeFlatMesh("Mesh", Corners(), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, {0, 1, 2, 0, 2, 3});
    _renderer = &ShowMesh(Object(), _mesh, std::move(material));
    if (color) {
        PaintPlain(*_renderer, *color);
    }
    _renderer->SetSortingOrder(_sortingOrder);
}

std::vector<platform::Vector3> RectMesh::Corners() const {
    const float w = _size.x / 2.0f;
    const float h = _size.y / 2.0f;
    // Corner order matches the uvs and triangles given in Build, so SetSize can replace the
    // positions alone. A 4 x 2 size gives corners at plus or minus 2 and 1.
    return {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
}

void RectMesh::SetSize(platform::Vector2 size) {
    _size = size;
    if (_mesh != nullptr) {
        _mesh->SetVertices(Corners());
        _mesh->RecalculateBounds();
    }
}

platform::Color RectMesh::Color() const {
    return _renderer != nullptr ? _renderer->Material()->Color() : platform::Color::White();
}

void RectMesh::SetColor(platform::Color color) {
    if (_renderer != nullptr) {
        _renderer->Material()->SetColor(color);
    }
}

}  // namespace Alpha
