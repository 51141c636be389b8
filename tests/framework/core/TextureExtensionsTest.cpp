/*
 * Checks resizing and cropping of pixel buffers and textures by tracing which source pixels end up
 * in the result. Most inputs carry their pixel index in the red channel, so an expected list of
 * reds is a map of sampled positions. ResizeTexture and CropToSquare are tested on plain vectors
 * first, then RealResize and ResizeAndCrop on a Texture. For RealResize the texture's version
 * counter shows whether pixels were replaced or the call left everything alone.
 */
#include "framework/core/TextureExtensions.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Ostra {
namespace {

using platform::Color32;
using Mode = TextureExtensions::ImageFilterMode;

// Pixels whose red channel is their index, so that a result names the pixels it came from.
std::vector<Color32> Numbered(int count) {
    std::vector<Color32> pixels;
    for (int i = 0; i < count; ++i) {
        // The index must fit in a byte, so reds are unique only up to 256 pixels; larger counts
        // wrap round to 0.
        pixels.emplace_back(static_cast<std::uint8_t>(i), 0, 0, 255);
    }
    return pixels;
}

std::vector<int> Reds(const std::vector<Color32>& pixels) {
    std::vector<int> reds;
    for (const Color32& p : pixels) {
        reds.push_back(p.r);
    }
    return reds;
}

TEST(TextureExtensionsTest, ResizeSamplesBySourcePoints) {
    struct Case {
        const char* name;
        int sourceWidth;
        int sourceHeight;
        Mode mode;
        int width;
        int height;
        std::vector<int> reds;
    };
    // A source point is the target index times source size over target size. For 2x1 to 3x1 the
    // points 0, 0.67 and 1.33 round to pixels 0, 1 and 1. In the bilinear row, point 1.5 blends
    // reds 1 and 2 into 1.5, which is cut to 1. In the average row the second target pixel takes
    // source pixels 1 and 2, again 1.5 cut to 1.
    const Case cases[] = {
        // Pixels (0, 0), (2, 0), (0, 2) and (2, 2).
        {"nearest 4x4 to 2x2", 4, 4, Mode::Nearest, 2, 2, {0, 2, 8, 10}},
        // Source x 1.5 rounds to 2, the width: the last column stays in its row (pixel 1,
        // not the next row's pixel 2), and the last row in the picture.
        {"nearest 2x2 to 4x4", 2, 2, Mode::Nearest, 4, 4, {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3}},
        {"nearest 2x1 to 3x1", 2, 1, Mode::Nearest, 3, 1, {0, 1, 1}},
        {"bilinear 3x1 to 2x1", 3, 1, Mode::Bilinear, 2, 1, {0, 1}},
        {"average 4x1 to 2x1", 4, 1, Mode::Average, 2, 1, {0, 1}},
    };
    for (const Case& c : cases) {
        const auto result = TextureExtensions::ResizeTexture(Numbered(c.sourceWidth * c.sourceHeight), c.sourceWidth,
                                                             c.sourceHeight, c.mode, c.width, c.height);
        // The result is an optional, so it must hold a value before the next line dereferences it.
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(Reds(*result), c.reds) << c.name;
    }
}

TEST(TextureExtensionsTest, BilinearBlendsAndAverageSumsTheWindowOpaque) {
    // The alpha of 10 must survive, since bilinear blends alpha like the colours, while the
    // average mode below writes 255 whatever the source alpha was.
    const std::vector<Color32> row{{0, 0, 0, 10}, {100, 0, 0, 10}, {200, 0, 0, 10}};
    const auto blended = TextureExtensions::ResizeTexture(row, 3, 1, Mode::Bilinear, 2, 1);
    ASSERT_TRUE(blended);
    EXPECT_EQ((*blended)[1], Color32(150, 0, 0, 10)) << "source x 1.5: halfway between pixels 1 and 2";

    // The first target pixel averages source pixel 0 alone and the second averages pixels 1 and 2.
    // Pixel 3 adds to neither, so its 40 must not show up in the results.
    const std::vector<Color32> four{{10, 1, 0, 0}, {20, 2, 0, 0}, {31, 3, 0, 0}, {40, 4, 0, 0}};
    const auto averaged = TextureExtensions::ResizeTexture(four, 4, 1, Mode::Average, 2, 1);
    ASSERT_TRUE(averaged);
    EXPECT_EQ((*averaged)[0], Color32(10, 1, 0, 255));
    EXPECT_EQ((*averaged)[1], Color32(25, 2, 0, 255)) << "(20 + 31) / 2 and (2 + 3) / 2, truncated";
}

TEST(TextureExtensionsTest, BilinearUpscalingIsRefusedAndLeavesTheTexture) {
    platform::Texture texture(100, 100);
    const std::uint64_t version = texture.Version();
    platform::LogCapture log;
    platform::Vector2 size;
    // Growing one side is enough for the refusal: the width doubles while the height stays at 100.
    // The size output is still filled in, with the unchanged dimensions.
    TextureExtensions::RealResize(texture, Mode::Bilinear, 200, 100, size);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "RealResize: Do not use Bilinear filter while upscaling the texture!"));
    EXPECT_EQ(texture.Width(), 100);
    EXPECT_EQ(texture.Version(), version);
    EXPECT_EQ(size, platform::Vector2(100.0f, 100.0f));
}

