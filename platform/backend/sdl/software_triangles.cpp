/*
 * Cuts triangles until their area times their largest texel coordinate stays under a fixed bound.
 * SplitForSoftwareRaster first tests them with SafeForSoftwareRaster and leaves the output lists
 * alone when all pass. Otherwise it sends each one through Emit, which halves it recursively and
 * appends the pieces, each with three vertices of its own.
 */
#include "platform/backend/sdl/software_triangles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// The rasteriser keeps one fractional bit per coordinate, so its area is four times the
// parallelogram's. Half of 2^31 leaves room for its rounding of the corners.
constexpr double AreaScale = 4.0;
constexpr double Limit = 1073741824.0;
// A triangle is cut at most this deep (2^12 pieces); beyond it nothing sane remains to draw.
constexpr int MaxDepth = 12;

// Absolute values, so that a coordinate below zero counts by its distance from it: u of -2 on a
// texture 256 texels wide reaches 512.
double TexelReach(const RenderVertex& v, int texWidth, int texHeight) {
    return std::max(std::abs(static_cast<double>(v.u) * texWidth), std::abs(static_cast<double>(v.v) * texHeight));
}

RenderVertex Middle(const RenderVertex& a, const RenderVertex& b) {
    // The added 1 rounds a half up, so 254 and 255 give 255, and equal channels stay as they are.
    // The sum is taken in int and cannot wrap.
    const auto mix = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
    return {(a.x + b.x) * 0.5f,
            (a.y + b.y) * 0.5f,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
            (a.u + b.u) * 0.5f,
            (a.v + b.v) * 0.5f};
}

double EdgeLength2(const RenderVertex& a, const RenderVertex& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return dx * dx + dy * dy;
}

void Emit(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texWidth, int texHeight, int depth,
          std::vector<RenderVertex>& vertices, std::vector<int>& indices) {
    // Each cut halves the area while the texel reach may stay the same, so twelve cuts divide the
    // product by at least 4096. A piece at MaxDepth is appended even if it still fails the test,
    // which bounds the recursion.
    if (depth >= MaxDepth || SafeForSoftwareRaster(a, b, c, texWidth, texHeight)) {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
        return;
    }
    // Cut the longest edge, keeping the corners' winding in both halves.
    const double ab = EdgeLength2(a, b);
    const double bc = EdgeLength2(b, c);
    const double ca = EdgeLength2(c, a);
    if (ab >= bc && ab >= ca) {
        const RenderVertex m = Middle(a, b);
        Emit(a, m, c, texWidth, texHeight, depth + 1, vertices, indices);
        Emit(m, b, c, texWidth, texHeight, depth + 1, vertices, indices);
    } else if (bc >= ca) {
        const RenderVertex m = Middle(b, c);
        Emit(a, b, m, texWidth, texHeight, depth + 1, vertices, indices);
        Emit(a, m, c, texWidth, texHeight, depth + 1, vertices, indices);
    } else {
        const RenderVertex m = Middle(c, a);
        Emit(a, b, m, texWidth, texHeight, depth + 1, vertices, indices);
        Emit(m, b, c, texWidth, texHeight, depth + 1, vertices, indices);
    }
}

}  // namespace

bool SafeForSoftwareRaster(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texWidth,
                           int texHeight) {
    const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    // The floor of 1 keeps the area itself bounded when the texture size or the coordinates are
    // zero.
    const double reach = std::max({TexelReach(a, texWidth, texHeight), TexelReach(b, texWidth, texHeight),
                                   TexelReach(c, texWidth, texHeight), 1.0});
    // Two sides of 1024 pixels at a right angle give 1048576 * 4 = 4194304: a reach of 255 texels
    // passes, 256 comes to exactly Limit and fails.
    return std::abs(cross) * AreaScale * reach < Limit;
}

bool SplitForSoftwareRaster(std::span<const RenderVertex> vertices, std::span<const int> indices, int texWidth,
                            int texHeight, std::vector<RenderVertex>& outVertices, std::vector<int>& outIndices) {
    const auto corner = [&](std::size_t i) -> const RenderVertex& { return vertices[static_cast<std::size_t>(indices[i])]; };
    bool anyUnsafe = false;
    for (std::size_t i = 0; i + 2 < indices.size() && !anyUnsafe; i += 3) {
        anyUnsafe = !SafeForSoftwareRaster(corner(i), corner(i + 1), corner(i + 2), texWidth, texHeight);
    }
    if (!anyUnsafe) {
        return false;
    }
    // Safe triangles are copied too, so the output holds the whole set. The input spans must not
    // view the output vectors, whose growth could move the storage under them.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Emit(corner(i), corner(i + 1), corner(i + 2), texWidth, texHeight, 0, outVertices, outIndices);
    }
    return true;
}

}  // namespace platform
