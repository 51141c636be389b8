/*
 * Holds a mesh's vertex data and triangle indices, and derives bounds and normals from them on
 * request. The setters for vertices and triangles check each other's data, so that stored indices
 * always point at stored vertices; on failure they log an error and keep the old data. Vertices
 * therefore go in before the triangles that use them.
 */
#include "platform/render/Mesh.hpp"

#include "platform/io/Log.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    const int count = static_cast<int>(vertices.size());
    // Index 4 needs at least five vertices, so four are refused. To shrink a mesh below what its
    // triangles use, clear it or set fewer triangles first. Negative indices were already kept out
    // by SetTriangles.
    if (std::any_of(_triangles.begin(), _triangles.end(), [count](int index) { return index >= count; })) {
        Log::Error("Mesh '" + Name() + "': failed setting vertices; the triangles use more of them");
        return;
    }
    _vertices = std::move(vertices);
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    ++_version;
}

std::vector<Color32> Mesh::Colors32() const {
    std::vector<Color32> result;
    result.reserve(_colors.size());
    for (const Color& c : _colors) {
        result.push_back(Color32::FromColor(c));
    }
    return result;
}

void Mesh::SetColors32(const std::vector<Color32>& colors) {
    _colors.clear();
    _colors.reserve(colors.size());
    for (const Color32& c : colors) {
        _colors.push_back(c.ToColor());
    }
    ++_version;
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    _uv = std::move(uv);
    ++_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    _tangents = std::move(tangents);
    ++_version;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    const int count = VertexCount();
    const bool inRange = std::all_of(triangles.begin(), triangles.end(),
                                     [count](int index) { return index >= 0 && index < count; });
    if (triangles.size() % 3 != 0 || !inRange) {
        Log::Error("Mesh '" + Name() + "': failed setting triangles; some indices are out of bounds");
        return;
    }
    _triangles = std::move(triangles);
    ++_version;
}

void Mesh::Clear() {
    _vertices.clear();
    _colors.clear();
    _uv.clear();
    _normals.clear();
    _tangents.clear();
    _triangles.clear();
    ++_version;
}

// Neither SetVertices nor Clear touches the bounds, so they stay as they were until this is
// called.
void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 min = _vertices.front();
    Vector3 max = min;
    for (const Vector3& v : _vertices) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
    _bounds = platform::Bounds::FromMinMax(min, max);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size());
    for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const int a = _triangles[i];
        const int b = _triangles[i + 1];
        const int c = _triangles[i + 2];
        // The cross product is left at its full length, twice the triangle's area, so larger
        // triangles weigh more in a shared vertex's normal.
        const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        const float length = n.Magnitude();
        // A vertex in no triangle, or whose faces cancel out, gets a zero normal instead of a
        // division by zero.
        n = length > 0.0f ? n / length : Vector3{};
    }
    _normals = std::move(normals);
    ++_version;
}

}  // namespace platform
