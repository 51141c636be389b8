/*
 * Registers a builder that makes the shadow strip as a single quad. The fade comes from its vertex
 * colours, blended between the bottom and top corners.
 */
#include "game/root/scene_shadow.hpp"

#include "game/root/VerticalSceneTranslator.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"

#include <memory>

namespace Alpha {

void RegisterSceneShadow(platform::Resources& resources) {
    // The mesh and material are created inside the builder, so each built object has its own pair.
    resources.RegisterSceneAsset(SceneShadowAsset, [](platform::SceneObject& object) {
        constexpr float h = VerticalSceneTranslator::ShadowHeight;
        const platform::Color dark{0.0f, 0.0f, 0.0f, 0.6f};
        const platform::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
        auto mesh = std::make_shared<platform::Mesh>("SceneShadow");
        // Corners run lower left, upper left, upper right, lower right; the colours and UVs below
        // must keep this order.
        mesh->SetVertices({{-0.5f, 0.0f}, {-0.5f, h}, {0.5f, h}, {0.5f, 0.0f}});
        // Alpha goes from 0.6 at the bottom to 0 at the top, so it is about 0.3 halfway up.
        mesh->SetColors({dark, clear, clear, dark});
        mesh->SetUv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        // The bounds come from the vertices, so this follows SetVertices.
        mesh->RecalculateBounds();
        object.AddComponent<platform::MeshFilter>().SetSharedMesh(std::move(mesh));
        object.AddComponent<platform::MeshRenderer>().SetMaterial(std::make_shared<platform::Material>());
    });
}

}  // namespace Alpha
