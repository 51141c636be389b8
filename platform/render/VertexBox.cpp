/*
 * Grows a box over the vertices that a run of indices names, starting from an inverted box that is
 * returned unchanged when there are no indices.
 */
#include "platform/render/VertexBox.hpp"

#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

VertexBox VertexBox::Of(const std::vector<RenderVertex>& vertices, std::span<const int> indices) {
    VertexBox box;
    for (const int index : indices) {
        const RenderVertex& v = vertices[static_cast<std::size_t>(index)];
        // Tested first because std::min and std::max would keep the old bound when given a NaN,
        // silently dropping that corner.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            const float far = std::numeric_limits<float>::infinity();
            return {-far, -far, far, far};
        }
        box.left = std::min(box.left, v.x);
        box.top = std::min(box.top, v.y);
        box.right = std::max(box.right, v.x);
        box.bottom = std::max(box.bottom, v.y);
    }
    return box;
}

VertexBox VertexBox::Of(const DrawList& list, int item) {
    return Of(list.Vertices(), list.ItemIndices(item));
}

// False for the empty box as well as the whole plane, as both have infinite sides.
bool VertexBox::Finite() const {
    return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom);
}

}  // namespace platform
