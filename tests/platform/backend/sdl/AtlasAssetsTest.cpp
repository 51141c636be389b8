/*
 * Checks how atlases, single sprites, materials and fonts load by path through Resources once the
 * SDL loaders are registered. The first test reads the built assets and compares each atlas with
 * the recipe in the art sources; the others use a fixture that points the asset root at a
 * temporary folder and writes small index and page files there. Cases that share one Resources
 * rewrite the files, unload what the previous case loaded, and only then load again. The captured
 * log is checked beside the result, since a damaged page still yields an atlas.
 */
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/png_files.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/SpriteCollection.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Every atlas the build bakes loads without a warning, with every sprite its recipe lists,
// and so does every single sprite, by its name alone.
TEST(AtlasAssetsTest, BakedAtlasesLoadCleanly) {
    SdlSession sdl;
    Resources resources;
    resources.SetAssetRoot(REGIME_BUILT_ASSET_DIR);
    RegisterSdlAssets(resources);
    LogCapture log;
    int atlases = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(REGIME_ART_SOURCE_DIR))) {
        if (entry.path().extension() != ".atlas") {
            continue;
        }
        const std::string name = entry.path().stem().string();
        const auto atlas = resources.Load<SpriteCollection>("Atlases/" + name + "/" + name);
        ASSERT_NE(atlas, nullptr) << name;
        std::ifstream recipe(entry.path());
        for (std::string line; std::getline(recipe, line);) {
            if (line.starts_with("sprite ")) {
                // The name runs from after the seven characters of "sprite " to the next space: in
                // "sprite coin 3 4" the space is at 11, so 11 - 7 = 4 characters, "coin". With no
                // later space the count is huge and substr stops at the line's end.
                const std::string sprite = line.substr(7, line.find(' ', 7) - 7);
                EXPECT_TRUE(atlas->HasSprite(sprite)) << name << ": " << sprite;
            }
        }
        ++atlases;
    }
    // Without this, a source folder with no recipes would pass, as the loop would check nothing.
    EXPECT_GT(atlases, 0);
    const auto dot = resources.Load<SpriteCollection>("dot");
    ASSERT_NE(dot, nullptr);
    ASSERT_EQ(dot->SpriteCount(), 2) << "the placeholder and the dot";
    const SpriteDefinition& sprite = dot->Definition(dot->GetSpriteIdByName("dot"));
    EXPECT_EQ(sprite.size, Vector2(16, 16));
    EXPECT_EQ(sprite.pivot, Vector2(0.5f, 0.5f));
    EXPECT_TRUE(dot->Texture()->Reloadable()) << "a device that loses it makes it again";
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

class BadAtlasTest : public ::testing::Test {
protected:
    // The member initialisers have run by now, so root is set before the folder is made under it.
    BadAtlasTest() {
        fs::create_directories(root / "Atlases" / "Bad");
        resources.SetAssetRoot(root.string());
        RegisterSdlAssets(resources);
    }
    // Runs before the members are destroyed; then resources goes before sdl, being declared after
    // it.
    ~BadAtlasTest() override { fs::remove_all(root); }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the next load.
        std::ofstream(root / "Atlases" / "Bad" / name, std::ios::binary) << text;
    }

    // One folder per test and process: CTest runs the cases of this fixture at the same time,
    // and two trees' runs can share the temporary folder.
    fs::path root =
        fs::temp_directory_path() /
        (std::string("regime_atlas_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
         "-" + std::to_string(::getpid()));
    SdlSession sdl;
    Resources resources;
};

