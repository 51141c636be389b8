/*
 * Checks LinearStretch byte for byte against SDL's own software linear stretch. Random texels are
 * stretched whole by SDL, then by LinearStretch in parts of several sizes, and the assembled parts
 * must equal SDL's picture exactly. One LinearStretch, built from the source rectangle and the
 * picture's size, serves every part of a case, so no part may depend on which were asked for
 * before it.
 */
#include "platform/backend/sdl/LinearStretch.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Random texels, clear, opaque and see-through among them.
std::vector<std::uint8_t> RandomTexels(int width, int height, std::mt19937& random) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            texels[i + c] = static_cast<std::uint8_t>(byte(random));
        }
        // Each kind comes up about a third of the time, so fully clear and fully opaque texels are
        // common; a plain random alpha would give each only once in 256.
        const int kind = byte(random) % 3;
        texels[i + 3] = static_cast<std::uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : byte(random));
    }
    return texels;
}

// SDL's own linear stretch of the part of the texels to the whole of a picture of the size.
std::vector<std::uint8_t> SdlStretch(std::vector<std::uint8_t>& texels, int texelsWidth, int texelsHeight,
                                     RectInt source, int width, int height) {
    // This surface borrows the texels' memory rather than copying it, so the vector must outlive
    // it; freeing the surface leaves the texels alone.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), texelsWidth, texelsHeight, 32,
                                                           texelsWidth * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect part{source.x, source.y, source.width, source.height};
    EXPECT_EQ(SDL_SoftStretchLinear(from, &part, to, nullptr), 0) << SDL_GetError();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Copied row by row because the surface's pitch may be wider than its pixels, while the
    // returned rows are packed at width * 4 bytes.
    for (int y = 0; y < height; ++y) {
        std::copy_n(static_cast<const std::uint8_t*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch,
                    width * 4, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return pixels;
}

TEST(LinearStretchTest, EveryPartIsThosePixelsOfSdlsStretchOfTheWhole) {
    struct Case {
        int texelsWidth, texelsHeight;
        RectInt source;
        int width, height;
    };
    const Case cases[] = {
        {320, 254, {3, 17, 66, 81}, 1244, 1260},  // the map's outline, as the menu's picture stretches it
        {2, 2, {0, 0, 2, 2}, 7, 5},               // the smallest source, odd sizes
        {9, 7, {1, 2, 5, 3}, 263, 97},
        {11, 13, {0, 0, 11, 13}, 11, 40},         // stretched one way only
        {64, 48, {5, 3, 57, 41}, 19, 23},         // shrunk
        {40, 30, {0, 0, 40, 30}, 23, 517},        // shrunk one way, stretched the other
        {3, 200, {1, 0, 2, 200}, 641, 1137},
    };
    // The fixed seed repeats the same texels on each run. The cases share the generator, so adding
    // or reordering one changes the texels of those after it.
    std::mt19937 random(60);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> texels = RandomTexels(c.texelsWidth, c.texelsHeight, random);
        ASSERT_TRUE(LinearStretch::Stretches(c.source, c.width, c.height));
        LinearStretch stretch(c.source, c.width, c.height);
        const std::vector<std::uint8_t> whole = SdlStretch(texels, c.texelsWidth, c.texelsHeight, c.source, c.width, c.height);
        // Bands of rows, and tiles of a few columns by a few rows, laid over the whole.
        for (const auto& [band, across] : {std::pair{1, c.width}, std::pair{3, c.width}, std::pair{26, c.width},
                                           std::pair{c.height, c.width}, std::pair{7, 5}, std::pair{26, 61}}) {
            std::vector<std::uint8_t> tiled(whole.size());
            for (int first = 0; first < c.height; first += band) {
                for (int left = 0; left < c.width; left += across) {
                    // Parts at the right and bottom edges are cut to what is left: at 1244 wide,
                    // tiles of 61 end with one of 24.
                    const RectInt part{left, first, std::min(across, c.width - left), std::min(band, c.height - first)};
                    // The part is given in the picture's coordinates, but the output pointer is
                    // already at its upper left pixel, with the whole picture's row length as
                    // stride.
                    stretch.Part(texels.data(), c.texelsWidth * 4, part,
                                 tiled.data() + (static_cast<std::ptrdiff_t>(first) * c.width + left) * 4, c.width * 4);
                }
            }
            // Compared as a bool so that a mismatch prints the sizes, not millions of bytes.
            ASSERT_TRUE(tiled == whole) << c.source.width << "x" << c.source.height << " to " << c.width << "x"
                                        << c.height << " in parts of " << across << "x" << band;
        }
    }
}

TEST(LinearStretchTest, SourcesWithoutANeighbourOnEachAxisAreLeftToSdl) {
    // A source one texel wide or high is refused, as is an empty picture; two texels each way
    // suffice, even for a single pixel.
    EXPECT_FALSE(LinearStretch::Stretches({0, 0, 1, 8}, 10, 10));
    EXPECT_FALSE(LinearStretch::Stretches({0, 0, 8, 1}, 10, 10));
    EXPECT_FALSE(LinearStretch::Stretches({0, 0, 8, 8}, 0, 10));
    EXPECT_TRUE(LinearStretch::Stretches({0, 0, 2, 2}, 1, 1));
}

}  // namespace
}  // namespace platform
