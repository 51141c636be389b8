#pragma once

#include "platform/engine/Vector3.hpp"

#include <span>
#include <vector>

namespace Alpha {

// Cuts a simple polygon, given by its outline in either winding, into triangles by ear
// clipping; only x and y are read. Several outlines share one vertex array by passing each
// outline's first index as the offset. The polygon meshes and the map's region outlines use
// it.
class Triangulator {
public:
    // Index triples, each a position in `points` plus `offset`; empty for fewer than three
    // points. A polygon that is not simple yields the triangles found before no ear was
    // left, in the order found.
    static std::vector<int> Triangulate(std::span<const platform::Vector3> points, int offset);
    // Signed area, positive when the outline runs counter-clockwise (x right, y up).
    static float Area(std::span<const platform::Vector3> points);
    // Whether the corner at V[v], between V[u] and V[w], is an ear of the polygon formed by
    // the first n entries of V.
    static bool Snip(std::span<const platform::Vector3> points, int u, int v, int w, int n, std::span<const int> V);
    // Whether P lies inside the triangle A, B, C or on its border.
    static bool InsideTriangle(platform::Vector2 A, platform::Vector2 B, platform::Vector2 C, platform::Vector2 P);
};

}  // namespace Alpha
