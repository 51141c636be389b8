#pragma once

#include "platform/backend/sdl/TexelPart.hpp"
#include "platform/render/DrawList.hpp"

#include <span>

namespace platform {

// How SDL's software triangle filler takes a triangle: its corners dropped to whole half
// pixels, its top-left rule, the texels of its corners, and which meshes it fills as
// triangles at all. The triangle painter follows them to come out pixel for pixel as SDL.

// A corner as SDL keeps it (whole pixels doubled: one fractional bit, always 0), or a texel.
struct IntPoint {
    int x = 0;
    int y = 0;
};

// AB x AC.
inline int Cross(IntPoint a, IntPoint b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// SDL's top-left rule: an edge that is not a top or left one leaves its own pixels out.
inline bool TopLeft(IntPoint a, IntPoint b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Corners within this many pixels of the target keep SDL's edge functions, and these, within
// 32-bit integers.
inline constexpr float MaxCoordinate = 4096.0f;

inline IntPoint Corner(const RenderVertex& v) {
    return {static_cast<int>(v.x) * 2, static_cast<int>(v.y) * 2};
}

// A triangle as SDL's filler sets it up: the box of pixels it tests, and each edge
// function's growth a pixel to the right (x) and a row down (y), its value at the box's first
// pixel centre and the top-left rule's bias to it (a pixel is filled where all three biased
// values are at least 0).
struct TriangleSetup {
    RectInt box;
    // Twice the triangle's area in half pixels, and its winding.
    int area = 0;
    bool clockwise = false;
    int e0x = 0;
    int e1x = 0;
    int e2x = 0;
    int e0y = 0;
    int e1y = 0;
    int e2y = 0;
    int w0 = 0;
    int w1 = 0;
    int w2 = 0;
    int bias0 = 0;
    int bias1 = 0;
    int bias2 = 0;
};

// The set-up of the triangle within `within` (a rectangle of the target: the box is cut to
// it; every pixel's edge functions are worked out from the corners alone, so those within it
// come out as in the whole). False where SDL fills none of the triangle's pixels there, and
// for corners too far off for its integers.
bool SetUpTriangle(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2, RectInt within,
                   TriangleSetup& setup);

// A corner's texel, as SDL takes it: the coordinate times the texture's size, truncated.
IntPoint Texel(const RenderVertex& v, int width, int height);

// The triangle's corners' texels, the last row and column at the far edge taken one in, as
// SDL takes them; false where SDL would read past the texture or past the part at hand.
bool TexelCorners(const RenderVertex& v0, const RenderVertex& v1, const RenderVertex& v2, const TexelPart& texels,
                  IntPoint& s0, IntPoint& s1, IntPoint& s2);

// Whether SDL takes the triangle `current` after `previous` (three indices into `vertices`
// each) for the second half of a rectangle, which it copies instead of filling.
bool SdlTakesForRectangle(const int* previous, const int* current, std::span<const RenderVertex> vertices);

// Whether SDL fills every triangle, reading only texels of the texture (not where it takes
// two for a rectangle and copies, nor texture coordinates or indices it refuses, nor
// triangles too large for its integers).
bool SdlFillsAsTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                         const TexelPart& texels);

}  // namespace platform
