#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/render/Image.hpp"

#include <optional>
#include <string>

namespace platform {

// A frame drawn headless and the world rectangle its camera showed.
struct WorldFrame {
    Image image;
    Rect extents;

    // The pixel at a world point.
    Color32 At(float x, float y) const;
};

// The PNG at `path`; none when it is missing or unreadable.
std::optional<Image> ReadGolden(const std::string& path);

// How a picture compares with the golden at `path`: with REGIME_UPDATE_GOLDEN set it is
// written there instead (`wrote`, or `failed` when it could not be); `different` counts
// the pixels beyond a small squared RGB distance (3 * 6 * 6, which absorbs rounding), -1
// when the sizes differ; `missing` when there is no golden.
struct GoldenComparison {
    bool wrote = false;
    bool failed = false;
    bool missing = false;
    int different = 0;
};
GoldenComparison CompareWithGolden(const Image& image, const std::string& path);

}  // namespace platform
