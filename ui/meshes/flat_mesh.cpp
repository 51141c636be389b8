/*
 * Makes the meshes and materials that flat coloured shapes need and attaches them to a scene
 * object. A typical path is MakeFlatMesh, then ShowMesh with a material, then PaintPlain on the
 * returned renderer. Components that refill their geometry begin with MakeDynamicMesh instead, and
 * CopyMaterialAsset gives a component a material it may change without touching the loaded asset.
 */
#include "ui/meshes/flat_mesh.hpp"

#include "game/root/white_texture.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace Alpha {

std::shared_ptr<platform::Mesh> MakeFlatMesh(std::string name, std::vector<platform::Vector3> vertices,
                                             std::vector<platform::Vector2> uv, std::vector<int> triangles) {
    auto mesh = std::make_shared<platform::Mesh>(std::move(name));
    // Read before the vertices are moved away, since the colour array needs one entry per vertex.
    const std::size_t count = vertices.size();
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::vector<platform::Color>(count, platform::Color::White()));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    // Bounds and normals are derived from the vertices and triangles, so both must be set by now.
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<platform::Mesh> MakeDynamicMesh(std::string name) {
    auto mesh = std::make_shared<platform::Mesh>(std::move(name));
    mesh->MarkDynamic();
    mesh->SetDontSave(true);
    return mesh;
}

std::shared_ptr<platform::Material> CopyMaterialAsset(const char* resource) {
    const auto source = platform::Engine::Get().Resources().Load<platform::Material>(resource);
    auto material = source ? std::make_shared<platform::Material>(*source)
                           : std::make_shared<platform::Material>(std::string(resource));
    material->SetDontSave(true);
    return material;
}

// Adds both components without looking for existing ones; RequiredComponent is the way to reuse
// those.
platform::MeshRenderer& ShowMesh(platform::SceneObject& object, std::shared_ptr<platform::Mesh> mesh,
                                 std::shared_ptr<platform::Material> material) {
    object.AddComponent<platform::MeshFilter>().SetSharedMesh(std::move(mesh));
    platform::MeshRenderer& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

void PaintPlain(platform::MeshRenderer& renderer, platform::Color color) {
    // Works on the renderer's own material, so other users of the shared one keep their colour and
    // texture.
    const std::shared_ptr<platform::Material> own = renderer.Material();
    own->SetColor(color);
    own->SetMainTex(Help::GetTexture());
}

}  // namespace Alpha
