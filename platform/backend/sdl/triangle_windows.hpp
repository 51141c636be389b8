#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <span>
#include <vector>

namespace platform {

// Disjoint rectangles within `box` that hold every pixel SDL's software renderer can fill of
// the triangles of `indices` (into `vertices`): the box cut into bands at the corners' rows,
// each band into the stretches the triangles reach across it, those closer than `gap` pixels
// joined. A frame around most of the screen so keeps to its edges: what is read back and
// copied again to draw it is little more than it. The whole box where the corners lie on too
// many rows for bands to pay.
std::vector<RectInt> TriangleWindows(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                     RectInt box, int gap);

}  // namespace platform
