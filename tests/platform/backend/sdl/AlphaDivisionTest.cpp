#include "platform/backend/sdl/alpha_division.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Every alpha with every colour in every channel, in rows whose width leaves four pixels past
// the last eight and two past those (each width of step taken) and bytes past their end that
// stay as they are: each colour (colour * 255 + alpha / 2) / alpha, at most 255, or 0 where the
// alpha is 0, and red and blue changing places for ARGB8888.
TEST(AlphaDivisionTest, EveryColourAndAlphaDividesAsTheIntegersDo) {
    constexpr int Width = 262;
    constexpr std::size_t Stride = (Width + 3) * 4;
    constexpr std::uint8_t Past = 0xA5;
    for (const std::uint32_t format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        // Row `alpha`: red the column (from 0 again past 255), green and blue other colours of it.
        std::vector<std::uint8_t> pixels(Stride * 256, Past);
        const auto at = [&](int x, int y) { return &pixels[static_cast<std::size_t>(y) * Stride + static_cast<std::size_t>(x) * 4]; };
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int column = 0; column < Width; ++column) {
                const int colour = column % 256;
                std::uint8_t* p = at(column, alpha);
                p[0] = static_cast<std::uint8_t>(colour);
                p[1] = static_cast<std::uint8_t>(255 - colour);
                p[2] = static_cast<std::uint8_t>(colour * 7 + 3);
                p[3] = static_cast<std::uint8_t>(alpha);
            }
        }
        const std::vector<std::uint8_t> before = pixels;
        DivideByAlpha({pixels.data(), Width, 256, Stride}, format);
        const auto divided = [](unsigned colour, unsigned alpha) {
            return alpha == 0 ? 0u : std::min(255u, (colour * 255 + alpha / 2) / alpha);
        };
        const bool swapped = format == SDL_PIXELFORMAT_ARGB8888;
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int column = 0; column < Width; ++column) {
                const std::uint8_t* was = &before[static_cast<std::size_t>(alpha) * Stride + static_cast<std::size_t>(column) * 4];
                const std::uint8_t* p = at(column, alpha);
                const unsigned a = static_cast<unsigned>(alpha);
                ASSERT_EQ(p[swapped ? 2 : 0], divided(was[0], a)) << "column " << column << ", alpha " << alpha;
                ASSERT_EQ(p[1], divided(was[1], a)) << "column " << column << ", alpha " << alpha;
                ASSERT_EQ(p[swapped ? 0 : 2], divided(was[2], a)) << "column " << column << ", alpha " << alpha;
                ASSERT_EQ(p[3], alpha);
            }
            for (std::size_t past = Width * 4; past < Stride; ++past) {
                ASSERT_EQ(pixels[static_cast<std::size_t>(alpha) * Stride + past], Past);
            }
        }
    }
}

}  // namespace
}  // namespace platform
