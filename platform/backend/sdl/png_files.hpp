#pragma once

#include "platform/render/Image.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// PNG reading and writing through SDL_image (an SdlSession must be alive). Pictures are
// RGBA; files of any colour type are converted on reading.

// None, with the reason logged, when the bytes are not a PNG SDL_image can read.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes);
// The bytes of a PNG file of the picture (the PNG encoder of image_codec.hpp); raises
// IOError with SDL's reason when it cannot, an empty picture included.
std::vector<std::uint8_t> EncodePngBytes(const Image& image);
// Writes the file; false, with the reason logged, when it cannot.
bool WritePng(const Image& image, const std::string& path);

}  // namespace platform
