#pragma once

#include "platform/render/Image.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace platform {

// Turns the bytes of an image file (PNG) into a picture; none when they are not one. The
// sprite kit takes one from whoever can decode (the SDL backend's DecodePng).
using ImageDecoder = std::function<std::optional<Image>(std::span<const std::uint8_t> bytes)>;

}  // namespace platform
