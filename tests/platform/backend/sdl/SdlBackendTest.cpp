#include "platform/backend/sdl/SdlGlyphSource.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"
#include "tests/support/image_compare.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

class SdlBackendTest : public ::testing::Test {
protected:
    SdlBackendTest() : target(40, 20) {}

    // Two triangles covering the device rectangle, with uvs over the whole texture.
    static void AddRect(DrawList& list, const Texture* texture, float x0, float y0, float x1, float y1,
                        Color32 c) {
        const RenderVertex vertices[] = {{x0, y1, c, 0.0f, 1.0f},
                                         {x0, y0, c, 0.0f, 0.0f},
                                         {x1, y0, c, 1.0f, 0.0f},
                                         {x1, y1, c, 1.0f, 1.0f}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(texture, list.AddVertices(vertices), indices);
    }

    SdlSession sdl;
    SdlSurfaceTarget target;
};

TEST_F(SdlBackendTest, DrawsBlendedTrianglesAndReadsThemBack) {
    RenderDevice& device = target.Device();
    EXPECT_EQ(device.Width(), 40);
    device.Clear({255, 255, 255, 255}, {0, 0, 40, 20});
    DrawList list;
    AddRect(list, nullptr, 0.0f, 0.0f, 20.0f, 20.0f, {255, 0, 0, 255});
    AddRect(list, nullptr, 20.0f, 0.0f, 40.0f, 20.0f, {0, 0, 0, 128});
    device.Draw(list);
    const Image frame = device.ReadPixels({0, 0, 40, 20});
    EXPECT_EQ(frame.GetPixel(5, 10), (Color32{255, 0, 0, 255}));
    const Color32 veiled = frame.GetPixel(30, 10);
    EXPECT_NEAR(veiled.r, 127, 2);
    EXPECT_EQ(veiled.r, veiled.b);
    // Reads outside the target are clipped to it.
    EXPECT_EQ(device.ReadPixels({30, 10, 50, 50}).Width(), 10);
}

TEST_F(SdlBackendTest, ClipLimitsDrawingButNotClearing) {
    RenderDevice& device = target.Device();
    device.SetClip(RectInt{0, 0, 10, 20});
    device.Clear({0, 0, 255, 255}, {0, 0, 40, 20});
    DrawList list;
    AddRect(list, nullptr, 0.0f, 0.0f, 40.0f, 20.0f, {0, 255, 0, 255});
    device.Draw(list);
    const Image frame = device.ReadPixels({0, 0, 40, 20});
    EXPECT_EQ(frame.GetPixel(5, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(frame.GetPixel(30, 5), (Color32{0, 0, 255, 255}));
}

TEST_F(SdlBackendTest, TexturesAreUploadedAgainWhenApplied) {
    RenderDevice& device = target.Device();
    Texture texture(1, 1);
    texture.Fill({1.0f, 0.0f, 0.0f, 1.0f});
    DrawList list;
    AddRect(list, &texture, 0.0f, 0.0f, 40.0f, 20.0f, {255, 255, 255, 255});
    device.Draw(list);
    EXPECT_EQ(device.ReadPixels({0, 0, 40, 20}).GetPixel(10, 10), (Color32{255, 0, 0, 255}));
    texture.Fill({0.0f, 0.0f, 1.0f, 1.0f});
    texture.Apply();
    device.Draw(list);
    EXPECT_EQ(device.ReadPixels({0, 0, 40, 20}).GetPixel(10, 10), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(target.Device().UploadedTextureCount(), 1);
    texture.Destroy();
    device.Present();
    EXPECT_EQ(target.Device().UploadedTextureCount(), 0);
}

TEST_F(SdlBackendTest, PngFilesRoundTripAndBadBytesAreRefused) {
    Image picture(3, 2, {10, 20, 30, 255});
    picture.SetPixel(2, 1, {200, 100, 0, 128});
    const std::string path = (std::filesystem::temp_directory_path() / "regime_png_round_trip.png").string();
    ASSERT_TRUE(WritePng(picture, path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const auto read = DecodePng(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, picture);
    EXPECT_EQ(CountDifferentPixels(*read, picture, 0), 0);
    std::filesystem::remove(path);

    LogCapture log;
    const std::vector<std::uint8_t> junk{1, 2, 3, 4};
    EXPECT_FALSE(DecodePng(junk));
    EXPECT_FALSE(DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)));
    EXPECT_FALSE(WritePng(Image(), path));
    EXPECT_GE(log.Count(LogLevel::Error), 3u);
}

TEST_F(SdlBackendTest, ComparisonCountsPixelsBeyondTheTolerance) {
    Image a(4, 4, {100, 100, 100, 255});
    Image b = a;
    b.SetPixel(0, 0, {103, 100, 100, 255});  // squared distance 9
    b.SetPixel(1, 0, {110, 100, 100, 255});  // 100
    EXPECT_EQ(CountDifferentPixels(a, b, 9), 1);
    EXPECT_EQ(CountDifferentPixels(a, Image(2, 2), 0), -1);
}

TEST_F(SdlBackendTest, GameFontsCoverCyrillic) {
    for (const char* path : {"Fonts/MyriadPro", "Fonts/Stavrel"}) {
        const std::string file = FontFileFor(path);
        ASSERT_FALSE(file.empty()) << path;
        SdlGlyphSource face(file);
        const auto glyph = face.Render(U'Ж', 24);
        ASSERT_TRUE(glyph) << path;
        EXPECT_GT(glyph->advance, 0);
        EXPECT_EQ(glyph->image.Width(), glyph->maxX - glyph->minX);
        EXPECT_GT(face.Metrics(24).lineHeight, face.Metrics(24).ascent);
    }
    EXPECT_TRUE(FontFileFor("Fonts/Unknown").empty());
    EXPECT_THROW(SdlGlyphSource("/nonexistent/font.ttf"), IOError);
}

}  // namespace
}  // namespace platform
