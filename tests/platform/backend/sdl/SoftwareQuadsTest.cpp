#include "platform/backend/sdl/OpaqueBlocks.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "tests/platform/backend/sdl/SoftwareDrawingTestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

std::optional<AxisQuad> Find(const std::array<RenderVertex, 4>& k, std::array<int, 6> order) {
    return FindAxisQuad(k[order[0]], k[order[1]], k[order[2]], k[order[3]], k[order[4]], k[order[5]]);
}

TEST(SoftwareQuadsTest, TwoTrianglesOverARectangleAreAQuadWhicheverDiagonalTheyShare) {
    const auto k = Corners(10.0f, 20.0f, 50.0f, 80.0f, 0.25f, 0.5f, 0.75f, 1.0f);
    // Along the upper-left to lower-right diagonal, along the other one, wound either way.
    for (const auto order : {std::array{0, 1, 2, 0, 2, 3}, std::array{0, 1, 3, 1, 2, 3}, std::array{3, 0, 1, 1, 2, 3},
                             std::array{2, 0, 1, 0, 2, 3}}) {
        const auto quad = Find(k, order);
        ASSERT_TRUE(quad.has_value());
        EXPECT_EQ(quad->left, 10.0f);
        EXPECT_EQ(quad->top, 20.0f);
        EXPECT_EQ(quad->right, 50.0f);
        EXPECT_EQ(quad->bottom, 80.0f);
        EXPECT_EQ(quad->uLeft, 0.25f);
        EXPECT_EQ(quad->uRight, 0.75f);
        EXPECT_EQ(quad->vTop, 0.5f);
        EXPECT_EQ(quad->vBottom, 1.0f);
    }
    // A mirrored sprite is still a quad, its texture running right to left.
    const auto mirrored = Find(Corners(10.0f, 20.0f, 50.0f, 80.0f, 1.0f, 0.0f, 0.0f, 1.0f), {0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(mirrored.has_value());
    EXPECT_EQ(mirrored->uLeft, 1.0f);
    EXPECT_EQ(mirrored->uRight, 0.0f);
}

TEST(SoftwareQuadsTest, WhatACopyCannotDrawIsNoQuad) {
    const std::vector<std::pair<std::string, std::array<RenderVertex, 4>>> cases = [] {
        std::vector<std::pair<std::string, std::array<RenderVertex, 4>>> made;
        auto turned = Corners(0.0f, 0.0f, 40.0f, 40.0f);
        // The texture turned a quarter: u runs down, v across.
        turned[0].u = 0.0f, turned[0].v = 1.0f;
        turned[1].u = 0.0f, turned[1].v = 0.0f;
        turned[2].u = 1.0f, turned[2].v = 0.0f;
        turned[3].u = 1.0f, turned[3].v = 1.0f;
        made.emplace_back("texture turned", turned);
        auto skewed = Corners(0.0f, 0.0f, 40.0f, 40.0f);
        skewed[1].y = 3.0f;
        made.emplace_back("skewed", skewed);
        auto shaded = Corners(0.0f, 0.0f, 40.0f, 40.0f);
        shaded[2].color = Color32{0, 0, 0, 255};
        made.emplace_back("corners coloured apart", shaded);
        made.emplace_back("flat", Corners(0.0f, 0.0f, 40.0f, 0.0f));
        return made;
    }();
    for (const auto& [name, k] : cases) {
        EXPECT_FALSE(Find(k, {0, 1, 2, 0, 2, 3}).has_value()) << name;
    }
    // Two triangles that share a side, not the diagonal, overlap and leave a corner empty.
    EXPECT_FALSE(Find(Corners(0.0f, 0.0f, 40.0f, 40.0f), {0, 1, 2, 0, 1, 3}).has_value());
}

struct CutCase {
    const char* name;
    AxisQuad quad;
    RectInt visible;
    int texWidth;
    int texHeight;
    std::optional<QuadCopy> expected;
};

TEST(SoftwareQuadsTest, AQuadIsCutToWhatIsVisibleWithItsTexelsAndWholePixels) {
    const RectInt screen{0, 0, 640, 1136};
    const std::vector<CutCase> cases{
        {"a sprite at its own size", {10, 20, 42, 36, 0.25f, 0.5f, 0.0f, 0.25f, White}, screen, 128, 64,
         QuadCopy{{10, 20, 32, 16}, {32, 0, 32, 16}}},
        // Edges inside pixels: from the pixel each edge falls in, as SDL's triangles.
        {"fractional edges", {10.4f, 20.6f, 42.4f, 36.6f, 0.0f, 1.0f, 0.0f, 1.0f, White}, screen, 32, 16,
         QuadCopy{{10, 20, 32, 16}, {0, 0, 32, 16}}},
        // A 128-texel sea stretched over 4000 x 3000 pixels from (-1000, -500): the screen
        // sees u from 0.25 to 0.41 and v from 1/6 to 0.545.
        {"the sea over the screen", {-1000, -500, 3000, 2500, 0.0f, 1.0f, 0.0f, 1.0f, White}, screen, 128, 128,
         QuadCopy{{0, 0, 640, 1136}, {32, 22, 20, 48}}},
        {"cut by the clip", {0, 0, 100, 100, 0.0f, 1.0f, 0.0f, 1.0f, White}, {50, 0, 20, 30}, 100, 100,
         QuadCopy{{50, 0, 20, 30}, {50, 0, 20, 30}}},
        {"mirrored and cut", {0, 0, 100, 100, 1.0f, 0.0f, 0.0f, 1.0f, White}, {0, 0, 20, 100}, 100, 100,
         QuadCopy{{0, 0, 20, 100}, {80, 0, 20, 100}, true, false}},
        {"a sliver of one texel, magnified", {0, 0, 1000, 10, 0.0f, 1.0f, 0.0f, 1.0f, White}, {0, 0, 3, 10}, 4, 1,
         QuadCopy{{0, 0, 3, 10}, {0, 0, 1, 1}}},
        // Ten texels on five pixels from 10.5: the pixels from 10 would read texels 9 to 19,
        // and texel 9 is not the quad's (on an atlas, a neighbour's edge).
        {"drawn smaller, edges inside pixels", {10.5f, 0, 15.5f, 10, 0.25f, 0.5f, 0.0f, 1.0f, White}, screen, 40, 10,
         QuadCopy{{10, 0, 5, 10}, {10, 0, 10, 10}}},
        {"untextured", {5.5f, 5.5f, 9.5f, 7.5f, 0.0f, 0.0f, 0.0f, 0.0f, White}, screen, 0, 0,
         QuadCopy{{5, 5, 4, 2}, {0, 0, 0, 0}}},
        {"off the screen", {-50, 10, -1, 20, 0.0f, 1.0f, 0.0f, 1.0f, White}, screen, 8, 8, std::nullopt},
        {"inside one pixel", {10.2f, 10, 10.8f, 20, 0.0f, 1.0f, 0.0f, 1.0f, White}, screen, 8, 8, std::nullopt},
    };
    for (const CutCase& c : cases) {
        const auto copy = CutAxisQuad(c.quad, c.visible, c.texWidth, c.texHeight);
        ASSERT_EQ(copy.has_value(), c.expected.has_value()) << c.name;
        if (!copy) {
            continue;
        }
        EXPECT_EQ(copy->destination, c.expected->destination) << c.name;
        EXPECT_EQ(copy->source, c.expected->source) << c.name;
        EXPECT_EQ(copy->flipX, c.expected->flipX) << c.name;
        EXPECT_EQ(copy->flipY, c.expected->flipY) << c.name;
    }
}

// A copy of a texel to a pixel, cut by a clip, keeps each pixel's texel: the texels move
// with the pixels cut off. Stretched or flipped copies are not cut so.
TEST(SoftwareQuadsTest, AOneToOneCopyCutKeepsEachPixelsTexel) {
    const QuadCopy whole{{10, 20, 30, 16}, {100, 50, 30, 16}};
    ASSERT_TRUE(CutsAlike(whole));
    const std::vector<std::tuple<const char*, RectInt, std::optional<QuadCopy>>> cases{
        {"held whole", {0, 0, 640, 480}, QuadCopy{{10, 20, 30, 16}, {100, 50, 30, 16}}},
        {"its left and top cut", {14, 23, 100, 100}, QuadCopy{{14, 23, 26, 13}, {104, 53, 26, 13}}},
        {"its right and bottom cut", {0, 0, 25, 30}, QuadCopy{{10, 20, 15, 10}, {100, 50, 15, 10}}},
        {"a middle part", {15, 25, 10, 5}, QuadCopy{{15, 25, 10, 5}, {105, 55, 10, 5}}},
        {"nothing of it visible", {40, 0, 10, 100}, std::nullopt},
    };
    for (const auto& [name, visible, expected] : cases) {
        const auto cut = CutOneToOne(whole, visible);
        ASSERT_EQ(cut.has_value(), expected.has_value()) << name;
        if (cut) {
            EXPECT_EQ(cut->destination, expected->destination) << name;
            EXPECT_EQ(cut->source, expected->source) << name;
        }
    }
    EXPECT_FALSE(CutsAlike(QuadCopy{{10, 20, 30, 16}, {100, 50, 15, 16}}));
    EXPECT_FALSE(CutsAlike(QuadCopy{{10, 20, 30, 16}, {100, 50, 30, 16}, true, false}));
    EXPECT_FALSE(CutsAlike(QuadCopy{{10, 20, 30, 16}, {100, 50, 30, 16}, false, true}));
    EXPECT_FALSE(CutsAlike(QuadCopy{{10, 20, 30, 16}, {}}));
}

TEST(SoftwareQuadsTest, OnlyRectanglesOfOpaqueTexelsAndTheirNeighboursAreOpaque) {
    Image image(40, 24, Color32{1, 2, 3, 255});
    image.SetPixel(31, 20, Color32{1, 2, 3, 254});
    const OpaqueBlocks blocks(image);
    EXPECT_TRUE(blocks.Opaque({0, 0, 16, 16}));
    EXPECT_TRUE(blocks.Opaque({0, 0, 16, 24}));
    EXPECT_FALSE(blocks.Opaque({28, 18, 4, 4}));
    // A filtered copy of the texels beside the see-through one reads it too.
    EXPECT_FALSE(blocks.Opaque({32, 16, 8, 8}));
    EXPECT_FALSE(blocks.Opaque({0, 0, 0, 10}));
}

}  // namespace
}  // namespace platform::test
