#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// One camera's share of the frame a kept layer draws (CachedLayer).
struct LayerPass {
    // The camera's instance id.
    std::uint64_t camera = 0;
    RectInt area;
    // The colour the camera clears its area with first, if it does.
    std::optional<Color32> clear;
    const DrawList* list = nullptr;
    // Whether image effects follow the pass.
    bool effects = false;
    // What later drawing paints over opaquely (RenderDevice::SetHidden).
    std::vector<RectInt> hidden;

    // Whether its area holds the whole of a screen of this size.
    bool CoversScreen(int width, int height) const {
        return area.x <= 0 && area.y <= 0 && area.x + area.width >= width && area.y + area.height >= height;
    }
    friend bool operator==(const LayerPass& a, const LayerPass& b) {
        return a.camera == b.camera && a.area == b.area && a.clear == b.clear && a.effects == b.effects;
    }
};

}  // namespace platform
