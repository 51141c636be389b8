#include "platform/backend/sdl/clipped_drawing.hpp"

#include "platform/backend/sdl/software_quads.hpp"
#include "platform/render/DamageArea.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

RectInt SoftwareClipMustHold(const DrawList& list, int item, RectInt clip, RectInt screen,
                             const std::function<bool(const AxisQuad&, const Texture&)>& copyAlike) {
    const std::span<const int> indices = list.ItemIndices(item);
    if (indices.empty() || Holds(clip, PaintBounds(list, item, screen))) {
        return {};
    }
    const auto start = static_cast<int>(indices.data() - list.Indices().data());
    const int end = start + static_cast<int>(indices.size());
    const auto at = [&](int i) -> const RenderVertex& {
        return list.Vertices()[static_cast<std::size_t>(list.Indices()[static_cast<std::size_t>(i)])];
    };
    RectInt need;
    // The device pairs triangles into quads from where its batch starts, which a list of
    // other items may move: every two triangles running of one texture are looked at.
    for (const DrawBatch& batch : list.Batches()) {
        // Untextured quads are filled alike however the clip cuts them.
        if (batch.texture == nullptr) {
            continue;
        }
        const int from = std::max(start, batch.firstIndex);
        const int to = std::min(end, batch.firstIndex + batch.indexCount);
        for (int i = from; i + 5 < to; i += 3) {
            const auto quad = FindAxisQuad(at(i), at(i + 1), at(i + 2), at(i + 3), at(i + 4), at(i + 5));
            if (!quad) {
                continue;
            }
            // The pixels the quad may paint, as PaintBounds counts them.
            const int x0 = static_cast<int>(std::clamp(std::floor(quad->left) - 1.0f, -1e6f, 1e6f));
            const int y0 = static_cast<int>(std::clamp(std::floor(quad->top) - 1.0f, -1e6f, 1e6f));
            const int x1 = static_cast<int>(std::clamp(std::ceil(quad->right) + 1.0f, -1e6f, 1e6f));
            const int y1 = static_cast<int>(std::clamp(std::ceil(quad->bottom) + 1.0f, -1e6f, 1e6f));
            const RectInt painted = Intersection({x0, y0, x1 - x0, y1 - y0}, screen);
            if (Intersection(painted, clip).Empty() || Holds(clip, painted) || copyAlike(*quad, *batch.texture)) {
                continue;
            }
            need = Union(need, painted);
        }
    }
    return need;
}

}  // namespace platform
