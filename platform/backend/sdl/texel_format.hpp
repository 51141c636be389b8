#pragma once

#include "platform/render/PixelRegion.hpp"

#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace platform {

// The pixel format textures and targets are made in on a renderer drawing onto a screen of
// `screenFormat` (an SDL_PixelFormatEnum): ARGB8888 where the screen's red, green and blue
// lie as there (an X window's XRGB8888 surface), else RGBA32, the order of our images. SDL's
// software blitters take their fast blend, tint and stretch paths only between formats whose
// channels lie alike; across the two orders a tinted or stretched copy goes through its
// generic blitter at two to three times the cost.
std::uint32_t DrawingFormat(std::uint32_t screenFormat);

// As SDL_ConvertPixels (its answer too), but between ARGB8888 and RGBA32, or within one
// format, done here several times as fast a pixel.
int ConvertTexels(int width, int height, std::uint32_t from, const void* texels, int pitch, std::uint32_t to,
                  void* out, int outPitch);

// Writes RGBA32 texels (rows `width` * 4 bytes apart) over the `width` x `height` part of a
// texture from column `left` and row `top` (the whole of one of that size), converted when the
// texture was made in another format: straight into the memory a streaming texture lends, else
// band by band through `scratch`.
void UpdateTexels(SDL_Texture* texture, const std::uint8_t* texels, int width, int height,
                  std::vector<std::uint8_t>& scratch, int top = 0, int left = 0);

// Turns RGBA32 pixels written into a texture's memory into the texture's `format`, row by
// row through `scratch`.
void ConvertWritten(const PixelRegion& pixels, std::uint32_t format, std::vector<std::uint8_t>& scratch);

}  // namespace platform
