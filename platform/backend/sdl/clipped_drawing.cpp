#include "platform/backend/sdl/clipped_drawing.hpp"

#include "platform/backend/sdl/software_quads.hpp"
#include "platform/render/DamageArea.hpp"

#include <algorithm>

namespace platform {

bool SoftwareDrawsAlikeClipped(const DrawList& list, int item, RectInt clip, RectInt screen,
                               const std::function<bool(const AxisQuad&, const Texture&, bool inside)>& copyAlike) {
    const bool inside = Holds(clip, PaintBounds(list, item, screen));
    const std::span<const int> indices = list.ItemIndices(item);
    if (indices.empty()) {
        return true;
    }
    const auto start = static_cast<int>(indices.data() - list.Indices().data());
    const int end = start + static_cast<int>(indices.size());
    const auto at = [&](int i) -> const RenderVertex& {
        return list.Vertices()[static_cast<std::size_t>(list.Indices()[static_cast<std::size_t>(i)])];
    };
    // The device pairs triangles into quads from where its batch starts, which a list of
    // other items may move: every two triangles running of one texture are looked at.
    for (const DrawBatch& batch : list.Batches()) {
        const int from = std::max(start, batch.firstIndex);
        const int to = std::min(end, batch.firstIndex + batch.indexCount);
        for (int i = from; i + 5 < to; i += 3) {
            const auto quad = FindAxisQuad(at(i), at(i + 1), at(i + 2), at(i + 3), at(i + 4), at(i + 5));
            if (quad && batch.texture != nullptr && !copyAlike(*quad, *batch.texture, inside)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace platform
