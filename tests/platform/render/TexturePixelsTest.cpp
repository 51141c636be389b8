#include "platform/io/errors.hpp"
#include "platform/render/Texture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(TexturePixelsTest, Pixels32RunRowByRowFromTheBottom) {
    Texture texture(2, 2);
    texture.SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 1.0f));
    texture.SetPixel(1, 1, Color(0.0f, 0.0f, 1.0f, 1.0f));
    const std::vector<Color32> pixels = texture.GetPixels32();
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels[0], Color32(255, 0, 0, 255));
    EXPECT_EQ(pixels[3], Color32(0, 0, 255, 255));
    EXPECT_EQ(texture.Pixels().GetPixel(0, 1), Color32(255, 0, 0, 255)) << "the image keeps rows from the top";

    const std::vector<Color32> replaced{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    texture.SetPixels32(replaced);
    EXPECT_EQ(texture.GetPixels32(), replaced);
    EXPECT_THROW(texture.SetPixels32({{1, 2, 3, 4}}), ArgumentError);
}

TEST(TexturePixelsTest, OpaqueFormatDropsTheAlphaOfPixels32) {
    Texture texture(1, 1, TextureFormat::RGB24);
    texture.SetPixels32({{10, 20, 30, 40}});
    EXPECT_EQ(texture.GetPixels32().front(), Color32(10, 20, 30, 255));
}

}  // namespace
}  // namespace platform
