#include "platform/backend/sdl/UniformSpans.hpp"

#include "platform/backend/sdl/Divisor.hpp"
#include "platform/backend/sdl/TexelWalk.hpp"
#include "platform/backend/sdl/texel_shading.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

struct SpanCase {
    std::string name;
    // The triangle's divisor (twice its area in half pixels).
    std::int64_t divisor;
    // The most texels u and v move a pixel, either way.
    double most;
};

// Spans of every length up to five runs of eight, their texels walked either way across
// random texels at steps below a texel and above several, over random pixels, with no room,
// some and a whole run's room past their end: each pixel as Blend(Shade(texel, modulation))
// with the texel the walk takes it at, and the pixels past the span as they were.
TEST(UniformSpansTest, SpansPaintEachPixelAsItsTexelShadedAndBlended) {
    if (!UniformSpans::Available()) {
        GTEST_SKIP() << "the processor paints spans a pixel at a time";
    }
    constexpr int TexWidth = 13;
    constexpr int TexHeight = 11;
    const std::vector<SpanCase> cases{
        {"a particle's", 4800, 1.5},
        {"a texel over many pixels", 977, 0.05},
        {"several texels a pixel", 3001, 3.0},
        {"the largest triangle's", (std::int64_t{1} << 29) - 3, 1.0},
    };
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(TexWidth) * TexHeight * 4);
    for (std::uint8_t& t : texels) {
        t = static_cast<std::uint8_t>(byte(random));
    }
    for (const SpanCase& c : cases) {
        const Divisor by(c.divisor);
        for (int count = 1; count <= 40; ++count) {
            for (int room = count; room <= count + 8; room += 4) {
                SCOPED_TRACE(c.name + ", " + std::to_string(count) + " pixels, room " + std::to_string(room));
                // Steps that keep the walk within the texels over the span.
                const double reach = std::min(c.most, (TexWidth - 1.0) / count);
                std::uniform_real_distribution<double> step(-reach, reach);
                const auto numerator = [&](double texels) {
                    return static_cast<std::int64_t>(texels * static_cast<double>(c.divisor));
                };
                const double du = step(random);
                const double dv = step(random) * (TexHeight - 1.0) / (TexWidth - 1.0);
                const double u0 = du < 0 ? TexWidth - 0.5 : 0.25;
                const double v0 = dv < 0 ? TexHeight - 0.5 : 0.25;
                TexelWalk walk(numerator(du), numerator(dv), by, TexWidth);
                const auto channel = [&] { return static_cast<std::uint16_t>(byte(random)); };
                const Lanes modulation{channel(), channel(), channel(), channel()};
                const UniformSpans spans(walk, texels.data(), modulation);
                std::vector<std::uint8_t> pixels(static_cast<std::size_t>(count + 16) * 4);
                for (std::uint8_t& p : pixels) {
                    p = static_cast<std::uint8_t>(byte(random));
                }
                std::vector<std::uint8_t> expected = pixels;
                walk.Start(numerator(u0), numerator(v0));
                TexelWalk each = walk;
                for (int x = 0; x < count; ++x, each.Next()) {
                    const std::uint8_t* t = &texels[static_cast<std::size_t>(each.Index()) * 4];
                    Blend(Shade(Lanes{t[0], t[1], t[2], t[3]}, modulation), &expected[static_cast<std::size_t>(x) * 4]);
                }
                spans.Paint(walk, pixels.data(), count, room);
                for (std::size_t i = 0; i < pixels.size(); ++i) {
                    ASSERT_EQ(pixels[i], expected[i]) << "pixel " << i / 4 << ", channel " << i % 4;
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform
