/*
 * Checks the text format of atlas recipes, and the painting and packing that make pages of them.
 * The recipe tests give text to ParseAtlasRecipe, which returns the sprites it could read and
 * reports bad lines through the caller's error vector. The painting tests fill in SpriteRecipe by
 * hand, so they do not depend on the parser, and probe single pixels of what PaintSprite returns.
 * The packing tests need no pictures: PackCells and PackPage work on plain sizes.
 */
#include "tools/AtlasRecipe.hpp"

#include "tools/atlas_painting.hpp"

#include <gtest/gtest.h>

#include <array>

namespace tools {
namespace {

// The first sprite line ends in \r\n and the second in \n. A carriage return left in place would
// end up in the last border value.
TEST(AtlasRecipeTest, ReadsSpritesWithTheirDrawingAndLayout) {
    std::vector<std::string> errors;
    const AtlasRecipe recipe = ParseAtlasRecipe(
        "# comment\n"
        "\n"
        "sprite Button 200x90 rounded radius=20 fill=#79e5ff edge=#262626cc edgeWidth=4 "
        "border=0.3,0.2,0.3,0.2\r\n"
        "sprite Badge 48x48 ellipse label=\"Да да\" ink=#ff0000 pivot=0.5,0 attach=icon:3:-4 "
        "attach=flag:0:10\n",
        errors);
    // The message is evaluated only on failure, so front() is not called on an empty vector.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(recipe.sprites.size(), 2u);
    const SpriteRecipe& button = recipe.sprites[0];
    EXPECT_EQ(button.name, "Button");
    EXPECT_EQ(button.width, 200);
    EXPECT_EQ(button.shape, SpriteRecipe::Shape::Rounded);
    // Eight hex digits carry alpha last.
    EXPECT_EQ(button.edge, (platform::Color32{0x26, 0x26, 0x26, 0xcc}));
    EXPECT_EQ(button.radius, 20);
    EXPECT_FLOAT_EQ(button.layout.borderBottom, 0.2f);
    const SpriteRecipe& badge = recipe.sprites[1];
    // Quotes let a value hold a space, and are not part of the label.
    EXPECT_EQ(badge.label, "Да да");
    EXPECT_EQ(badge.layout.pivot, (platform::Vector2{0.5f, 0.0f}));
    // A repeated attach key adds a point instead of replacing the last one; each reads name:x:y,
    // with z left at 0.
    ASSERT_EQ(badge.layout.attachPoints.size(), 2u);
    EXPECT_EQ(badge.layout.attachPoints[0].position, (platform::Vector3{3.0f, -4.0f, 0.0f}));
}

TEST(AtlasRecipeTest, NamesEveryBadLineAndKeepsTheGoodOnes) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each row breaks one thing only, since exactly one error is expected. The sizes try a missing
    // height, a zero and a number too large; the colours a word and wrong digit counts.
    const Case cases[] = {
        {"sprite A 10x10", "expected 'sprite"},
        {"sprit A 10x10 rect", "expected 'sprite"},
        {"sprite A 10 rect", "bad size"},
        {"sprite A 0x10 rect", "bad size"},
        {"sprite A 9999x10 rect", "bad size"},
        {"sprite A 10x10 blob", "unknown shape"},
        {"sprite A 10x10 rect fill=red", "bad colour"},
        {"sprite A 10x10 rect fill=#12345", "bad colour"},
        {"sprite A 10x10 rect radius=-1", "bad radius"},
        {"sprite A 10x10 rect border=1,2", "bad border"},
        {"sprite A 10x10 rect attach=x:1", "bad attach point"},
        {"sprite A 10x10 rect colour=#ffffff", "unknown key"},
        {"sprite A 10x10 rect fill", "expected key=value"},
        {"sprite A 10x10 rect label=\"open", "unclosed quote"},
        {"part", "expected 'part"},
        {"part blob 0,0,2,2", "unknown shape"},
        {"part rect 0,0,2", "bad box"},
        {"part rect 0,0,0,2", "bad box"},
        {"part rect 0,0,2,2 flip=2", "bad flip"},
        {"part rect 0,0,2,2 label=x", "unknown part key"},
        {"part rect 0,0,2,2 fill=#12", "bad colour"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const std::string text = std::string("sprite Good 4x4 rect\n") + c.line + "\n";
        const AtlasRecipe recipe = ParseAtlasRecipe(text, errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_NE(errors[0].find("line 2: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // A sprite line with any bad value is dropped whole, so only Good is left.
        EXPECT_EQ(recipe.sprites.size(), 1u) << c.line;
    }
    std::vector<std::string> errors;
    ParseAtlasRecipe("sprite A 4x4 rect\nsprite A 4x4 rect\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("listed twice"), std::string::npos);
    // Emptied so that the next count covers the next parse alone.
    errors.clear();
    ParseAtlasRecipe("part rect 0,0,2,2\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("needs a sprite above it"), std::string::npos);
}

// A part line goes to the nearest sprite line above it, so Other, which has none below it, stays
// without parts.
TEST(AtlasRecipeTest, PartsBelongToTheSpriteAboveThemInOrder) {
    std::vector<std::string> errors;
    const AtlasRecipe recipe = ParseAtlasRecipe(
        "sprite Man 40x60 rect fill=#00000000\n"
        "part ellipse 10,0,20,20 fill=#ffcc99 edge=#262626 edgeWidth=2\n"
        "part triangle 0,20,40,40 fill=#2ecfd9 flip=1\n"
        "sprite Other 4x4 rect\n",
        errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(recipe.sprites[0].parts.size(), 2u);
    EXPECT_TRUE(recipe.sprites[1].parts.empty());
    const SpriteRecipe::Part& head = recipe.sprites[0].parts[0];
    EXPECT_EQ(head.shape, SpriteRecipe::Shape::Ellipse);
    // The box is x, y, width, height, not two corners.
    EXPECT_EQ((std::array{head.x, head.y, head.width, head.height}), (std::array{10, 0, 20, 20}));
    EXPECT_EQ(head.edgeWidth, 2);
    EXPECT_FALSE(head.flipped);
    EXPECT_TRUE(recipe.sprites[0].parts[1].flipped);
}

TEST(AtlasPaintingTest, ShapesFillInsideEdgeAtTheRimAndStayClearOutside) {
    SpriteRecipe sprite;
    sprite.width = 20;
    sprite.height = 20;
    sprite.shape = SpriteRecipe::Shape::Ellipse;
    sprite.fill = {255, 0, 0, 255};
    sprite.edge = {0, 0, 255, 255};
    sprite.edgeWidth = 3;
    const platform::Image image = PaintSprite(sprite, nullptr);
    // The edge takes the outer 3 pixels of a radius of 10: the centre shows the fill, while (10,
    // 1), about 8.5 from the centre, shows the edge.
    EXPECT_EQ(image.GetPixel(10, 10), (platform::Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.GetPixel(10, 1), (platform::Color32{0, 0, 255, 255}));
    // The corner pixel is about 13.4 from the centre, outside the ellipse.
    EXPECT_EQ(image.GetPixel(0, 0).a, 0);
    // Painting the same recipe twice must give identical pixels.
    EXPECT_EQ(PaintSprite(sprite, nullptr), image);

    sprite.shape = SpriteRecipe::Shape::Frame;
    const platform::Image frame = PaintSprite(sprite, nullptr);
    // A frame leaves its middle clear even though the recipe still has a fill.
    EXPECT_EQ(frame.GetPixel(10, 10).a, 0);
    EXPECT_EQ(frame.GetPixel(0, 10), (platform::Color32{0, 0, 255, 255}));
}

TEST(AtlasPaintingTest, PartsAreLaidOverTheShapeInTheirBoxes) {
    SpriteRecipe sprite;
    sprite.width = 20;
    sprite.height = 20;
    sprite.fill = {255, 0, 0, 255};
    // An upside-down triangle in the upper half and a half-transparent square below it.
    sprite.parts.push_back({SpriteRecipe::Shape::Triangle, 0, 0, 20, 10, {0, 255, 0, 255}, {}, 0, 0, true});
    // Covers columns 5 to 10 and rows 12 to 17, so (7, 14) is inside it and (15, 15) is not.
    sprite.parts.push_back({SpriteRecipe::Shape::Rect, 5, 12, 6, 6, {0, 0, 255, 128}, {}, 0, 0, false});
    const platform::Image image = PaintSprite(sprite, nullptr);
    EXPECT_EQ(image.GetPixel(10, 1), (platform::Color32{0, 255, 0, 255})) << "the wide side is on top";
    // At row 8 the triangle has narrowed to about columns 8 to 11, towards its apex at the bottom
    // of its box.
    EXPECT_EQ(image.GetPixel(1, 8), (platform::Color32{255, 0, 0, 255})) << "beside the apex the sprite shows";
    const platform::Color32 mixed = image.GetPixel(7, 14);
    EXPECT_EQ(mixed.a, 255);
    // An alpha of 128 over opaque red leaves 255 * 127 / 255 = 127 of the red and adds 128 of
    // blue; the result stays opaque.
    EXPECT_NEAR(mixed.r, 127, 1);
    EXPECT_NEAR(mixed.b, 128, 1);
    EXPECT_EQ(image.GetPixel(15, 15), (platform::Color32{255, 0, 0, 255}));
}

TEST(AtlasPaintingTest, PackingKeepsCellsApartAndOnThePage) {
    const std::vector<std::pair<int, int>> sizes{{30, 10}, {50, 40}, {60, 20}, {10, 10}};
    const auto packing = PackCells(sizes, 100, 2);
    ASSERT_TRUE(packing);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Corners come back in the order of the sizes given, wherever each cell was placed.
        const auto [x, y] = packing->corners[i];
        EXPECT_GE(x, 2);
        EXPECT_LE(x + sizes[i].first, 98);
        EXPECT_LE(y + sizes[i].second, packing->height - 2);
        for (std::size_t j = 0; j < i; ++j) {
            const auto [ox, oy] = packing->corners[j];
            // Two cells are apart when a gap of at least 2 separates them along either axis; one
            // axis is enough.
            const bool apart = x >= ox + sizes[j].first + 2 || ox >= x + sizes[i].first + 2 ||
                               y >= oy + sizes[j].second + 2 || oy >= y + sizes[i].second + 2;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Margins of 2 on both sides leave 96 of the 100, too few for a cell 99 wide, and the answer
    // is empty.
    EXPECT_FALSE(PackCells({{99, 5}}, 100, 2));
}

TEST(AtlasPaintingTest, APageWidensRatherThanGrowPastItsHeightLimit) {
    const std::vector<std::pair<int, int>> four(4, {40, 40});
    // A 100 page holds two a shelf (two shelves, 86 high), a 200 page all four (44 high).
    struct Case {
        int maxHeight;
        int width;
    };
    // Two shelves need 2 + 40 + 2 + 40 + 2 = 86, which fits under 100 but not under 60, so the
    // second case moves on to the 200 width.
    for (const Case c : {Case{100, 100}, Case{60, 200}}) {
        const auto page = PackPage(four, {100, 200}, c.maxHeight, 2);
        ASSERT_TRUE(page) << c.maxHeight;
        EXPECT_EQ(page->width, c.width);
        EXPECT_LE(page->packing.height, c.maxHeight);
    }
    // Even the widest page needs 44, so no width fits.
    EXPECT_FALSE(PackPage(four, {100, 200}, 40, 2));
}

}  // namespace
}  // namespace tools
