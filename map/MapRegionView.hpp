#pragma once

#include "map/MapObject.hpp"
#include "platform/engine/Bounds.hpp"
#include "platform/engine/Vector2.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace platform

namespace Alpha {

// The shape of one region: a mesh built from its outline polygons (several islands allowed)
// as a flat face plus a slanted strip along every outline, which gives the map its raised,
// cut-out look, drawn with its own copy of "Materials/MapRegionView". Only the displayed
// opacity cascades into the shader; the region colours are the map controller's.
//
// Mesh layout for N outline points (all kept polygons, in order): vertices 0..N-1 are the
// outline (the face, normal (0, 0, -1), uv over the face's bounding box); vertices N..3N-1
// are, per outline point p, the pair (p, p + EdgeOffset) (the strip, normal (1, 0, 0), uv
// (0, 0)). Per polygon its face triangles come first, then its strip triangles.
class MapRegionView : public MapObject {
public:
    using Polygons = std::vector<std::vector<platform::Vector3>>;

    enum DirtyFlags : std::uint8_t { None = 0, Mesh = 1, Color = 2 };

    // Polygons with fewer points are not regions and are dropped.
    static constexpr std::size_t MinPolygonPoints = 4;

    platform::Color RegionColor1() const { return _regionColor1; }
    platform::Color RegionColor2() const { return _regionColor2; }
    platform::Color EdgeColor() const { return _edgeColor; }
    // No equality test: every set marks the material.
    void SetRegionColor1(platform::Color color);
    void SetRegionColor2(platform::Color color);
    void SetEdgeColor(platform::Color color);
    platform::Vector3 EdgeOffset() const { return _edgeOffset; }
    // Rebuilds the mesh from RegionVertices unless the value is the same.
    void SetEdgeOffset(platform::Vector3 offset);

    // The face part of each kept polygon; none before any mesh data.
    std::optional<Polygons> RegionVertices() const;
    void SetRegionVertices(const Polygons& polygons) { Rebuild(&polygons); }

    void Rebuild();
    // Null or nothing left after dropping short polygons clears the mesh data. The caller's
    // list is read, never changed.
    void Rebuild(const Polygons* newAreas);
    // Adds one polygon's face and strip at planeIdx and shadowIdx, advancing both.
    void RebuildRegion(int& planeIdx, int& shadowIdx, const std::vector<platform::Vector3>& areaVerts,
                       std::vector<platform::Vector3>& verts, std::vector<platform::Vector3>& normals,
                       std::vector<int>& triangles) const;
    // Uploads what the dirty flags name, at most once per call.
    void UpdateMesh();

    const std::vector<int>& Areas() const { return _areas; }
    const std::vector<platform::Vector3>& Vertices() const { return _vertices; }
    const std::vector<platform::Vector3>& Normals() const { return _normals; }
    const std::vector<platform::Vector2>& Uv() const { return _uv; }
    const std::vector<int>& Triangles() const { return _triangles; }
    const platform::Bounds& Bounds() const { return _bounds; }
    std::uint8_t Dirty() const { return _dirty; }
    const std::shared_ptr<platform::Material>& OwnMaterial() const { return _material; }
    const std::shared_ptr<platform::Mesh>& OwnMesh() const { return _mesh; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnColorChanged() override;

private:
    platform::MeshFilter* Filter();
    platform::MeshRenderer* Renderer();

    std::vector<int> _areas;
    std::vector<platform::Vector3> _vertices;
    std::vector<platform::Vector3> _normals;
    std::vector<platform::Vector2> _uv;
    std::vector<int> _triangles;
    bool _hasData = false;
    platform::Bounds _bounds;
    platform::Color _regionColor1 = platform::Color::White();
    platform::Color _regionColor2 = platform::Color::White();
    platform::Color _edgeColor{0.5f, 0.5f, 0.5f, 1.0f};
    platform::Vector3 _edgeOffset{30.0f, -30.0f, 30.0f};
    std::shared_ptr<platform::Mesh> _mesh;
    std::shared_ptr<platform::Material> _material;
    platform::WeakHandle<platform::MeshFilter> _meshFilter;
    platform::WeakHandle<platform::MeshRenderer> _meshRenderer;
    std::uint8_t _dirty = None;
};

}  // namespace Alpha
