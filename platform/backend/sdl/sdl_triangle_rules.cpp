/*
 * Works out in integers which pixels and texels SDL's software filler takes for a triangle, and
 * whether it fills a mesh as triangles at all. SdlFillsAsTriangles is the gate over a whole mesh:
 * it checks indices and coordinates first, then each triangle against the one before it and its
 * corner texels. SetUpTriangle prepares the edge functions of one triangle for a painter to step
 * through. Nothing is kept between calls, and exact agreement with SDL rests on the truncations
 * and comparisons staying as they are.
 */
#include "platform/backend/sdl/sdl_triangle_rules.hpp"

#include "platform/backend/sdl/software_triangles.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/Image.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {

// Its test, on the corners as given.
bool SdlTakesForRectangle(const int* previous, const int* current, std::span<const RenderVertex> vertices) {
    // Corners are matched by index, not by position: two vertices at the same place under
    // different indices do not count as shared.
    int shared = 0;
    for (int j = 0; j < 3; ++j) {
        shared += previous[j] == current[0] || previous[j] == current[1] || previous[j] == current[2] ? 1 : 0;
    }
    if (shared != 2) {
        return false;
    }
    const auto at = [&](int k) -> const RenderVertex& { return vertices[static_cast<std::size_t>(k)]; };
    const int k0 = current[0];
    const int k1 = current[1];
    const int k2 = current[2];
    const float x0 = at(k0).x;
    const float y0 = at(k0).y;
    const float x1 = at(k1).x;
    const float y1 = at(k1).y;
    const float x2 = at(k2).x;
    const float y2 = at(k2).y;
    // `a` becomes the upper left corner and `b` the lower right one. For (0,0), (10,0), (10,10)
    // they are the first and the third, which leaves (10,0) as `c`.
    int a = 0;
    if (x0 <= x1 && y0 <= y1) {
        a = x0 <= x2 && y0 <= y2 ? k0 : k2;
    } else {
        a = x1 <= x2 && y1 <= y2 ? k1 : k2;
    }
    int b = 0;
    if (x0 >= x1 && y0 >= y1) {
        b = x0 >= x2 && y0 >= y2 ? k0 : k2;
    } else {
        b = x1 >= x2 && y1 >= y2 ? k1 : k2;
    }
    const int c = k0 != a && k0 != b ? k0 : (k1 != a && k1 != b ? k1 : k2);
    const int c2 = previous[0] != a && previous[0] != b ? previous[0]
                                                         : (previous[1] != a && previous[1] != b ? previous[1] : previous[2]);
    // A right corner takes one coordinate from `a` and the other from `b`, compared exactly. With
    // a = (0,0) and b = (10,10), both (10,0) and (0,10) pass, so the two triangles make a
    // rectangle.
    const auto right = [&](int k) {
        return (at(a).x == at(k).x && at(b).y == at(k).y) || (at(a).y == at(k).y && at(b).x == at(k).x);
    };
    return right(c) && right(c2);
}

