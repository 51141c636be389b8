/*
 * Turns a region's outline polygons into a mesh and keeps that mesh's material in step with the
 * region's colours. Rebuild fills the vertex, normal, uv and triangle arrays, raises the Mesh and
 * Color flags and calls UpdateMesh, which creates the mesh and material if they are missing,
 * uploads what is flagged and lowers the flags. The colour setters and opacity changes just raise
 * Color, so several changes in one frame cost a single upload at the next Update. The outlines are
 * not stored apart: they are read back from the first third of the vertex array when the edge
 * offset changes.
 */
#include "map/MapRegionView.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "ui/meshes/Triangulator.hpp"

#include <algorithm>

namespace Alpha {

namespace {

constexpr const char* kMaterialAsset = "Materials/MapRegionView";
const platform::Vector3 kPlaneNormal{0.0f, 0.0f, -1.0f};
// Not the geometric normal of a strip: its vertices get this value whichever way their edge runs.
const platform::Vector3 kStripNormal{1.0f, 0.0f, 0.0f};

platform::Vector3 Min(platform::Vector3 a, platform::Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

platform::Vector3 Max(platform::Vector3 a, platform::Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The corners of the box spanning the points (at least one).
std::pair<platform::Vector3, platform::Vector3> Span(std::span<const platform::Vector3> points) {
    // Starting from a real point instead of zero keeps the origin out of the box when the points
    // lie to one side of it.
    platform::Vector3 low = points.front();
    platform::Vector3 high = points.front();
    for (const platform::Vector3& p : points) {
        low = Min(low, p);
        high = Max(high, p);
    }
    return {low, high};
}

// 0 across a box side of no length: a flat face has no gradient to show along it.
float Fraction(float value, float low, float high) {
    // With low 10 and high 30, a value of 15 gives 5 / 20 = 0.25; the test also prevents a
    // division by zero.
    return high > low ? (value - low) / (high - low) : 0.0f;
}

}  // namespace

void MapRegionView::Awake() {
    MapObject::Awake();
    // Components already on the object are kept with their settings; just the missing ones are
    // added.
    if (Object().GetComponent<platform::MeshFilter>() == nullptr) {
        Object().AddComponent<platform::MeshFilter>();
    }
    if (Object().GetComponent<platform::MeshRenderer>() == nullptr) {
        Object().AddComponent<platform::MeshRenderer>();
    }
}

void MapRegionView::Start() {
    UpdateMesh();
}

void MapRegionView::Update() {
    // Without polygons UpdateMesh returns before lowering the flags, so changes made early stay
    // pending until there is a shape to draw.
    if (_dirty != None) {
        UpdateMesh();
    }
}

void MapRegionView::OnDestroy() {
    // The filter is emptied only while it still holds this mesh, so a mesh put there by other code
    // stays.
    if (platform::MeshFilter* filter = _meshFilter.Get(); filter != nullptr && filter->SharedMesh() == _mesh) {
        filter->SetSharedMesh(nullptr);
    }
    _mesh.reset();
    _material.reset();
    MapObject::OnDestroy();
}

void MapRegionView::OnColorChanged() {
    _dirty |= Color;
}

platform::MeshFilter* MapRegionView::Filter() {
    // The handle is weak, so a component that has gone is looked up again; the result is null when
    // the object has none.
    if (!_meshFilter) {
        _meshFilter = Object().GetComponent<platform::MeshFilter>();
    }
    return _meshFilter.Get();
}

platform::MeshRenderer* MapRegionView::Renderer() {
    if (!_meshRenderer) {
        _meshRenderer = Object().GetComponent<platform::MeshRenderer>();
    }
    return _meshRenderer.Get();
}

void MapRegionView::SetRegionColor1(platform::Color color) {
    _regionColor1 = color;
    _dirty |= Color;
}

void MapRegionView::SetRegionColor2(platform::Color color) {
    _regionColor2 = color;
    _dirty |= Color;
}

void MapRegionView::SetEdgeColor(platform::Color color) {
    _edgeColor = color;
    _dirty |= Color;
}

void MapRegionView::SetEdgeOffset(platform::Vector3 offset) {
    // A rebuild triangulates the outlines again, so an unchanged offset stops here.
    if (offset == _edgeOffset) {
        return;
    }
    _edgeOffset = offset;
    Rebuild();
}

std::optional<MapRegionView::Polygons> MapRegionView::RegionVertices() const {
    if (!_hasData) {
        return std::nullopt;
    }
    Polygons polygons;
    int begin = 0;
    // The entries are running ends in the face vertices, not sizes: polygons of 4 and 5 points
    // give 4 and 9, cut as 0..3 and 4..8.
    for (const int end : _areas) {
        polygons.emplace_back(_vertices.begin() + begin, _vertices.begin() + end);
        begin = end;
    }
    return polygons;
}

void MapRegionView::Rebuild() {
    // These are copies, so the rebuild can replace the vertex array they were cut from. No data
    // becomes a null pointer, which takes the clearing path.
    const std::optional<Polygons> polygons = RegionVertices();
    Rebuild(polygons ? &*polygons : nullptr);
}

void MapRegionView::Rebuild(const Polygons* newAreas) {
    // Filtered into a list of our own: the caller's polygons stay as they were.
    std::vector<const std::vector<platform::Vector3>*> kept;
    // Counts the points of kept polygons alone; the array sizes and the start of the strip
    // vertices follow from it.
    std::size_t n = 0;
    if (newAreas != nullptr) {
        for (const auto& polygon : *newAreas) {
            if (polygon.size() >= MinPolygonPoints) {
                kept.push_back(&polygon);
                n += polygon.size();
            }
        }
    }
    if (n == 0) {
        _triangles.clear();
        _areas.clear();
        _vertices.clear();
        _normals.clear();
        _uv.clear();
        _hasData = false;
        _mesh.reset();
        _bounds = {};
        // Without this the filter would go on holding the old shape after the region lost its
        // polygons.
        if (platform::MeshFilter* filter = Filter()) {
            filter->SetSharedMesh(nullptr);
        }
        _dirty |= Mesh | Color;
        UpdateMesh();
        return;
    }
    // Three vertices per outline point: one for the face and two for the strip, kept apart because
    // their normals and uvs differ.
    std::vector<platform::Vector3> vertices(3 * n);
    std::vector<platform::Vector3> normals(3 * n);
    std::vector<int> triangles;
    triangles.reserve(6 * n);
    std::vector<int> areas;
    areas.reserve(kept.size());
    // Two write positions run side by side. For polygons of 4 and 5 points n is 9: the first fills
    // faces 0..3 and strips 9..16, the second faces 4..8 and strips 17..26.
    int planeIdx = 0;
    int shadowIdx = static_cast<int>(n);
    for (const auto* polygon : kept) {
        RebuildRegion(planeIdx, shadowIdx, *polygon, vertices, normals, triangles);
        // RebuildRegion has already advanced planeIdx, so this is the polygon's end.
        areas.push_back(planeIdx);
    }
    _vertices = std::move(vertices);
    _normals = std::move(normals);
    _triangles = std::move(triangles);
    _areas = std::move(areas);
    _hasData = true;

    // The bounds take in the strips as well as the faces, while the uv box below uses the first n
    // vertices, the faces alone.
    const auto [low, high] = Span(_vertices);
    _bounds = platform::Bounds::FromMinMax(low, high);
    const auto [planeLow, planeHigh] = Span(std::span(_vertices).first(n));
    _uv.assign(3 * n, platform::Vector2::Zero());
    for (std::size_t i = 0; i < n; ++i) {
        // The box spans the faces of all kept polygons, so islands share one gradient instead of
        // starting their own.
        _uv[i] = {Fraction(_vertices[i].x, planeLow.x, planeHigh.x), Fraction(_vertices[i].y, planeLow.y, planeHigh.y)};
    }
    _dirty |= Mesh | Color;
    UpdateMesh();
}

void MapRegionView::RebuildRegion(int& planeIdx, int& shadowIdx, const std::vector<platform::Vector3>& areaVerts,
                                  std::vector<platform::Vector3>& verts, std::vector<platform::Vector3>& normals,
                                  std::vector<int>& triangles) const {
    const std::vector<int> face = Triangulator::Triangulate(areaVerts, planeIdx);
    // The face indices go in unchanged, so they must already count from planeIdx.
    triangles.insert(triangles.end(), face.begin(), face.end());
    const int n = static_cast<int>(areaVerts.size());
    for (int i = 0; i < n; ++i) {
        const platform::Vector3 p = areaVerts[i];
        verts[planeIdx + i] = p;
        normals[planeIdx + i] = kPlaneNormal;
        const int s = shadowIdx + 2 * i;
        verts[s] = p;
        verts[s + 1] = p + _edgeOffset;
        normals[s] = kStripNormal;
        normals[s + 1] = kStripNormal;
        // The pair of the previous outline point; the first point wraps to the last, which closes
        // the strip. With shadowIdx 4 and n 4, point 0 has s = 4 and q = 10, giving triangles 10,
        // 11, 5 and 4, 10, 5.
        const int q = i == 0 ? shadowIdx + 2 * (n - 1) : s - 2;
        triangles.insert(triangles.end(), {q, q + 1, s + 1, s, q, s + 1});
    }
    planeIdx += n;
    shadowIdx += 2 * n;
}

void MapRegionView::UpdateMesh() {
    if (!_hasData || _vertices.size() < 2) {
        return;
    }
    if (!_mesh) {
        _mesh = std::make_shared<platform::Mesh>(Object().Name());
        _mesh->MarkDynamic();
        // A new mesh is empty, so the arrays must go up even if just a colour had changed.
        _dirty |= Mesh;
    }
    platform::MeshRenderer* renderer = Renderer();
    // The region draws with a copy of the loaded material, so its colours do not reach other
    // regions using the same asset.
    if (renderer != nullptr && (!_material || !renderer->SharedMaterial())) {
        const auto source = platform::Engine::Get().Resources().Load<platform::Material>(kMaterialAsset);
        _material = source ? std::make_shared<platform::Material>(*source)
                           : std::make_shared<platform::Material>(std::string(kMaterialAsset));
        renderer->SetSharedMaterial(_material);
        // The new material has not received this region's colours or opacity yet.
        _dirty |= Color;
    }
    if (_dirty & Mesh) {
        // Cleared first, so that old triangles cannot point past the end of a shorter vertex
        // array.
        _mesh->Clear();
        _mesh->SetVertices(_vertices);
        _mesh->SetNormals(_normals);
        _mesh->SetTriangles(_triangles);
        _mesh->SetUv(_uv);
        _mesh->SetBounds(_bounds);
        if (platform::MeshFilter* filter = Filter()) {
            filter->SetSharedMesh(_mesh);
        }
    }
    if ((_dirty & Color) && renderer != nullptr) {
        const std::shared_ptr<platform::Material> material = renderer->SharedMaterial();
        material->SetColor("_color1", _regionColor1);
        material->SetColor("_color2", _regionColor2);
        material->SetColor("_edgeColor", _edgeColor);
        material->SetFloat("_opacity", DisplayedOpacity());
    }
    _dirty = None;
}

}  // namespace Alpha