TEST_F(BadAtlasTest, MissingOrBrokenFilesGiveNoAtlasAndAClearError) {
    // A null index or page means that file is not written; a null logged means only the null
    // result is checked.
    struct Case {
        const char* index;
        const char* page;
        const char* logged;
    };
    // The last case has a picture but no index, so the path is tried as a single sprite and the
    // error names a sprite rather than an atlas.
    const Case cases[] = {
        {nullptr, nullptr, nullptr},
        {"{broken", "", "index cannot be read"},
        {R"({"page": "Bad.png", "sprites": []})", "not a png", "page 'Bad.png' cannot be read"},
        {R"({"page": "Other.png", "sprites": []})", nullptr, "page 'Other.png' cannot be read"},
        {nullptr, "not a png", "Sprite 'Atlases/Bad/Bad': the picture cannot be read"},
    };
    for (const Case& c : cases) {
        // A leftover Bad.json would turn the picture-only case into an atlas case.
        fs::remove_all(root / "Atlases" / "Bad");
        fs::create_directories(root / "Atlases" / "Bad");
        if (c.index != nullptr) {
            Write("Bad.json", c.index);
        }
        if (c.page != nullptr) {
            Write("Bad.png", c.page);
        }
        resources.UnloadUnusedAssets();
        LogCapture log;
        EXPECT_EQ(resources.Load<SpriteCollection>("Atlases/Bad/Bad"), nullptr);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.logged;
        }
    }
}

// A page of every kind of texel (translucent ones too) comes out texel for texel as it went
// into its file; one whose file breaks off or is damaged past its header still gives an
// atlas, drawn transparent, and says why.
TEST_F(BadAtlasTest, APageDecodesToItsPictureOrWhenItBreaksOffToATransparentPage) {
    Image picture(40, 30);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // Alpha runs from 255 down to 255 - 39 - 29 = 187, so no texel equals the transparent
            // one and the two outcomes below cannot be confused. The blue product reaches 1131 and
            // wraps modulo 256.
            picture.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8),
                                           static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x - y)));
        }
    }
    const std::vector<std::uint8_t> png = EncodePngBytes(picture);
    std::string damaged(png.begin(), png.end());
    // Flipping bits with a nonzero mask always changes the byte, while the length stays the same.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
    struct Case {
        const char* what;
        std::string file;
        bool whole;
    };
    // The 33 bytes are the 8-byte PNG signature and the 25-byte IHDR chunk, so the size is known
    // but no pixel data follows.
    const Case cases[] = {
        {"whole", std::string(png.begin(), png.end()), true},
        {"cut in half", std::string(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)), false},
        {"header only", std::string(png.begin(), png.begin() + 33), false},
        {"damaged", damaged, false},
    };
    Write("Bad.json", R"({"page": "Bad.png", "sprites": [{"name": "All", "x": 0, "y": 0, "w": 40, "h": 30}]})");
    for (const Case& c : cases) {
        Write("Bad.png", c.file);
        // The previous case's atlas pointer ended with its iteration, so nothing here still holds
        // it and the new page is read.
        resources.UnloadUnusedAssets();
        LogCapture log;
        const auto atlas = resources.Load<SpriteCollection>("Atlases/Bad/Bad");
        ASSERT_NE(atlas, nullptr) << c.what;
        const Image& pixels = atlas->Texture()->Pixels();
        // Both flags start true and one differing texel clears them; a page decoded only in part
        // would leave both false and fail the broken cases.
        bool asPicture = true;
        bool transparent = true;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                asPicture = asPicture && pixels.GetPixel(x, y) == picture.GetPixel(x, y);
                transparent = transparent && pixels.GetPixel(x, y) == Color32(0, 0, 0, 0);
            }
        }
        EXPECT_EQ(asPicture, c.whole) << c.what;
        EXPECT_EQ(transparent, !c.whole) << c.what;
        EXPECT_EQ(log.Contains(LogLevel::Error, "PNG: cannot read the picture"), !c.whole) << c.what;
        EXPECT_EQ(log.Contains(LogLevel::Error, "atlas 'Bad': its page cannot be read; drawn transparent"), !c.whole)
            << c.what;
    }
}

// The root holds only an empty Atlases/Bad here, so these names resolve without files under it,
// and unknown ones give null.
TEST_F(BadAtlasTest, NamedMaterialsAndFontsLoadByPath) {
    const auto gradient = resources.Load<Material>("Materials/RadialGradient");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->Shader(), "Materials/RadialGradient");
    EXPECT_EQ(gradient->GetFloat("_opacity"), 1.0f);
    EXPECT_EQ(resources.Load<Material>("Materials/NoSuchMaterial"), nullptr);
    const auto font = resources.Load<DynamicFont>("Fonts/Stavrel");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "Stavrel");
    EXPECT_EQ(resources.Load<DynamicFont>("Fonts/NoSuchFont"), nullptr);
}

}  // namespace
}  // namespace platform
