#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <cmath>

namespace Ostra {

// Offsets and component replacement for vectors; every operation answers a new vector.
struct VectorsExtensions {
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;

    static constexpr float EPSILON = 0.00001f;

    static Vector3 Translate(Vector3 v, float dx, float dy, float dz) { return {v.x + dx, v.y + dy, v.z + dz}; }
    static Vector3 Translate(Vector3 v, Vector3 delta) { return Translate(v, delta.x, delta.y, delta.z); }
    static Vector3 Translate(Vector3 v, Vector2 delta) { return Translate(v, delta.x, delta.y, 0.0f); }
    static Vector2 Translate(Vector2 v, float dx, float dy) { return {v.x + dx, v.y + dy}; }
    static Vector2 Translate(Vector2 v, Vector2 delta) { return Translate(v, delta.x, delta.y); }
    // A 3D vector whose depth is dz itself (a 2D vector has none to offset).
    static Vector3 Translate(Vector2 v, float dx, float dy, float dz) { return {v.x + dx, v.y + dy, dz}; }

    static Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
    static Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }

    // True when every component differs by strictly less than epsilon.
    static bool CompareTo(Vector2 a, Vector2 b, float epsilon = EPSILON) {
        return std::fabs(a.x - b.x) < epsilon && std::fabs(a.y - b.y) < epsilon;
    }
    static bool CompareTo(Vector3 a, Vector3 b, float epsilon = EPSILON) {
        return CompareTo(a.XY(), b.XY(), epsilon) && std::fabs(a.z - b.z) < epsilon;
    }
};

}  // namespace Ostra
