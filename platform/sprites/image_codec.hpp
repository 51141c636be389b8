#pragma once

#include "platform/render/Image.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// Where a picture is decoded to: `width` x `height` RGBA texels, rows from the top `stride`
// bytes apart, so that a picture can land in a corner of a bigger image without a copy.
struct PixelRegion {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};
// The upper-left `width` x `height` corner of `image`, which must be at least that big.
PixelRegion CornerOf(Image& image, int width, int height);

// Decodes the bytes of an image file (PNG) into `into`; false, with the reason logged, when
// they are not one or not one of exactly that size. Rows may be written before a failure is
// found. The sprite kit takes one from whoever can decode (the SDL backend's DecodePngInto).
using ImageDecoder = std::function<bool(std::span<const std::uint8_t> bytes, PixelRegion into)>;

// The width and height a PNG file announces in its header, without decoding it; none when
// the bytes do not start as a PNG file does or announce no size.
std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> bytes);

// Turns a picture into the bytes of a PNG file; raises an error naming the reason when it
// cannot.
using ImageEncoder = std::function<std::vector<std::uint8_t>(const Image& image)>;

// The run's PNG encoder, installed by whoever can encode while it can (the SDL backend for
// as long as an SdlSession lives); an empty encoder uninstalls. Main thread only.
void SetPngEncoder(ImageEncoder encoder);
// The bytes from the installed encoder, which raises what it raises; InvalidOperationError
// "No PNG encoder is installed" when there is none.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace platform
