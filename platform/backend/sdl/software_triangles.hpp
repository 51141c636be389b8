#pragma once

#include "platform/render/DrawList.hpp"

#include <span>
#include <vector>

namespace platform {

// SDL's software rasteriser interpolates a textured triangle's texel coordinates with a
// 32-bit product of the triangle's fixed-point area and a corner's texel coordinate. Large
// triangles over the far side of a tall atlas overflow it and read outside the texture
// (garbage at best, a crash at worst). These helpers cut such triangles at the middle of
// their longest edge until every piece is safe; the pieces interpolate the same colours and
// coordinates, so the picture is unchanged.

// True when SDL's software rasteriser can draw the triangle of a texture `texWidth` by
// `texHeight` without the overflow.
bool SafeForSoftwareRaster(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int texWidth,
                           int texHeight);

// Appends to `outVertices` / `outIndices` the triangles of `indices` (into `vertices`), each
// cut into safe pieces where needed. Answers false, and appends nothing, when every
// triangle is already safe.
bool SplitForSoftwareRaster(std::span<const RenderVertex> vertices, std::span<const int> indices, int texWidth,
                            int texHeight, std::vector<RenderVertex>& outVertices, std::vector<int>& outIndices);

}  // namespace platform
