#include "platform/io/Log.hpp"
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

TEST(TexturePixelsTest, APictureStillToComeIsTakenOnceWhenItsPixelsAreFirstRead) {
    int calls = 0;
    Texture texture(3, 2, [&calls] {
        ++calls;
        return Image(3, 2, Color32(1, 2, 3, 4));
    });
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_FALSE(texture.Readable()) << "made from a picture";
    EXPECT_EQ(calls, 0) << "its size needs no pixels";
    EXPECT_EQ(texture.GetPixel(2, 1), Color32(1, 2, 3, 4).ToColor());
    EXPECT_EQ(texture.Pixels().GetPixel(0, 0), Color32(1, 2, 3, 4));
    EXPECT_EQ(calls, 1);

    // Uploaded and released, it does not ask for the picture again.
    texture.ReleaseUnlessReadable();
    EXPECT_TRUE(texture.Released());
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(calls, 1);

    // Replaced before it was read, the picture is never asked for.
    Texture filled(2, 2, [&calls] {
        ++calls;
        return Image(2, 2);
    });
    filled.Fill(Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(filled.Pixels().GetPixel(1, 1), Color32(255, 255, 255, 255));
    EXPECT_EQ(calls, 1);
}

TEST(TexturePixelsTest, APictureThatComesInAnotherSizeIsLoggedAndDrawnTransparent) {
    LogCapture log;
    Texture texture(4, 4, [] { return Image(2, 2, Color32(9, 9, 9, 9)); });
    texture.SetName("Page");
    EXPECT_EQ(texture.Pixels().Width(), 4);
    EXPECT_EQ(texture.Pixels().GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture 'Page'"));
}

}  // namespace
}  // namespace platform
