#include "tools/AtlasRecipe.hpp"
#include "tools/atlas_painting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace tools {
namespace {

// The faction buttons' measures: a 200-unit tile that pins its emblem's pivot to its
// lower-right corner and writes the faction's name at size 25, centred 80 units below its
// middle.
constexpr float TileHalf = 100.0f;
constexpr float NameCentre = -80.0f;
constexpr float NameSize = 25.0f;

AtlasRecipe GameplayRecipe() {
    std::ifstream file(std::string(REGIME_ART_DIR) + "/Gameplay.atlas", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> errors;
    AtlasRecipe recipe = ParseAtlasRecipe(text.str(), errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return recipe;
}

// Each faction's emblem on its audience button is drawn solid (a see-through emblem read as
// a pale ghost on the coloured tile) and stands on the tile above the faction's name.
TEST(GameplayArtTest, TheAudienceEmblemsAreSolidAndStandOnTheTileAboveTheNames) {
    const AtlasRecipe recipe = GameplayRecipe();
    for (const char* faction : {"Police", "Military", "People", "Riches", "RightDefenders", "Mafia"}) {
        const std::string name = std::string(faction) + "Audience";
        const auto sprite = std::find_if(recipe.sprites.begin(), recipe.sprites.end(),
                                         [&name](const SpriteRecipe& s) { return s.name == name; });
        ASSERT_NE(sprite, recipe.sprites.end()) << name;
        const platform::Image image = PaintSprite(*sprite, nullptr);
        int painted = 0;
        int opaque = 0;
        int left = image.Width();
        int right = -1;
        int top = image.Height();
        int bottom = -1;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const int alpha = image.GetPixel(x, y).a;
                if (alpha == 0) {
                    continue;
                }
                ++painted;
                opaque += alpha == 255 ? 1 : 0;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GT(painted, 0) << name;
        // Only the anti-aliased rims (many along the scales' thin strings) may be partly
        // see-through.
        EXPECT_GT(opaque, painted * 3 / 4) << name << ": " << opaque << " of " << painted << " pixels opaque";

        // The painted box in the tile's units: the pivot (a fraction of the sprite, from its
        // lower-left corner) stands at the tile's corner (100, -100).
        const platform::Vector2 pivot = sprite->layout.pivot;
        const float originX = TileHalf - pivot.x * static_cast<float>(image.Width());
        const float originY = -TileHalf - pivot.y * static_cast<float>(image.Height());
        const float boxLeft = originX + static_cast<float>(left);
        const float boxRight = originX + static_cast<float>(right + 1);
        const float boxTop = originY + static_cast<float>(image.Height() - top);
        const float boxBottom = originY + static_cast<float>(image.Height() - 1 - bottom);
        EXPECT_GE(boxLeft, -TileHalf) << name;
        EXPECT_LE(boxRight, TileHalf) << name;
        EXPECT_LE(boxTop, TileHalf) << name;
        EXPECT_GE(boxBottom, NameCentre + NameSize) << name << " reaches down into the faction's name";
    }
}

}  // namespace
}  // namespace tools
