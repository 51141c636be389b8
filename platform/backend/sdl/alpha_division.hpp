#pragma once

#include "platform/render/PixelRegion.hpp"

#include <cstdint>

namespace platform {

// Divides the colours of RGBA pixels by their alpha again, rounded: (colour * 255 + alpha / 2)
// / alpha, at most 255, and 0 where the alpha is 0 (what a see-through pixel blended over
// clear pixels keeps is its colour multiplied by its alpha): pixels that blend over others as
// those blended over clear ones did. They are left in `format` (an SDL_PixelFormatEnum):
// ARGB8888 has red and blue change places, anything else keeps them as they are.
void DivideByAlpha(const PixelRegion& pixels, std::uint32_t format);

}  // namespace platform
