/*
 * Checks which index file an atlas is loaded from when a variant is selected. The selection is
 * shared state outside the registry, so a test sets it first, then loads through a new registry,
 * and the fixture resets it afterwards. The indexes differ in the name of their single sprite, and
 * finding that name shows which file was read.
 */
#include "platform/engine/Resources.hpp"
#include "platform/render/Image.hpp"
#include "platform/sprites/SpriteAssetPlatform.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/sprite_assets.hpp"
#include "tests/platform/sprites/png_start.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The page is "Test.png" whatever the atlas is called, which is why the Plain folder holds a
// Test.png too.
std::string Index(const std::string& sprite) {
    return R"({"page": "Test.png", "sprites": [{"name": ")" + sprite + R"(", "x": 0, "y": 0, "w": 4, "h": 4}]})";
}

// An asset folder with the atlas "Atlases/Test/Test" in a common and a "Free" version and the
// atlas "Atlases/Plain/Plain" in a common one only; the page decodes to an 8 x 8 transparent picture.
class AtlasVariantTest : public ::testing::Test {
protected:
    AtlasVariantTest() : root(fs::temp_directory_path() / ("atlas_variants_" + std::to_string(::getpid()))) {
        Write(root / "Atlases/Test/Test.json", Index("Common"));
        Write(root / "Atlases/Test/Test.Free.json", Index("Free"));
        Write(root / "Atlases/Test/Test.png", PngStart(8, 8));
        Write(root / "Atlases/Plain/Plain.json", Index("Common"));
        Write(root / "Atlases/Plain/Test.png", PngStart(8, 8));
    }
    ~AtlasVariantTest() override {
        // The selection outlives the fixture, so it is reset here; otherwise "Free" would carry
        // over into the next test in the process.
        SpriteAssetPlatform::Set({});
        fs::remove_all(root);
    }

    // The atlas as a fresh registry loads it.
    bool HasSprite(const std::string& atlas, const std::string& sprite) const {
        // A new registry for each question, so that an atlas loaded earlier under the same name
        // cannot answer for the current selection.
        Resources resources;
        resources.SetAssetRoot(root.string());
        RegisterAtlasAssets(resources, [](std::span<const std::uint8_t>, PixelRegion) { return true; });
        const auto collection = resources.Load<SpriteCollection>(atlas);
        EXPECT_NE(collection, nullptr) << atlas;
        // EXPECT_NE records a failure but carries on, so a null atlas has to be kept from the call
        // to HasSprite.
        return collection != nullptr && collection->HasSprite(sprite);
    }

    fs::path root;
};

TEST_F(AtlasVariantTest, TheFreeEditionLoadsAnAtlassFreeVariantWhereOneExists) {
    SpriteAssetPlatform::Set("Free");
    EXPECT_TRUE(HasSprite("Atlases/Test/Test", "Free"));
    // The variant's index takes the place of the common one; the two are not merged.
    EXPECT_FALSE(HasSprite("Atlases/Test/Test", "Common"));
    EXPECT_TRUE(HasSprite("Atlases/Plain/Plain", "Common")) << "an atlas without a variant loads its common index";
}

TEST_F(AtlasVariantTest, ThePaidEditionNeverSelectsAVariant) {
    EXPECT_EQ(SpriteAssetPlatform::Current(), "");
    EXPECT_TRUE(HasSprite("Atlases/Test/Test", "Common"));
    EXPECT_FALSE(HasSprite("Atlases/Test/Test", "Free"));
}

}  // namespace
}  // namespace platform
