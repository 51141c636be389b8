#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <span>

namespace platform {

// What the software renderer was given to fill: quads copied as rectangles (`prepared` of
// them from a copy kept ready), triangles rasterised, and the pixels both cover (of a
// triangle, its area within what is visible).
struct SdlFill {
    int copies = 0;
    int prepared = 0;
    int triangles = 0;
    double pixels = 0.0;

    // The list's triangles at `indices`, drawn where `visible`.
    void CountTriangles(const DrawList& list, std::span<const int> indices, RectInt visible);
};

}  // namespace platform
