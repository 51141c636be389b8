/*
 * Draws a fan of tapering rays as one vertex-coloured mesh and keeps a single pending level that
 * says how much of it is stale. Shape setters demand a full rebuild, while a colour change asks
 * only for new vertex colours. Update carries out the pending level on the next frame, and Load
 * does it at once. BuildMesh and RayColors share one vertex layout, the centre followed by four
 * vertices per ray, so a change to one must be made in the other.
 */
#include "ui/meshes/RadialRaysMesh.hpp"

#include "framework/core/ColorExtensions.hpp"
#include "game/root/MathEx.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/meshes/flat_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Alpha {

namespace {

// The colours in vertex order: the centre, then each ray's half, clear, half, clear.
std::vector<platform::Color32> RayColors(platform::Color color, int rays) {
    const platform::Color32 full = platform::Color32::FromColor(color);
    const platform::Color32 half = platform::Color32::FromColor(Ostra::ColorExtensions::SetOpacity(color, 0.5f));
    const platform::Color32 clear = platform::Color32::FromColor(Ostra::ColorExtensions::SetOpacity(color, 0.0f));
    std::vector<platform::Color32> colors;
    colors.reserve(static_cast<std::size_t>(4 * rays + 1));
    colors.push_back(full);
    for (int j = 0; j < rays; ++j) {
        colors.insert(colors.end(), {half, clear, half, clear});
    }
    return colors;
}

}  // namespace

RadialRaysMesh& RadialRaysMesh::Create() {
    return platform::SceneObject::Create("RadialRaysMesh").AddComponent<RadialRaysMesh>();
}

void RadialRaysMesh::Awake() {
    KGUI::Awake();
    RequiredComponent<platform::MeshFilter>(Object());
    RequiredComponent<platform::MeshRenderer>(Object());
}

void RadialRaysMesh::Load() {
    // Forces the full build whatever level was pending, so the mesh exists before the base class
    // loads.
    _level = Rebuild;
    UpdateView();
    KGUI::Load();
}

void RadialRaysMesh::UpdateView() {
    // A rebuild writes the colours too, so the two levels never both need to run.
    if (_level == Rebuild) {
        BuildMesh();
    } else if (_level == Recolor) {
        UpdateColors();
    }
    _level = Nothing;
}

void RadialRaysMesh::Update() {
    if (_level != Nothing) {
        UpdateView();
    }
}

void RadialRaysMesh::OnDestroy() {
    if (_mesh) {
        _mesh->Destroy();
        _mesh.reset();
    }
    KGUI::OnDestroy();
}

void RadialRaysMesh::SetColor(platform::Color color) {
    KGUI::SetColor(color);
    // Raise takes the maximum, so a colour change cannot downgrade a pending Rebuild to Recolor.
    Raise(Recolor);
}

void RadialRaysMesh::SetRaysCount(int count) {
    _raysCount = std::max(2, count);
    _level = Rebuild;
}

void RadialRaysMesh::SetRayAngle(float degrees) {
    _rayAngle = degrees;
    _level = Rebuild;
}

void RadialRaysMesh::SetRayLenght(float length) {
    _rayLenght = length;
    _level = Rebuild;
}

void RadialRaysMesh::SetGradientShift(float shift) {
    _gradientShift = shift;
    _level = Rebuild;
}

int RadialRaysMesh::VerticesCount() const {
    return _mesh ? _mesh->VertexCount() : 0;
}

void RadialRaysMesh::BuildMesh() {
    if (!_mesh) {
        _mesh = std::make_shared<platform::Mesh>(Object().Name());
        _mesh->MarkDynamic();
    }
    // Half the ray's angle in radians, applied to both sides of its axis: 30 degrees gives about
    // 0.262.
    const float halfWidth = _rayAngle * MathEx::M_PI / 180.0f * 0.5f;
    const float inner = _rayLenght * _gradientShift;
    std::vector<platform::Vector3> vertices{{0, 0, 0}};
    std::vector<int> triangles;
    vertices.reserve(static_cast<std::size_t>(4 * _raysCount + 1));
    triangles.reserve(static_cast<std::size_t>(9 * _raysCount));
    for (int j = 0; j < _raysCount; ++j) {
        // Ray j owns vertices o + 1 to o + 4: inner and tip on side a, then inner and tip on side
        // b. Ray 1 has o = 4 and so vertices 5 to 8; vertex 0 is the shared centre.
        const int o = 4 * j;
        const float t = static_cast<float>(j) * MathEx::M_PI_X_2 / static_cast<float>(_raysCount);
        const platform::Vector3 a{std::cos(t + halfWidth), std::sin(t + halfWidth), 0};
        const platform::Vector3 b{std::cos(t - halfWidth), std::sin(t - halfWidth), 0};
        vertices.insert(vertices.end(), {a * inner, a * _rayLenght, b * inner, b * _rayLenght});
        // One triangle from the centre to the half-opacity ring, then two that fill the strip from
        // there to the tips.
        triangles.insert(triangles.end(), {0, o + 1, o + 3, o + 1, o + 2, o + 3, o + 3, o + 2, o + 4});
    }
    // The ray count may differ from the last build, so the old arrays are dropped before arrays of
    // another length are set.
    _mesh->Clear();
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetColors32(RayColors(Color(), _raysCount));
    _mesh->SetUv(std::vector<platform::Vector2>(static_cast<std::size_t>(4 * _raysCount + 1)));
    _mesh->SetTriangles(std::move(triangles));
    _mesh->RecalculateBounds();
    if (auto* filter = Object().GetComponent<platform::MeshFilter>(); filter != nullptr && filter->SharedMesh() != _mesh) {
        filter->SetSharedMesh(_mesh);
    }
    // The shared material is loaded only if the renderer has none, so a rebuild keeps one assigned
    // earlier.
    if (auto* renderer = Object().GetComponent<platform::MeshRenderer>(); renderer != nullptr && !renderer->SharedMaterial()) {
        renderer->SetSharedMaterial(platform::Engine::Get().Resources().Load<platform::Material>(MaterialAsset));
    }
    // The control's size is the full diameter: rays of 250 give 500 x 500.
    SetSize({2.0f * _rayLenght, 2.0f * _rayLenght});
}

void RadialRaysMesh::UpdateColors() {
    if (_mesh && _mesh->VertexCount() > 0) {
        // The ray count comes from the built mesh, so the colours match its vertices: 33 vertices
        // mean 8 rays.
        _mesh->SetColors32(RayColors(Color(), (_mesh->VertexCount() - 1) / 4));
    }
}

}  // namespace Alpha
