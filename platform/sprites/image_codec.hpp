#pragma once

#include "platform/render/Image.hpp"
#include "platform/render/PixelRegion.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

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
