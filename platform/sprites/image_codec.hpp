#pragma once

#include "platform/render/Image.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// Turns the bytes of an image file (PNG) into a picture; none when they are not one. The
// sprite kit takes one from whoever can decode (the SDL backend's DecodePng).
using ImageDecoder = std::function<std::optional<Image>(std::span<const std::uint8_t> bytes)>;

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
