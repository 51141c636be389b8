#pragma once

#include "platform/backend/sdl/TexelPart.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/PixelRegion.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// SDL's software renderer fills a see-through textured triangle through a generic per-pixel
// blender several times as slow as its copies. Where the picture of a texture's triangles
// over clear pixels is wanted (to blend it as one copy), it is worked out here from the
// texels instead, pixel for pixel as SDL's triangle filler works it out: the same corners
// (dropped to whole half pixels), the same top-left rule, the same texel picked for each
// pixel, the same colour modulation and blending in integers. No target, no read back.

// The pixels a clear `width` x `height` RGBA target holds once SDL_RenderGeometry on the
// software renderer has drawn the triangles of `indices` (into `vertices`, in the target's
// pixels) with the texture of `texels`, blended: `pixels` becomes them (row after row, RGBA,
// colours multiplied by alpha as SDL leaves them over clear pixels). False, with `pixels`
// as it was, where SDL would draw them otherwise than as triangles (two it takes for a
// rectangle and copies; texture coordinates or indices it refuses; triangles too large for
// its integers): SDL is to draw those itself.
bool PaintTrianglesOverClear(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             const Image& texels, int width, int height, std::vector<std::uint8_t>& pixels);
// The same within `window` of the target alone (`pixels` of its size): the very pixels the
// whole painting has there, but for those within `unpainted` (in the target's pixels), left
// clear: what is drawn over the picture opaquely needs none of it. False also for a window
// not within the target.
bool PaintTrianglesOverClear(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             const Image& texels, int width, int height, RectInt window,
                             std::vector<std::uint8_t>& pixels, std::span<const RectInt> unpainted = {});
// The same into `pixels`, of the window's size (a texture's own memory), untouched where false.
bool PaintTrianglesOverClear(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             const Image& texels, int width, int height, RectInt window, PixelRegion pixels,
                             std::span<const RectInt> unpainted = {});

// The texels of a `texWidth` x `texHeight` texture SDL takes for the triangles (each of a
// triangle's pixels takes one between its corners'), as a rectangle; empty for texture
// coordinates it refuses or indices past the vertices.
RectInt TexelsTaken(std::span<const RenderVertex> vertices, std::span<const int> indices, int texWidth,
                    int texHeight);

// The same painting over what the target holds: `pixels`, the RGBA rows of `window` (within
// the target) as they lie there, become what SDL leaves there once it has drawn the
// triangles over them, blended (its blend of a triangle over any pixel is the one over a
// clear one). False, with `pixels` as they were, where SDL would draw them otherwise than as
// triangles, where they take texels outside the part at hand, and for pixels not of the
// window's size.
bool PaintTrianglesOver(std::span<const RenderVertex> vertices, std::span<const int> indices,
                        const TexelPart& texels, int width, int height, RectInt window,
                        std::span<std::uint8_t> pixels);

}  // namespace platform
