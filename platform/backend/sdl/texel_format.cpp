/*
 * Carries pixels between RGBA32 and the format a texture was made in. ConvertTexels does the
 * conversion for the other functions here: UpdateTexels gives it an upload whole or in bands,
 * ConvertWritten a row at a time to change pixels in place. Both skip it when the format is
 * already RGBA32. The scratch vectors belong to the caller and are resized on use, so one can
 * serve many calls.
 */
#include "platform/backend/sdl/texel_format.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr int BandBytes = 256 * 1024;

}  // namespace

int ConvertTexels(int width, int height, std::uint32_t from, const void* texels, int pitch, std::uint32_t to,
                  void* out, int outPitch) {
    const bool same = from == to;
    // ABGR8888 (RGBA32 in memory on this order of bytes) and ARGB8888 differ in their red and
    // blue alone: swapped a whole pixel at a time, which the compiler takes many at a time.
    const bool swapped = (from == SDL_PIXELFORMAT_ABGR8888 && to == SDL_PIXELFORMAT_ARGB8888) ||
                         (from == SDL_PIXELFORMAT_ARGB8888 && to == SDL_PIXELFORMAT_ABGR8888);
    if (!same && !swapped) {
        return SDL_ConvertPixels(width, height, from, texels, pitch, to, out, outPitch);
    }
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(texels) +
                                                                 static_cast<std::ptrdiff_t>(y) * pitch);
        auto* written =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * outPitch);
        if (same) {
            // The row length counts four bytes a texel, whatever the format. memmove allows the
            // source and output rows to overlap.
            std::memmove(written, row, static_cast<std::size_t>(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const std::uint32_t texel = row[x];
            // Alpha and green stay while the outer two of the low three bytes trade places:
            // 0x11223344 becomes 0x11443322. The swap is its own inverse, so one loop serves both
            // directions.
            written[x] = (texel & 0xFF00FF00u) | ((texel >> 16) & 0xFFu) | ((texel & 0xFFu) << 16);
        }
    }
    return 0;
}

std::uint32_t DrawingFormat(std::uint32_t screenFormat) {
    const SDL_PixelFormatEnum format = static_cast<SDL_PixelFormatEnum>(screenFormat);
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ARGB8888
                                                                                   : SDL_PIXELFORMAT_RGBA32;
}

void UpdateTexels(SDL_Texture* texture, const std::uint8_t* texels, int width, int height,
                  std::vector<std::uint8_t>& scratch, int top, int left) {
    std::uint32_t format = SDL_PIXELFORMAT_RGBA32;
    int access = SDL_TEXTUREACCESS_STATIC;
    SDL_QueryTexture(texture, &format, &access, nullptr, nullptr);
    const int pitch = width * 4;
    const SDL_Rect part{left, top, width, height};
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, &part, texels, pitch);
        return;
    }
    // A streaming texture lends memory for the part, which the conversion writes straight
    // into rather than into a scratch copied from.
    void* lent = nullptr;
    int lentPitch = 0;
    // When the lock fails, control falls through to the bands below. The lent rows have their own
    // spacing, so lentPitch is passed on rather than pitch.
    if (access == SDL_TEXTUREACCESS_STREAMING && SDL_LockTexture(texture, &part, &lent, &lentPitch) == 0) {
        ConvertTexels(width, height, SDL_PIXELFORMAT_RGBA32, texels, pitch, format, lent, lentPitch);
        SDL_UnlockTexture(texture);
        return;
    }
    // A band of rows at a time, so that an atlas page needs no second whole copy.
    const int rows = std::max(1, std::min(height, BandBytes / std::max(pitch, 1)));
    scratch.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(rows));
    for (int y = 0; y < height; y += rows) {
        // The last band takes what is left: 150 rows in bands of 64 go as 64, 64 and 22.
        const int band = std::min(rows, height - y);
        ConvertTexels(width, band, SDL_PIXELFORMAT_RGBA32, texels + static_cast<std::size_t>(y) * pitch, pitch, format,
                      scratch.data(), pitch);
        const SDL_Rect area{left, top + y, width, band};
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
        // The row is copied out first so that the conversion never reads and writes the same
        // memory. Only width * 4 bytes of each stride are rewritten; padding after them is left as
        // it was.
        std::memcpy(scratch.data(), row, scratch.size());
        ConvertTexels(pixels.width, 1, SDL_PIXELFORMAT_RGBA32, scratch.data(), pitch, format, row, pitch);
    }
}

}  // namespace platform
