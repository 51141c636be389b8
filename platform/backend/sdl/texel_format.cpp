#include "platform/backend/sdl/texel_format.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

constexpr int BandBytes = 256 * 1024;

}  // namespace

std::uint32_t DrawingFormat(std::uint32_t screenFormat) {
    const SDL_PixelFormatEnum format = static_cast<SDL_PixelFormatEnum>(screenFormat);
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ARGB8888
                                                                                   : SDL_PIXELFORMAT_RGBA32;
}

void UpdateTexels(SDL_Texture* texture, const std::uint8_t* texels, int width, int height,
                  std::vector<std::uint8_t>& scratch, int top) {
    std::uint32_t format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    const int pitch = width * 4;
    if (format == SDL_PIXELFORMAT_RGBA32) {
        const SDL_Rect part{0, top, width, height};
        SDL_UpdateTexture(texture, &part, texels, pitch);
        return;
    }
    // A band of rows at a time, so that an atlas page needs no second whole copy.
    const int rows = std::max(1, std::min(height, BandBytes / std::max(pitch, 1)));
    scratch.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(rows));
    for (int y = 0; y < height; y += rows) {
        const int band = std::min(rows, height - y);
        SDL_ConvertPixels(width, band, SDL_PIXELFORMAT_RGBA32, texels + static_cast<std::size_t>(y) * pitch, pitch,
                          format, scratch.data(), pitch);
        const SDL_Rect area{0, top + y, width, band};
        SDL_UpdateTexture(texture, &area, scratch.data(), pitch);
    }
}

void ConvertWritten(const PixelRegion& pixels, std::uint32_t format, std::vector<std::uint8_t>& scratch) {
    if (format == SDL_PIXELFORMAT_RGBA32) {
        return;
    }
    const int pitch = pixels.width * 4;
    scratch.resize(static_cast<std::size_t>(pitch));
    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* row = pixels.data + static_cast<std::size_t>(y) * pixels.stride;
        std::memcpy(scratch.data(), row, scratch.size());
        SDL_ConvertPixels(pixels.width, 1, SDL_PIXELFORMAT_RGBA32, scratch.data(), pitch, format, row, pitch);
    }
}

}  // namespace platform
