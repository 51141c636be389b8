#pragma once

#include "platform/render/Image.hpp"

#include <cstddef>
#include <cstdint>

namespace platform {

// Where a picture is written to: `width` x `height` RGBA texels, rows from the top `stride`
// bytes apart, so that a picture can land in a corner of a bigger image, or in a device's
// own memory, without a copy.
struct PixelRegion {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// The upper-left `width` x `height` corner of `image`, which must be at least that big.
inline PixelRegion CornerOf(Image& image, int width, int height) {
    return {image.Data(), width, height, static_cast<std::size_t>(image.Width()) * 4};
}

}  // namespace platform
