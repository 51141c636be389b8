/*
 * Runs the same random texels through SDL_ConvertPixels and ConvertTexels and requires equal
 * buffers. The cases pair differing and identical formats with widths down to one pixel and rows
 * with or without slack. Both calls share one pitch, so the outputs can be compared whole.
 */
#include "platform/backend/sdl/texel_format.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace platform {
namespace {

TEST(TexelFormatTest, ConvertedTexelsAreSdlsConversionByteForByte) {
    struct Case {
        std::uint32_t from, to;
        int width, height;
        // Bytes past each row, left as they were.
        int slack;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, 37, 5, 12},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32, 64, 3, 0},
        {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, 9, 4, 8},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, 1, 1, 0},
        // Handed to SDL.
        {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, 13, 6, 4},
        {SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_RGBA32, 5, 7, 0},
    };
    std::mt19937 random(7);
    // Drawn as int and narrowed afterwards, since the standard does not allow 8-bit types for this
    // distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(c.from) << " to " << SDL_GetPixelFormatName(c.to)
                                        << " " << c.width << "x" << c.height);
        const int pitch = c.width * 4 + c.slack;
        std::vector<std::uint8_t> texels(static_cast<std::size_t>(pitch) * c.height);
        for (std::uint8_t& b : texels) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        // Both outputs start with the same filler, so the comparison also covers the slack: at
        // width 37 the pitch is 37 * 4 + 12 = 160, and a write into the last 12 bytes of a row
        // shows unless it matches SDL's.
        std::vector<std::uint8_t> expected(texels.size(), 0xA5);
        std::vector<std::uint8_t> converted(texels.size(), 0xA5);
        ASSERT_EQ(SDL_ConvertPixels(c.width, c.height, c.from, texels.data(), pitch, c.to, expected.data(), pitch), 0);
        ASSERT_EQ(ConvertTexels(c.width, c.height, c.from, texels.data(), pitch, c.to, converted.data(), pitch), 0);
        EXPECT_EQ(converted, expected);
    }
}

}  // namespace
}  // namespace platform