TEST(TextureExtensionsTest, RealResizeReplacesAndUploadsThePixels) {
    platform::Texture texture(4, 4);
    texture.SetPixels32(Numbered(16));
    // Read after SetPixels32, so that a later difference can come only from RealResize.
    const std::uint64_t version = texture.Version();
    platform::Vector2 size;
    TextureExtensions::RealResize(texture, Mode::Nearest, 1.0f, size);
    EXPECT_EQ(texture.Version(), version) << "scale 1 leaves the texture untouched";
    EXPECT_EQ(size, platform::Vector2(4.0f, 4.0f));

    TextureExtensions::RealResize(texture, Mode::Nearest, 0.5f, size);
    EXPECT_EQ(size, platform::Vector2(2.0f, 2.0f));
    EXPECT_EQ(Reds(texture.GetPixels32()), (std::vector<int>{0, 2, 8, 10}));
    EXPECT_GT(texture.Version(), version);

    // The two odd sides are needed together: rounding halves up would give 3 and 2, and truncating
    // would give 2 and 1. Only rounding to the even neighbour gives 2 for both.
    platform::Texture odd(5, 3);
    TextureExtensions::RealResize(odd, Mode::Nearest, 0.5f, size);
    EXPECT_EQ(size, platform::Vector2(2.0f, 2.0f)) << "2.5 and 1.5 round half to even";
}

TEST(TextureExtensionsTest, CropToSquareKeepsTheCentredSquare) {
    struct Case {
        int width;
        int height;
        std::vector<int> reds;
    };
    const Case cases[] = {
        {2, 2, {0, 1, 2, 3}},
        {2, 5, {2, 3, 4, 5}},   // skips (5 - 2) / 2 = 1 row
        {4, 2, {1, 2, 5, 6}},   // skips one column of each row
    };
    for (const Case& c : cases) {
        std::vector<Color32> pixels = Numbered(c.width * c.height);
        int side = 0;
        // The vector is cropped in place and the side comes back through the last argument, so
        // each case needs its own fresh pixels.
        TextureExtensions::CropToSquare(pixels, c.width, c.height, side);
        EXPECT_EQ(side, 2) << c.width << 'x' << c.height;
        EXPECT_EQ(Reds(pixels), c.reds) << c.width << 'x' << c.height;
    }
    // A 2x2 picture needs four pixels; a buffer of three is refused with an exception.
    std::vector<Color32> tooFew = Numbered(3);
    int side = 0;
    EXPECT_THROW(TextureExtensions::CropToSquare(tooFew, 2, 2, side), platform::ArgumentError);
}

TEST(TextureExtensionsTest, ResizeAndCropMakesASquareOfTheAskedSide) {
    platform::Texture texture(4, 2);
    texture.SetPixels32(Numbered(8));
    int size = 0;
    TextureExtensions::ResizeAndCrop(texture, Mode::Nearest, 1, size);
    EXPECT_EQ(size, 1);
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Height(), 1);
    // The centred square of the 4x2 picture holds pixels 1, 2, 5 and 6, and its first corner is
    // pixel 1. Sampling from the corner of the uncropped picture would give 0 instead.
    EXPECT_EQ(Reds(texture.GetPixels32()), (std::vector<int>{1}));
}

}  // namespace
}  // namespace Ostra
