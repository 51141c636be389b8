/*
 * Adds up how much work a list of triangles gives a software rasteriser: how many there are and
 * how many pixels they cover inside a visible rectangle. CountTriangles takes the indices three at
 * a time, AreaWithin clips each triangle against the four sides in turn with CutBySide, and the
 * area of what remains is added to the running totals. Pixels under two triangles count twice.
 */
#include "platform/backend/sdl/SdlFill.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

struct Point {
    double x;
    double y;
};

// A triangle cut by a rectangle's four sides has at most seven corners.
using Polygon = std::array<Point, 8>;

// The part of the polygon's `count` corners on the inner side of one of the rectangle's sides:
// where `Inside` of a corner, at `Crossing` between two on either side.
template <class Inside, class Crossing>
std::size_t CutBySide(const Polygon& from, std::size_t count, Polygon& to, Inside inside, Crossing crossing) {
    // A polygon already cut to nothing skips the loop, so the remainder by `count` is never taken
    // with zero.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Point& p = from[i];
        const Point& q = from[(i + 1) % count];
        const bool in = inside(p);
        if (in) {
            to[kept++] = p;
        }
        // The ends lie on different sides here, so they differ in the coordinate that `crossing`
        // divides by.
        if (in != inside(q)) {
            to[kept++] = crossing(p, q);
        }
    }
    return kept;
}

// The triangle's area within the rectangle.
double AreaWithin(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, RectInt r) {
    const double left = r.x;
    const double top = r.y;
    const double right = static_cast<double>(r.x) + r.width;
    const double bottom = static_cast<double>(r.y) + r.height;
    Polygon polygon{Point{a.x, a.y}, Point{b.x, b.y}, Point{c.x, c.y}};
    std::size_t count = 3;
    const auto whole = [&] {
        return std::all_of(polygon.begin(), polygon.begin() + 3, [&](const Point& p) {
            return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
        });
    };
    if (!whole()) {
        const auto atX = [](double x) {
            return [x](const Point& p, const Point& q) { return Point{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
        };
        const auto atY = [](double y) {
            return [y](const Point& p, const Point& q) { return Point{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
        };
        Polygon cut;
        // Each cut reads one buffer and fills the other; after the fourth, the result is back in
        // `polygon`, where the sum below reads it.
        count = CutBySide(polygon, count, cut, [&](const Point& p) { return p.x >= left; }, atX(left));
        count = CutBySide(cut, count, polygon, [&](const Point& p) { return p.x <= right; }, atX(right));
        count = CutBySide(polygon, count, cut, [&](const Point& p) { return p.y >= top; }, atY(top));
        count = CutBySide(cut, count, polygon, [&](const Point& p) { return p.y <= bottom; }, atY(bottom));
    }
    // Shoelace sum, twice the signed area: corners (0,0), (4,0), (0,4) give 0 + 16 + 0, hence 8.
    // The sign follows the winding, so it is dropped.
    double twice = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % count];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) * 0.5;
}

}  // namespace

void SdlFill::CountTriangles(const DrawList& list, std::span<const int> indices, RectInt visible) {
    const auto& vertices = list.Vertices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        pixels += AreaWithin(vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
                             vertices[static_cast<std::size_t>(indices[i + 2])], visible);
    }
    triangles += static_cast<int>(indices.size() / 3);
}

}  // namespace platform
