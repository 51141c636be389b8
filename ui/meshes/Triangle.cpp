/*
 * Builds a one-triangle mesh, shows it on the component's object and keeps the renderer, through
 * whose material the colour is later read and changed.
 */
#include "ui/meshes/Triangle.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/meshes/flat_mesh.hpp"

namespace Alpha {

// The first corner is the object's origin. ShowMesh has to come before PaintPlain, which tints the
// material of the renderer it returns.
void Triangle::Build(platform::Vector2 a, platform::Vector2 b, platform::Color color) {
    _mesh = MakeFlatMesh("Triangle", {{0, 0, 0}, {a.x, a.y, 0}, {b.x, b.y, 0}}, {{-1, 0}, {0, 1}, {1, 0}},
                         {0, 1, 2});
    _renderer = &ShowMesh(Object(), _mesh, std::make_shared<platform::Material>(platform::Material::DefaultShader));
    PaintPlain(*_renderer, color);
}

platform::Color Triangle::Color() const {
    return _renderer != nullptr ? _renderer->Material()->Color() : platform::Color::White();
}

void Triangle::SetColor(platform::Color color) {
    if (_renderer != nullptr) {
        _renderer->Material()->SetColor(color);
    }
}

}  // namespace Alpha
