#include "platform/engine/Resources.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/image_codec.hpp"
#include "platform/sprites/sprite_assets.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The first bytes of a PNG file announcing `width` x `height`, then `rest`.
std::string PngStart(std::uint32_t width, std::uint32_t height, const std::string& rest = "") {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    return bytes + rest;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(AtlasPageDecodeTest, APngsSizeIsReadFromItsHeaderAlone) {
    struct Case {
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    const std::string truncated = PngStart(5, 7).substr(0, 20);
    std::string notPng = PngStart(5, 7);
    notPng[1] = 'Q';
    for (const Case& c : {Case{PngStart(5, 7, "rest of the file"), std::pair{5, 7}}, Case{PngStart(5, 7), std::pair{5, 7}},
                          Case{truncated, std::nullopt}, Case{notPng, std::nullopt}, Case{PngStart(0, 7), std::nullopt},
                          Case{PngStart(5, 0x80000000u), std::nullopt}, Case{"page", std::nullopt}}) {
        EXPECT_EQ(PngSize(Bytes(c.bytes)), c.size) << testing::PrintToString(c.bytes);
    }
}

// An asset folder with the atlas "Atlases/Test/Test" on a page whose header announces 6 x 4
// texels; the decoder answers a picture of `decoded` texels, on whatever thread calls it.
class AtlasPageDecodeLoadTest : public ::testing::Test {
protected:
    AtlasPageDecodeLoadTest() : root(fs::temp_directory_path() / ("atlas_page_decode_" + std::to_string(::getpid()))) {
        fs::create_directories(root / "Atlases/Test");
        std::ofstream(root / "Atlases/Test/Test.json")
            << R"({"page": "Test.png", "sprites": [{"name": "Cell", "x": 1, "y": 1, "w": 4, "h": 2}]})";
        std::ofstream(root / "Atlases/Test/Test.png", std::ios::binary) << PngStart(6, 4, "pixels");
        resources.SetAssetRoot(root.string());
        RegisterAtlasAssets(resources, [this](std::span<const std::uint8_t>) -> std::optional<Image> {
            decodedOn = std::this_thread::get_id();
            ++decodes;
            return decoded;
        });
    }
    ~AtlasPageDecodeLoadTest() override { fs::remove_all(root); }

    fs::path root;
    Resources resources;
    std::optional<Image> decoded = Image(6, 4, Color32(10, 20, 30, 255));
    std::thread::id decodedOn;
    std::atomic<int> decodes = 0;
};

TEST_F(AtlasPageDecodeLoadTest, APngPageDecodesOffTheMainThreadAndArrivesWhenFirstRead) {
    const auto atlas = resources.Load<SpriteCollection>("Atlases/Test/Test");
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->HasSprite("Cell"));
    const SpriteDefinition& cell = atlas->Definition(atlas->GetSpriteIdByName("Cell"));
    // The page, 2 texels of gap and the placeholder's 32-texel strip below it.
    EXPECT_EQ(atlas->Texture()->Width(), 32);
    EXPECT_EQ(atlas->Texture()->Height(), 4 + 2 + 32);
    EXPECT_FLOAT_EQ(cell.uvMax.y, 1.0f - 1.0f / 38.0f) << "laid out on the announced size before any pixel";
    const Image& pixels = atlas->Texture()->Pixels();
    EXPECT_EQ(pixels.GetPixel(5, 3), Color32(10, 20, 30, 255));
    EXPECT_EQ(pixels.GetPixel(5, 4), Color32(0, 0, 0, 0)) << "the gap above the placeholder";
    EXPECT_EQ(decodes, 1);
    EXPECT_NE(decodedOn, std::this_thread::get_id());
}

TEST_F(AtlasPageDecodeLoadTest, APageThatDoesNotDecodeAsAnnouncedIsLoggedAndDrawnTransparent) {
    for (const std::optional<Image>& bad : {std::optional<Image>(), std::optional<Image>(Image(3, 3))}) {
        LogCapture log;
        decoded = bad;
        resources.UnloadUnusedAssets();
        const auto atlas = resources.Load<SpriteCollection>("Atlases/Test/Test");
        ASSERT_NE(atlas, nullptr) << "the screens that use it still build";
        EXPECT_EQ(atlas->Texture()->Pixels().GetPixel(1, 1), Color32(0, 0, 0, 0));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "atlas 'Test'"));
    }
}

}  // namespace
}  // namespace platform