bool SetUpTriangle(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2, RectInt within,
                   TriangleSetup& setup) {
    for (const RenderVertex* v : {&v0, &v1, &v2}) {
        // Written as a negated "less than" so that a NaN, which fails every comparison, is refused
        // as well.
        if (!(std::abs(v->x) < MaxCoordinate && std::abs(v->y) < MaxCoordinate)) {
            return false;
        }
    }
    const IntPoint d0 = Corner(v0);
    const IntPoint d1 = Corner(v1);
    const IntPoint d2 = Corner(v2);
    // Doubled corners reach at most 8190 either way, so a difference is at most 16380 and the two
    // products together stay below 537 million, within an int. Zero means the truncated corners
    // lie on one line.
    const int area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) {
        return false;
    }
    const int minX = std::min({d0.x, d1.x, d2.x});
    const int maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y});
    const int maxY = std::max({d0.y, d1.y, d2.y});
    // The doubled corners are even, so the shifts lose nothing. Corners from x = 2 to x = 5 give
    // columns 2, 3 and 4; the far column is left out.
    const RectInt box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    if (box.width <= 0 || box.height <= 0) {
        return false;
    }
    setup.box = Intersection(box, within);
    if (setup.box.Empty()) {
        return false;
    }
    setup.clockwise = area > 0;
    setup.area = std::abs(area);
    // Turns the edge functions of a counterclockwise triangle round, so that inside is positive
    // for either winding.
    const int sign = setup.clockwise ? 1 : -1;
    // Twice the edge's difference, because a step of one pixel is two half-pixel units.
    setup.e0x = sign * ((d1.y - d2.y) * 2);
    setup.e1x = sign * ((d2.y - d0.y) * 2);
    setup.e2x = sign * ((d0.y - d1.y) * 2);
    setup.e0y = sign * ((d2.x - d1.x) * 2);
    setup.e1y = sign * ((d0.x - d2.x) * 2);
    setup.e2y = sign * ((d1.x - d0.x) * 2);
    // The centre of the first pixel in half pixels: pixel 3 has its centre at 7, that is 3.5.
    const int px = setup.box.x * 2 + 1;
    const int py = setup.box.y * 2 + 1;
    // Taken at the cut box's first pixel, not the triangle's, so stepping must start there. Each
    // value belongs to the edge opposite its corner, and at any pixel the three unbiased values
    // add up to `area`.
    setup.w0 = sign * Cross(d1, d2, px, py);
    setup.w1 = sign * Cross(d2, d0, px, py);
    setup.w2 = sign * Cross(d0, d1, px, py);
    // A centre exactly on an edge has the value 0; the bias of -1 drops it unless the edge is a
    // top or left one, so triangles sharing an edge do not both paint it.
    setup.bias0 = TopLeft(d1, d2, setup.clockwise) ? 0 : -1;
    setup.bias1 = TopLeft(d2, d0, setup.clockwise) ? 0 : -1;
    setup.bias2 = TopLeft(d0, d1, setup.clockwise) ? 0 : -1;
    return true;
}

IntPoint Texel(const RenderVertex& v, int width, int height) {
    return {static_cast<int>(v.u * static_cast<float>(width)), static_cast<int>(v.v * static_cast<float>(height))};
}

bool TexelCorners(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2, const TexelPart& texels,
                  IntPoint& s0, IntPoint& s1, IntPoint& s2) {
    s0 = Texel(v0, texels.width, texels.height);
    s1 = Texel(v1, texels.width, texels.height);
    s2 = Texel(v2, texels.width, texels.height);
    // The extremes are taken before any corner moves, so all corners on the far edge step in
    // alike.
    const int minX = std::min({s0.x, s1.x, s2.x});
    const int maxX = std::max({s0.x, s1.x, s2.x});
    const int minY = std::min({s0.y, s1.y, s2.y});
    const int maxY = std::max({s0.y, s1.y, s2.y});
    bool inside = true;
    for (IntPoint* s : {&s0, &s1, &s2}) {
        // Columns 0, 32 and 64 of a 64 wide texture become 0, 32 and 63. If all three corners are
        // at 64 none steps in, and the test below refuses them.
        if (maxX > minX && s->x == maxX) {
            --s->x;
        }
        if (maxY > minY && s->y == maxY) {
            --s->y;
        }
        const RectInt& part = texels.part;
        inside = inside && s->x < texels.width && s->y < texels.height && s->x >= part.x && s->y >= part.y &&
                 s->x < part.x + part.width && s->y < part.y + part.height;
    }
    return inside;
}

bool SdlFillsAsTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                         const TexelPart& texels) {
    // The image holds only the part's texels, so its size must be the part's, not the whole
    // texture's.
    if (indices.size() % 3 != 0 || texels.texels == nullptr || texels.texels->Empty() ||
        texels.texels->Width() != texels.part.width || texels.texels->Height() != texels.part.height) {
        return false;
    }
    // All indices are checked before the loop below, which reads vertices through them unchecked.
    for (const int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return false;
        }
        const RenderVertex& v = vertices[static_cast<std::size_t>(index)];
        if (!(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f && std::abs(v.x) < MaxCoordinate &&
              std::abs(v.y) < MaxCoordinate)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const auto at = [&](std::size_t k) -> const RenderVertex& {
            return vertices[static_cast<std::size_t>(indices[i + k])];
        };
        // The first triangle has none before it to pair with.
        if (i >= 3 && SdlTakesForRectangle(&indices[i - 3], &indices[i], vertices)) {
            return false;
        }
        IntPoint s0;
        IntPoint s1;
        IntPoint s2;
        if (!SafeForSoftwareRaster(at(0), at(1), at(2), texels.width, texels.height) ||
            !TexelCorners(at(0), at(1), at(2), texels, s0, s1, s2)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
