#pragma once

#include <limits>
#include <span>
#include <vector>

namespace platform {

class DrawList;
struct RenderVertex;

// The box of a run of triangles' corners, in device pixels: the whole plane where a
// coordinate is not finite (such a triangle may paint anywhere), and empty (left above
// right) where there are no triangles. An item's stays as it was while its vertices do.
struct VertexBox {
    float left = std::numeric_limits<float>::infinity();
    float top = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    float bottom = -std::numeric_limits<float>::infinity();

    static VertexBox Of(const std::vector<RenderVertex>& vertices, std::span<const int> indices);
    static VertexBox Of(const DrawList& list, int item);
    bool Empty() const { return !(left <= right); }
    bool Finite() const;
};

}  // namespace platform
