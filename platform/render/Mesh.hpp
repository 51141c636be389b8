#pragma once

#include "platform/engine/Bounds.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/Vector4.hpp"
#include "platform/render/RenderAsset.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Geometry drawn by a mesh renderer: vertices in the object's local space, per-vertex
// colours, uvs, normals and tangents, and triangles as index triples. Arrays are set whole.
// Triangles that name a missing vertex are refused (logged; the old ones stay), as are
// counts that are not a multiple of three, and so are vertices too few for the triangles
// already set: triangles never name a missing vertex. When drawing, colours whose count differs from
// the vertex count read as white and such uvs as (0, 0), so a mesh filled in the usual
// order (vertices first) never draws garbage. Every change raises Version().
class Mesh : public RenderAsset {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : RenderAsset(std::move(name)) {}

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(_vertices.size()); }

    const std::vector<Color>& Colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);
    std::vector<Color32> Colors32() const;
    void SetColors32(const std::vector<Color32>& colors);

    const std::vector<Vector2>& Uv() const { return _uv; }
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& Tangents() const { return _tangents; }
    void SetTangents(std::vector<Vector4> tangents);

    const std::vector<int>& Triangles() const { return _triangles; }
    void SetTriangles(std::vector<int> triangles);

    // Empties every array.
    void Clear();
    const platform::Bounds& Bounds() const { return _bounds; }
    void SetBounds(const platform::Bounds& bounds) { _bounds = bounds; }
    void RecalculateBounds();
    // Per vertex, the normalised sum of the face normals of its triangles.
    void RecalculateNormals();

    // A hint that the mesh changes often; recorded only.
    void MarkDynamic() { _dynamic = true; }
    bool IsDynamic() const { return _dynamic; }

    std::uint64_t Version() const { return _version; }

protected:
    void ReleaseData() override { Clear(); }

private:
    std::vector<Vector3> _vertices;
    std::vector<Color> _colors;
    std::vector<Vector2> _uv;
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    std::vector<int> _triangles;
    platform::Bounds _bounds;
    bool _dynamic = false;
    std::uint64_t _version = 1;
};

}  // namespace platform
