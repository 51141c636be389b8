#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <optional>

namespace platform {

// SDL's software renderer fills a triangle pixel by pixel, but copies a rectangle of a
// texture with its blitter, several times as fast, and fills an opaque one with plain
// copies. These helpers find the rectangles among a frame's triangles and cut them to what
// is visible, so the device can hand them to SDL's rectangle copy.

// Two triangles that together cover an axis-aligned rectangle of one colour, with texture
// coordinates that run along its axes (u with x, v with y, either way round: a mirrored
// sprite is a quad too). Device pixels from the upper left.
struct AxisQuad {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float uLeft = 0.0f;
    float uRight = 0.0f;
    float vTop = 0.0f;
    float vBottom = 0.0f;
    Color32 color;
};

// The quad the triangles (a, b, c) and (d, e, f) make, or none when they do not make one
// (not a rectangle, not axis-aligned, colours differing, texture coordinates turned).
std::optional<AxisQuad> FindAxisQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                                     const RenderVertex& d, const RenderVertex& e, const RenderVertex& f);

// A quad as SDL's rectangle copy takes it: the pixels it covers (as SDL's triangles cover
// them) cut to the visible rectangle, and the texels of a `texWidth` x `texHeight` texture
// that fall on them (to whole texels; empty for an untextured quad). Flipped where the
// texture runs against the axis.
struct QuadCopy {
    RectInt destination;
    RectInt source;
    bool flipX = false;
    bool flipY = false;
};

// None when nothing of the quad is visible.
std::optional<QuadCopy> CutAxisQuad(const AxisQuad& quad, RectInt visible, int texWidth, int texHeight);

// Whether a copy, cut to the screen alone, paints under any clip what the whole of it paints
// there once CutOneToOne cuts it: a copy of a texel to a pixel (its texels neither stretched
// nor shrunk), not flipped.
bool CutsAlike(const QuadCopy& copy);

// The part within `visible` of a copy that CutsAlike, each of its pixels with the texel the
// whole copy gives it. Cut anew from the quad, the copy's pixels would be found again from
// its corners and could take texels a pixel off. None when nothing of it is visible.
std::optional<QuadCopy> CutOneToOne(const QuadCopy& whole, RectInt visible);

}  // namespace platform
