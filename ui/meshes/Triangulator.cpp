/*
 * Cuts a polygon into triangles by repeatedly removing a corner whose triangle holds no other
 * remaining corner. Triangulate first orders the outline counter-clockwise by the sign of Area,
 * because Snip and InsideTriangle accept that winding only.
 */
#include "ui/meshes/Triangulator.hpp"

#include "platform/engine/Vector2.hpp"

#include <algorithm>
#include <limits>

namespace Alpha {

namespace {

platform::Vector2 Flat(const platform::Vector3& point) {
    return {point.x, point.y};
}

float Cross(platform::Vector2 a, platform::Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// Sums the cross product of each edge's two ends, beginning with the closing edge from last point
// to first, and halves it. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1;
// reversed it gives -1.
float Triangulator::Area(std::span<const platform::Vector3> points) {
    const std::size_t n = points.size();
    float area = 0.0f;
    for (std::size_t p = n - 1, q = 0; q < n; p = q++) {
        area += points[p].x * points[q].y - points[q].x * points[p].y;
    }
    return area * 0.5f;
}

// P must lie on the left of, or on, all three edges, so A, B, C have to run counter-clockwise.
bool Triangulator::InsideTriangle(platform::Vector2 A, platform::Vector2 B, platform::Vector2 C, platform::Vector2 P) {
    return Cross(C - B, P - B) >= 0.0f && Cross(A - C, P - C) >= 0.0f && Cross(B - A, P - A) >= 0.0f;
}

// u, v and w are places in V, not in points. Skipping them keeps the triangle's own corners, which
// lie on its border, from blocking the ear.
bool Triangulator::Snip(std::span<const platform::Vector3> points, int u, int v, int w, int n, std::span<const int> V) {
    const platform::Vector2 A = Flat(points[V[u]]);
    const platform::Vector2 B = Flat(points[V[v]]);
    const platform::Vector2 C = Flat(points[V[w]]);
    // Clockwise and straight corners are never ears.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) {
        return false;
    }
    for (int p = 0; p < n; ++p) {
        if (p != u && p != v && p != w && InsideTriangle(A, B, C, Flat(points[V[p]]))) {
            return false;
        }
    }
    return true;
}

std::vector<int> Triangulator::Triangulate(std::span<const platform::Vector3> points, int offset) {
    std::vector<int> indices;
    const int n = static_cast<int>(points.size());
    if (n <= 2) {
        return indices;
    }
    // V lists the corners still uncut; its first nv entries are in use.
    std::vector<int> V(n);
    const bool counterClockwise = Area(points) > 0.0f;
    for (int i = 0; i < n; ++i) {
        V[i] = counterClockwise ? i : n - 1 - i;
    }
    int nv = n;
    int v = nv - 1;
    // Two rounds without an ear end the search; each cut restores the allowance for the corners
    // left.
    int tries = 2 * nv;
    while (nv >= 3) {
        if (tries-- <= 0) {
            return indices;
        }
        int u = v;
        if (nv <= u) {
            u = 0;
        }
        v = u + 1;
        if (nv <= v) {
            v = 0;
        }
        int w = v + 1;
        if (nv <= w) {
            w = 0;
        }
        if (Snip(points, u, v, w, nv, V)) {
            indices.push_back(V[u] + offset);
            indices.push_back(V[v] + offset);
            indices.push_back(V[w] + offset);
            // Closing the gap over V[v] leaves v at the corner that followed the one cut.
            std::copy(V.begin() + v + 1, V.begin() + nv, V.begin() + v);
            --nv;
            tries = 2 * nv;
        }
    }
    // The triangles were found counter-clockwise; reversing the list turns them clockwise. The
    // unit square yields 3,0,1,1,2,3 and returns 3,2,1,1,0,3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

}  // namespace Alpha
