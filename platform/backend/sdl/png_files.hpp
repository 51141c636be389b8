#pragma once

#include "platform/render/Image.hpp"
#include "platform/sprites/image_codec.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// PNG reading through libpng, writing through SDL_image (an SdlSession must be alive).
// Pictures are RGBA; files of any colour type are converted on reading.

// None, with the reason logged, when the bytes are not a PNG libpng can read.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes);
// The picture written into `into` (an ImageDecoder), which must be exactly its size; false,
// with the reason logged, when it is not or the bytes are not a PNG libpng can read. A
// picture that breaks off may have written its first rows.
bool DecodePngInto(std::span<const std::uint8_t> bytes, PixelRegion into);
// The bytes of a PNG file of the picture (the PNG encoder of image_codec.hpp); raises
// IOError with SDL's reason when it cannot, an empty picture included.
std::vector<std::uint8_t> EncodePngBytes(const Image& image);
// Writes the file; false, with the reason logged, when it cannot.
bool WritePng(const Image& image, const std::string& path);

}  // namespace platform
