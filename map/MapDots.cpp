/*
 * Draws a rectangle of dots as one quad whose material takes the dot and gap sizes as fractions of
 * the quad's sides. The setters only store a value and raise dirty flags; the next update does the
 * work, so several changes between two updates cost one rebuild. Start forces both steps because
 * the flags begin clear.
 */
#include "map/MapDots.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace Alpha {

void MapDots::Awake() {
    _meshFilter = &Object().AddComponent<platform::MeshFilter>();
    _meshRenderer = &Object().AddComponent<platform::MeshRenderer>();
}

void MapDots::Start() {
    RebuildMesh(true);
    UpdateMaterial(true);
}

void MapDots::Update() {
    if (_dirty != None) {
        RebuildMesh(false);
        UpdateMaterial(false);
    }
}

void MapDots::OnDestroy() {
    // The filter is held weakly and may be gone already; a mesh that other code has put in it
    // stays.
    if (platform::MeshFilter* filter = _meshFilter.Get(); filter != nullptr && filter->SharedMesh() == _mesh) {
        filter->SetSharedMesh(nullptr);
    }
    _mesh.reset();
    _material.reset();
    MapObject::OnDestroy();
}

void MapDots::SetContentSize(platform::Vector2 size) {
    _contentSize = size;
    // The material is flagged too, since its fractions are divided by the content size.
    _dirty |= Mesh | Material;
}

void MapDots::SetDotSize(float size) {
    _dotSize = size;
    _dirty |= Material;
}

void MapDots::SetSpace(platform::Vector2 space) {
    _space = space;
    _dirty |= Material;
}

void MapDots::RebuildMesh(bool force) {
    if (!force && (_dirty & Mesh) == 0) {
        return;
    }
    if (!_mesh) {
        _mesh = std::make_shared<platform::Mesh>(Object().Name());
        _mesh->MarkDynamic();
    }
    const float w = _contentSize.x;
    const float h = _contentSize.y;
    _mesh->Clear();
    _mesh->SetVertices({{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}});
    _mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles wind clockwise and share the diagonal from the origin to (w, h).
    _mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    _mesh->RecalculateBounds();
    if (platform::MeshFilter* filter = _meshFilter.Get(); filter != nullptr && filter->SharedMesh() != _mesh) {
        filter->SetSharedMesh(_mesh);
    }
    // Clears its own bit only: with both flags set, 3 becomes 2, and UpdateMaterial still sees its
    // work.
    _dirty &= static_cast<std::uint8_t>(~Mesh);
}

void MapDots::UpdateMaterial(bool force) {
    if (!force && (_dirty & Material) == 0) {
        return;
    }
    if (!_material) {
        const auto source = platform::Engine::Get().Resources().Load<platform::Material>(MaterialAsset);
        // A copy, so that the values set below don't change the loaded asset.
        _material = source ? std::make_shared<platform::Material>(*source)
                           : std::make_shared<platform::Material>(std::string(MaterialAsset));
    }
    // A side of no size would divide by zero: its dots are left at their last size.
    const float w = _contentSize.x;
    const float h = _contentSize.y;
    _material->SetColor("_color", DisplayedColor());
    _material->SetFloat("_opacity", DisplayedOpacity());
    if (w > 0.0f && h > 0.0f) {
        // With the default values, a dot of 10 on a side of 100 gives 0.1, and a space of 20 gives
        // 0.2.
        _material->SetFloat("_dotSizeX", _dotSize / w);
        _material->SetFloat("_dotSizeY", _dotSize / h);
        _material->SetFloat("_spaceSizeX", _space.x / w);
        _material->SetFloat("_spaceSizeY", _space.y / h);
    }
    if (platform::MeshRenderer* renderer = _meshRenderer.Get();
        renderer != nullptr && renderer->SharedMaterial() != _material) {
        renderer->SetSharedMaterial(_material);
    }
    _dirty &= static_cast<std::uint8_t>(~Material);
}

}  // namespace Alpha
