#include "platform/backend/sdl/OpaqueBlocks.hpp"
#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr Color32 White{255, 255, 255, 255};

// The four corners of a rectangle with uvs (u0, v0) at its upper left and (u1, v1) at its
// lower right: upper left, upper right, lower right, lower left.
std::array<RenderVertex, 4> Corners(float x0, float y0, float x1, float y1, float u0 = 0.0f, float v0 = 0.0f,
                                    float u1 = 1.0f, float v1 = 1.0f, Color32 c = White) {
    return {RenderVertex{x0, y0, c, u0, v0}, RenderVertex{x1, y0, c, u1, v0}, RenderVertex{x1, y1, c, u1, v1},
            RenderVertex{x0, y1, c, u0, v1}};
}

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

// The copies draw what the triangles drew: the clip holds, an opaque quad replaces what lay
// under it, a see-through one blends, and a quad's vertex colour tints its texture.
TEST(SoftwareQuadsTest, QuadsCopiedBySdlDrawAsTheirTrianglesDid) {
    SdlSession sdl;
    SdlSurfaceTarget target(40, 20);
    RenderDevice& device = target.Device();
    device.Clear({0, 0, 255, 255}, {0, 0, 40, 20});
    Texture texture(2, 1);
    texture.SetPixels32({Color32{255, 255, 255, 255}, Color32{255, 255, 255, 128}});
    texture.SetFilterMode(FilterMode::Point);
    DrawList list;
    const auto add = [&](const std::array<RenderVertex, 4>& k) {
        const int indices[] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(&texture, list.AddVertices(k), indices);
    };
    // The opaque left texel over [0, 20), tinted red; the see-through right one over [20, 40).
    add(Corners(-100.0f, 0.0f, 20.0f, 20.0f, 0.0f, 0.0f, 0.5f, 1.0f, {255, 0, 0, 255}));
    add(Corners(20.0f, 0.0f, 60.0f, 20.0f, 0.5f, 0.0f, 1.0f, 1.0f));
    device.SetClip(RectInt{0, 0, 40, 10});
    device.Draw(list);
    const Image frame = device.ReadPixels({0, 0, 40, 20});
    EXPECT_EQ(frame.GetPixel(5, 5), (Color32{255, 0, 0, 255}));
    const Color32 blended = frame.GetPixel(30, 5);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 255, 1);
    EXPECT_EQ(frame.GetPixel(5, 15), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(frame.GetPixel(30, 15), (Color32{0, 0, 255, 255}));
}

// A 1x1 texture stretched over a rectangle (a backdrop, a veil) paints what SDL's own copy of
// it paints, opaque or see-through, tinted or not, with either filter.
TEST(SoftwareQuadsTest, AStretchedOneTexelTexturePaintsAsSdlsCopyOfIt) {
    SdlSession sdl;
    struct Case {
        Color32 texel;
        Color32 tint;
        FilterMode filter;
    };
    const Case cases[] = {
        {{200, 30, 30, 255}, White, FilterMode::Point},
        {{255, 255, 255, 255}, {218, 12, 40, 255}, FilterMode::Bilinear},
        {{255, 255, 255, 255}, {0, 0, 0, 140}, FilterMode::Bilinear},
        {{179, 72, 132, 83}, White, FilterMode::Point},
        {{179, 72, 132, 83}, White, FilterMode::Bilinear},
        {{90, 180, 60, 128}, {255, 255, 255, 200}, FilterMode::Bilinear},
        {{90, 180, 60, 77}, {120, 250, 30, 255}, FilterMode::Point},
    };
    constexpr Color32 Ground{49, 153, 144, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "texel alpha " << int{c.texel.a} << ", tint alpha " << int{c.tint.a});
        SdlSurfaceTarget target(48, 32);
        target.Device().Clear(Ground, {0, 0, 48, 32});
        Texture texture(1, 1);
        texture.SetPixels32({c.texel});
        texture.SetFilterMode(c.filter);
        DrawList list;
        const int indices[] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(&texture, list.AddVertices(Corners(4.0f, 4.0f, 40.0f, 28.0f, 0.0f, 0.0f, 1.0f, 1.0f, c.tint)),
                          indices);
        target.Device().Draw(list);

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 48, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Texture* copied = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        ASSERT_NE(copied, nullptr);
        SDL_UpdateTexture(copied, nullptr, &c.texel, 4);
        SDL_SetTextureScaleMode(copied, c.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(copied, c.texel.a == 255 && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(copied, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(copied, c.tint.a);
        SDL_SetRenderDrawColor(renderer, Ground.r, Ground.g, Ground.b, Ground.a);
        SDL_RenderClear(renderer);
        const SDL_Rect area{4, 4, 36, 24};
        SDL_RenderCopy(renderer, copied, nullptr, &area);
        SDL_RenderPresent(renderer);
        Image expected(48, 32);
        std::memcpy(expected.Data(), surface->pixels, expected.Bytes().size());
        SDL_DestroyTexture(copied);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);

        EXPECT_EQ(target.Device().ReadPixels({0, 0, 48, 32}), expected);
    }
}

// A picture of `width` x `height` texels that differ from their neighbours; see-through
// ones run through every alpha, wholly clear and wholly opaque among them.
std::vector<Color32> Pattern(int width, int height, bool seeThrough, int seed) {
    std::vector<Color32> texels;
    std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(seed + 1);
    for (int i = 0; i < width * height; ++i) {
        state = state * 1664525u + 1013904223u;
        const auto alpha = static_cast<std::uint8_t>(seeThrough ? (i * 37) % 256 : 255);
        texels.push_back({static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                          static_cast<std::uint8_t>(state >> 8), alpha});
    }
    return texels;
}

// A copy drawn again alike is drawn from a copy kept ready at its size (stretched, tinted or
// both) and paints what its first drawing painted, byte for byte: over a busy ground, cut by
// the clip and the screen's edge, at fractional corners, with either filter, and where an
// opaque panel drawn later covers part of it, only the rest is drawn; copies that would not
// gain are drawn as before. New texels are drawn afresh.
TEST(SoftwareQuadsTest, ACopyKeptReadyPaintsWhatItsFirstDrawingPainted) {
    SdlSession sdl;
    constexpr int W = 96;
    constexpr int H = 64;
    struct Case {
        std::string name;
        bool seeThrough;
        FilterMode filter;
        Color32 tint;
        std::array<float, 4> corners;
        std::array<float, 4> uvs;
        std::optional<RectInt> clip;
        int prepared;
        // An opaque panel drawn over part of it.
        bool covered = false;
    };
    constexpr std::array<float, 4> Whole{0.0f, 0.0f, 1.0f, 1.0f};
    constexpr std::array<float, 4> Part{0.1f, 0.2f, 0.8f, 0.9f};
    constexpr Color32 Tint{200, 120, 40, 255};
    const Case cases[] = {
        {"opaque, stretched", false, FilterMode::Bilinear, White, {4.0f, 2.0f, 92.0f, 62.0f}, Part, {}, 1},
        {"opaque, stretched, point filter, tinted", false, FilterMode::Point, Tint, {4.0f, 2.0f, 92.0f, 62.0f}, Part, {},
         1},
        {"opaque, tinted, 1:1", false, FilterMode::Bilinear, Tint, {10.0f, 12.0f, 58.0f, 52.0f}, Whole, {}, 1},
        {"opaque, stretched, off the screen's edges", false, FilterMode::Bilinear, Tint, {-30.0f, -20.0f, 80.0f, 90.0f},
         Whole, {}, 1},
        {"see-through, stretched", true, FilterMode::Bilinear, White, {4.0f, 2.0f, 92.0f, 62.0f}, Part, {}, 1},
        {"see-through, stretched, clipped", true, FilterMode::Bilinear, White, {4.0f, 2.0f, 92.0f, 62.0f}, Whole,
         RectInt{20, 10, 50, 40}, 1},
        {"see-through, stretched, fractional corners", true, FilterMode::Bilinear, White, {3.6f, 5.3f, 90.2f, 61.7f},
         Part, {}, 1},
        {"see-through, stretched, partly off the screen", true, FilterMode::Bilinear, White,
         {50.0f, 30.0f, 150.0f, 100.0f}, Whole, {}, 1},
        {"see-through, stretched, tinted", true, FilterMode::Bilinear, {255, 255, 255, 140}, {4.0f, 2.0f, 92.0f, 62.0f},
         Part, {}, 1},
        {"see-through, tinted, 1:1, clipped", true, FilterMode::Point, Tint, {10.0f, 12.0f, 58.0f, 52.0f}, Whole,
         RectInt{20, 10, 50, 40}, 1},
        {"see-through, stretched, point filter, tinted", true, FilterMode::Point, {255, 200, 120, 180},
         {3.6f, 5.3f, 90.2f, 61.7f}, Part, RectInt{0, 8, 80, 50}, 1},
        {"see-through, stretched, point filter", true, FilterMode::Point, White, {4.0f, 2.0f, 92.0f, 62.0f}, Part, {}, 0},
        {"opaque texels, see-through tint", false, FilterMode::Bilinear, {255, 255, 255, 200}, {4.0f, 2.0f, 92.0f, 62.0f},
         Part, {}, 1},
        {"see-through, 1:1", true, FilterMode::Bilinear, White, {10.0f, 12.0f, 58.0f, 52.0f}, Whole, {}, 0},
        {"opaque, mirrored", false, FilterMode::Bilinear, Tint, {4.0f, 2.0f, 92.0f, 62.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, {},
         0},
        {"opaque, stretched, tinted, partly covered", false, FilterMode::Bilinear, Tint, {4.0f, 2.0f, 92.0f, 62.0f}, Part,
         {}, 1, true},
        {"see-through, stretched, partly covered", true, FilterMode::Bilinear, White, {4.0f, 2.0f, 92.0f, 62.0f}, Part, {},
         1, true},
        {"see-through, stretched, tinted, partly covered and clipped", true, FilterMode::Bilinear, {90, 255, 160, 140},
         {3.6f, 5.3f, 90.2f, 61.7f}, Part, RectInt{0, 8, 80, 50}, 1, true},
    };
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 7));
    ground.SetFilterMode(FilterMode::Point);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture texture(48, 40);
        texture.SetPixels32(Pattern(48, 40, c.seeThrough, 1));
        texture.SetFilterMode(c.filter);
        const auto frame = [&](SdlSurfaceTarget& target, bool covered) {
            SdlRenderDevice& device = target.Device();
            device.ResetFill();
            DrawList list;
            const int indices[] = {0, 1, 2, 0, 2, 3};
            list.AddTriangles(&ground, list.AddVertices(Corners(0.0f, 0.0f, W, H)), indices);
            const auto [x0, y0, x1, y1] = c.corners;
            const auto [u0, v0, u1, v1] = c.uvs;
            list.AddTriangles(&texture, list.AddVertices(Corners(x0, y0, x1, y1, u0, v0, u1, v1, c.tint)), indices);
            if (covered) {
                list.AddTriangles(nullptr, list.AddVertices(Corners(30.0f, 20.0f, 70.0f, 50.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                                                                    {10, 20, 30, 255})),
                                  indices);
            }
            device.SetClip(c.clip);
            device.Draw(list);
            device.SetClip(std::nullopt);
            Image picture = device.ReadPixels({0, 0, W, H});
            device.Present();
            return std::tuple(std::move(picture), device.FillSinceReset().prepared, device.FillSinceReset().pixels);
        };
        SdlSurfaceTarget target(W, H);
        const auto [first, preparedFirst, pixelsFirst] = frame(target, c.covered);
        EXPECT_EQ(preparedFirst, 0);
        // What the panel (40 x 30 pixels) covers of the copy is not drawn.
        SdlSurfaceTarget bare(W, H);
        const double pixelsBare = std::get<2>(frame(bare, false));
        EXPECT_EQ(pixelsFirst - (c.covered ? 40.0 * 30.0 : 0.0) < pixelsBare, c.covered);
        for (int again = 0; again < 2; ++again) {
            const auto [picture, prepared, pixels] = frame(target, c.covered);
            EXPECT_EQ(picture, first);
            EXPECT_EQ(prepared, c.prepared);
            EXPECT_EQ(pixels, pixelsFirst);
        }
        texture.SetPixels32(Pattern(48, 40, c.seeThrough, 2));
        texture.Apply();
        SdlSurfaceTarget fresh(W, H);
        const auto [changed, preparedChanged, pixelsChanged] = frame(target, c.covered);
        EXPECT_EQ(changed, std::get<0>(frame(fresh, c.covered)));
        EXPECT_EQ(preparedChanged, 0);
    }
}

// The largest difference of one channel between two pictures of one size.
int LargestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.Bytes().size(); ++i) {
        largest = std::max(largest, std::abs(int{a.Bytes()[i]} - int{b.Bytes()[i]}));
    }
    return largest;
}

// A see-through copy with a tint, drawn by SDL's plain blend from texels with the tint baked
// in, paints what SDL's own tinted copy paints but for its rounding, two steps at most: over a
// busy ground, stretched or not, with either filter, a tint of colour or alpha or both, cut
// by the clip. Where the texels are clear, the ground stays as it was.
TEST(SoftwareQuadsTest, ASeeThroughTintedCopyPaintsAsSdlsTintedCopyButForItsRounding) {
    SdlSession sdl;
    constexpr int W = 96;
    constexpr int H = 64;
    struct Case {
        std::string name;
        bool seeThrough;
        FilterMode filter;
        Color32 tint;
        SDL_Rect source;
        SDL_Rect destination;
        std::optional<RectInt> clip;
    };
    const Case cases[] = {
        {"a faded backdrop, stretched", true, FilterMode::Bilinear, {255, 255, 255, 102}, {4, 3, 30, 31},
         {0, 0, W, H}, {}},
        {"a veil over opaque texels", false, FilterMode::Bilinear, {255, 255, 255, 140}, {0, 0, 48, 40},
         {0, 0, W, H}, {}},
        {"a tinted card, stretched", true, FilterMode::Bilinear, {244, 47, 27, 255}, {2, 2, 20, 20},
         {8, 6, 80, 40}, {}},
        {"tinted and faded, 1:1", true, FilterMode::Point, {90, 255, 160, 140}, {0, 0, 48, 40}, {20, 12, 48, 40}, {}},
        {"tinted, point filter, stretched, clipped", true, FilterMode::Point, {200, 120, 40, 200}, {5, 5, 20, 14},
         {3, 5, 87, 56}, RectInt{10, 8, 60, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture texture(48, 40);
        texture.SetPixels32(Pattern(48, 40, c.seeThrough, 6));
        texture.SetFilterMode(c.filter);
        Texture ground(W, H);
        ground.SetPixels32(Pattern(W, H, false, 5));
        ground.SetFilterMode(FilterMode::Point);
        SdlSurfaceTarget target(W, H);
        const int indices[] = {0, 1, 2, 0, 2, 3};
        DrawList under;
        under.AddTriangles(&ground, under.AddVertices(Corners(0.0f, 0.0f, W, H)), indices);
        target.Device().Draw(under);
        const Image groundPicture = target.Device().ReadPixels({0, 0, W, H});
        DrawList list;
        const SDL_Rect& d = c.destination;
        const SDL_Rect& t = c.source;
        list.AddTriangles(&texture,
                          list.AddVertices(Corners(static_cast<float>(d.x), static_cast<float>(d.y),
                                                   static_cast<float>(d.x + d.w), static_cast<float>(d.y + d.h),
                                                   t.x / 48.0f, t.y / 40.0f, (t.x + t.w) / 48.0f,
                                                   (t.y + t.h) / 40.0f, c.tint)),
                          indices);
        target.Device().SetClip(c.clip);
        target.Device().Draw(list);
        target.Device().SetClip(std::nullopt);
        const Image drawn = target.Device().ReadPixels({0, 0, W, H});

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        std::memcpy(surface->pixels, groundPicture.Data(), groundPicture.Bytes().size());
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Texture* copied = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 48, 40);
        ASSERT_NE(copied, nullptr);
        SDL_UpdateTexture(copied, nullptr, texture.Pixels().Data(), 48 * 4);
        SDL_SetTextureScaleMode(copied, c.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(copied, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(copied, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(copied, c.tint.a);
        SDL_RenderCopy(renderer, copied, &t, &d);
        SDL_RenderPresent(renderer);
        Image expected(W, H);
        std::memcpy(expected.Data(), surface->pixels, expected.Bytes().size());
        SDL_DestroyTexture(copied);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        // Under a clip the copy paints what the whole of it paints there (SDL's own copy would
        // sample what the clip leaves afresh).
        if (c.clip) {
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const RectInt& k = *c.clip;
                    if (x < k.x || y < k.y || x >= k.x + k.width || y >= k.y + k.height) {
                        expected.SetPixel(x, y, groundPicture.GetPixel(x, y));
                    }
                }
            }
        }

        // Outside the copy (and the clip) the ground is as it was.
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const RectInt area = c.clip.value_or(RectInt{0, 0, W, H});
                const bool inside = x >= std::max(d.x, area.x) && x < std::min(d.x + d.w, area.x + area.width) &&
                                    y >= std::max(d.y, area.y) && y < std::min(d.y + d.h, area.y + area.height);
                if (!inside) {
                    ASSERT_EQ(drawn.GetPixel(x, y), groundPicture.GetPixel(x, y)) << x << ", " << y;
                }
            }
        }
        // SDL's plain blend takes d + (s - d) * a / 256 where the generic one takes
        // (s * a + d * (255 - a)) / 255, in each channel alpha included.
        EXPECT_LE(LargestDifference(drawn, expected), 2);
    }
}

// See-through triangles that fill most of their box are drawn from one copy of it, made
// from their picture over clear pixels with the colours divided by their alpha again, and
// kept while drawn again alike: every frame paints alike, what SDL's triangles paint but for
// its rounding, and not one pixel the triangles leave alone; where they overlap, one over
// the other; under a clip; untextured; with see-through corners. A mesh too sparse for its
// box is drawn as triangles; one that moves is made afresh.
TEST(SoftwareQuadsTest, SeeThroughTrianglesPaintFromOneCopyAsSdlsTrianglesButForItsRounding) {
    SdlSession sdl;
    constexpr int W = 96;
    constexpr int H = 80;
    struct Case {
        std::string name;
        bool textured;
        // Corner colours: the fan's middle and its rim.
        Color32 inner;
        Color32 outer;
        // A second fan over the first, shifted by this much.
        std::optional<std::array<float, 2>> over;
        std::optional<RectInt> clip;
        // Of the fan's radius: a thin one leaves most of its box clear.
        float thickness;
        int prepared;
    };
    const Case cases[] = {
        {"textured see-through texels", true, White, White, {}, {}, 1.0f, 1},
        {"textured, faded corners", true, {255, 255, 255, 200}, {120, 200, 255, 90}, {}, {}, 1.0f, 1},
        {"two fans, one over the other", true, White, {255, 255, 255, 160}, std::array<float, 2>{14.0f, 9.0f}, {},
         1.0f, 1},
        {"untextured, see-through", false, {250, 10, 90, 140}, {0, 120, 255, 60}, std::array<float, 2>{-8.0f, 6.0f},
         {}, 1.0f, 1},
        {"clipped", true, {255, 255, 255, 220}, White, {}, RectInt{20, 14, 50, 40}, 1.0f, 1},
        {"a thin ring, mostly clear", true, White, White, {}, {}, 0.06f, 0},
    };
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 9));
    ground.SetFilterMode(FilterMode::Point);
    Texture texture(32, 32);
    texture.SetPixels32(Pattern(32, 32, true, 10));
    texture.SetFilterMode(FilterMode::Bilinear);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A ring of triangles around (cx, cy), whole when `thickness` is 1; in one opaque
        // colour for the `mask` of the pixels it covers.
        const auto fan = [&](DrawList& list, float cx, float cy, bool mask) {
            std::vector<RenderVertex> corners;
            std::vector<int> indices;
            constexpr int Steps = 9;
            for (int i = 0; i <= Steps; ++i) {
                const float angle = 6.2831853f * static_cast<float>(i) / Steps;
                const float dx = std::cos(angle);
                const float dy = std::sin(angle);
                const float inner = 30.0f * (1.0f - c.thickness);
                corners.push_back({cx + inner * dx, cy + inner * dy, mask ? White : c.inner, 0.5f + 0.2f * dx,
                                   0.5f + 0.2f * dy});
                corners.push_back({cx + 30.0f * dx, cy + 27.0f * dy, mask ? White : c.outer, 0.5f + 0.45f * dx,
                                   0.5f + 0.45f * dy});
                if (i > 0) {
                    const int k = 2 * i;
                    indices.insert(indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
                }
            }
            list.AddTriangles(c.textured && !mask ? &texture : nullptr, list.AddVertices(corners), indices);
        };
        const auto both = [&](DrawList& list, float shift, bool mask) {
            fan(list, 44.5f + shift, 38.25f, mask);
            if (c.over) {
                fan(list, 44.5f + shift + (*c.over)[0], 38.25f + (*c.over)[1], mask);
            }
        };
        SdlSurfaceTarget target(W, H);
        const auto frame = [&](float shift) {
            SdlRenderDevice& device = target.Device();
            device.ResetFill();
            DrawList under;
            const int quad[] = {0, 1, 2, 0, 2, 3};
            under.AddTriangles(&ground, under.AddVertices(Corners(0.0f, 0.0f, W, H)), quad);
            device.Draw(under);
            DrawList list;
            both(list, shift, false);
            device.SetClip(c.clip);
            device.Draw(list);
            device.SetClip(std::nullopt);
            Image picture = device.ReadPixels({0, 0, W, H});
            device.Present();
            return std::pair(std::move(picture), device.FillSinceReset().prepared);
        };
        DrawList bare;
        const int quad[] = {0, 1, 2, 0, 2, 3};
        bare.AddTriangles(&ground, bare.AddVertices(Corners(0.0f, 0.0f, W, H)), quad);
        SdlSurfaceTarget plain(W, H);
        plain.Device().Draw(bare);
        const Image groundPicture = plain.Device().ReadPixels({0, 0, W, H});
        SdlSurfaceTarget masked(W, H);
        masked.Device().Clear({0, 0, 0, 255}, {0, 0, W, H});
        DrawList mask;
        both(mask, 0.0f, true);
        masked.Device().SetClip(c.clip);
        masked.Device().Draw(mask);
        const Image covered = masked.Device().ReadPixels({0, 0, W, H});
        // The triangles as SDL draws them, over the same ground.
        DrawList triangles;
        both(triangles, 0.0f, false);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        std::memcpy(surface->pixels, groundPicture.Data(), groundPicture.Bytes().size());
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Texture* drawn = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 32, 32);
        ASSERT_NE(drawn, nullptr);
        SDL_UpdateTexture(drawn, nullptr, texture.Pixels().Data(), 32 * 4);
        SDL_SetTextureScaleMode(drawn, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (c.clip) {
            const SDL_Rect clip{c.clip->x, c.clip->y, c.clip->width, c.clip->height};
            SDL_RenderSetClipRect(renderer, &clip);
        }
        for (const DrawBatch& batch : triangles.Batches()) {
            SDL_RenderGeometry(renderer, c.textured ? drawn : nullptr,
                               reinterpret_cast<const SDL_Vertex*>(triangles.Vertices().data()),
                               static_cast<int>(triangles.Vertices().size()),
                               triangles.Indices().data() + batch.firstIndex, batch.indexCount);
        }
        SDL_RenderPresent(renderer);
        Image expected(W, H);
        std::memcpy(expected.Data(), surface->pixels, expected.Bytes().size());
        SDL_DestroyTexture(drawn);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);

        const auto [first, preparedFirst] = frame(0.0f);
        EXPECT_EQ(preparedFirst, 0);
        for (int again = 0; again < 3; ++again) {
            const auto [picture, prepared] = frame(0.0f);
            // Alike from the first drawing on, kept from the second.
            EXPECT_EQ(picture, first);
            EXPECT_EQ(prepared, c.prepared) << again;
        }
        // SDL's blends of the triangles, over the clear pixels and over the ground, and its
        // plain blend of the copy round each a step their own way; a sparse mesh is drawn as
        // the triangles.
        EXPECT_LE(LargestDifference(first, expected), c.prepared > 0 ? 4 : 0);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // What the triangles do not cover stays as it was.
                if (covered.GetPixel(x, y) == Color32{0, 0, 0, 255}) {
                    ASSERT_EQ(first.GetPixel(x, y), groundPicture.GetPixel(x, y)) << x << ", " << y;
                }
            }
        }
        // Moved, it is made afresh.
        const auto [moved, preparedMoved] = frame(3.0f);
        EXPECT_EQ(preparedMoved, 0);
    }
}

// A ring of see-through triangles around (cx, cy) reading the whole texture, `inner` to
// `outer` pixels from it.
void AddRing(DrawList& list, const Texture& texture, float cx, float cy, float inner, float outer) {
    std::vector<RenderVertex> corners;
    std::vector<int> indices;
    constexpr int Steps = 12;
    for (int i = 0; i <= Steps; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / Steps;
        const float dx = std::cos(angle);
        const float dy = std::sin(angle);
        corners.push_back({cx + inner * dx, cy + inner * dy, White, 0.5f + 0.2f * dx, 0.5f + 0.2f * dy});
        corners.push_back({cx + outer * dx, cy + outer * dy, {255, 255, 255, 170}, 0.5f + 0.45f * dx, 0.5f + 0.45f * dy});
        if (i > 0) {
            const int k = 2 * i;
            indices.insert(indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
        }
    }
    list.AddTriangles(&texture, list.AddVertices(corners), indices);
    list.EndItem();
}

// An item of see-through triangles paints the same pixels in a list with other items of its
// texture (one batch with them) as in a list of its own under a clip around it, as a frame
// drawn again only around what changed draws it: whether it is drawn as one copy is its own.
TEST(SoftwareQuadsTest, AnItemOfSeeThroughTrianglesPaintsAlikeInAnyListThatHoldsIt) {
    SdlSession sdl;
    constexpr int W = 120;
    constexpr int H = 100;
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 11));
    ground.SetFilterMode(FilterMode::Point);
    Texture texture(32, 32);
    texture.SetPixels32(Pattern(32, 32, true, 12));
    texture.SetFilterMode(FilterMode::Bilinear);
    const auto draw = [&](SdlSurfaceTarget& target, bool withRing, std::optional<RectInt> clip) {
        DrawList under;
        const int quad[] = {0, 1, 2, 0, 2, 3};
        under.AddTriangles(&ground, under.AddVertices(Corners(0.0f, 0.0f, W, H)), quad);
        target.Device().Draw(under);
        DrawList list;
        // A disc filling its box, and beside it a thin ring that fills little of its own.
        AddRing(list, texture, 30.5f, 28.0f, 0.0f, 16.0f);
        if (withRing) {
            AddRing(list, texture, 85.0f, 65.0f, 30.0f, 32.0f);
        }
        target.Device().SetClip(clip);
        target.Device().Draw(list);
        target.Device().SetClip(std::nullopt);
        return target.Device().ReadPixels({0, 0, W, H});
    };
    SdlSurfaceTarget whole(W, H);
    const Image full = draw(whole, true, std::nullopt);
    const RectInt around{12, 10, 38, 37};
    SdlSurfaceTarget part(W, H);
    const Image alone = draw(part, false, around);
    for (int y = around.y; y < around.y + around.height; ++y) {
        for (int x = around.x; x < around.x + around.width; ++x) {
            ASSERT_EQ(alone.GetPixel(x, y), full.GetPixel(x, y)) << x << ", " << y;
        }
    }
}

// Triangles that are opaque throughout (their corners and the texels they read) are filled
// without blending and paint what SDL's blended triangles paint, over a busy ground and under
// a clip; see-through ones paint it but for SDL's rounding.
TEST(SoftwareQuadsTest, TrianglesPaintAsSdlsBlendedTrianglesWhetherOpaqueOrNot) {
    SdlSession sdl;
    constexpr int W = 80;
    constexpr int H = 64;
    struct Case {
        std::string name;
        bool textured;
        bool seeThroughTexels;
        FilterMode filter;
        Color32 outer;
        Color32 inner;
        std::optional<RectInt> clip;
    };
    const Case cases[] = {
        {"one colour", false, false, FilterMode::Point, {30, 200, 90, 255}, {30, 200, 90, 255}, {}},
        {"shaded", false, false, FilterMode::Point, {250, 10, 90, 255}, {0, 120, 255, 255}, RectInt{10, 5, 50, 40}},
        {"shaded, a corner see-through", false, false, FilterMode::Point, {250, 10, 90, 255}, {0, 120, 255, 100}, {}},
        {"textured", true, false, FilterMode::Point, White, White, {}},
        {"textured, filtered, tinted", true, false, FilterMode::Bilinear, {220, 180, 60, 255}, {90, 255, 200, 255},
         RectInt{0, 20, 80, 30}},
        {"see-through texels", true, true, FilterMode::Point, White, White, {}},
        {"textured, see-through tint", true, false, FilterMode::Point, {255, 255, 255, 180}, White, {}},
    };
    const std::vector<Color32> groundTexels = Pattern(W, H, false, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Color32> texels = Pattern(32, 32, c.seeThroughTexels, 4);
        // A fan of five triangles around (40, 30), reading the texture's middle.
        std::vector<RenderVertex> fan{{40.0f, 30.0f, c.inner, 0.5f, 0.5f}};
        const std::array<std::array<float, 2>, 6> rim{
            {{5.0f, 4.0f}, {70.0f, 2.5f}, {78.0f, 40.0f}, {44.0f, 63.0f}, {2.0f, 50.0f}, {5.0f, 4.0f}}};
        for (const auto& [x, y] : rim) {
            fan.push_back({x, y, c.outer, 0.2f + 0.6f * x / W, 0.2f + 0.6f * y / H});
        }
        const std::vector<int> indices{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6};

        SdlSurfaceTarget target(W, H);
        Texture ground(W, H);
        ground.SetPixels32(groundTexels);
        Texture texture(32, 32);
        texture.SetPixels32(texels);
        texture.SetFilterMode(c.filter);
        DrawList list;
        const int quad[] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(&ground, list.AddVertices(Corners(0.0f, 0.0f, W, H)), quad);
        target.Device().Draw(list);
        const Image groundPicture = target.Device().ReadPixels({0, 0, W, H});
        DrawList triangles;
        triangles.AddTriangles(c.textured ? &texture : nullptr, triangles.AddVertices(fan), indices);
        target.Device().SetClip(c.clip);
        target.Device().Draw(triangles);
        target.Device().SetClip(std::nullopt);

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        std::memcpy(surface->pixels, groundPicture.Data(), groundPicture.Bytes().size());
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Texture* drawn = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 32, 32);
        ASSERT_NE(drawn, nullptr);
        SDL_UpdateTexture(drawn, nullptr, texture.Pixels().Data(), 32 * 4);
        SDL_SetTextureScaleMode(drawn, c.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (c.clip) {
            const SDL_Rect clip{c.clip->x, c.clip->y, c.clip->width, c.clip->height};
            SDL_RenderSetClipRect(renderer, &clip);
        }
        SDL_RenderGeometry(renderer, c.textured ? drawn : nullptr, reinterpret_cast<const SDL_Vertex*>(fan.data()),
                           static_cast<int>(fan.size()), indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
        Image expected(W, H);
        std::memcpy(expected.Data(), surface->pixels, expected.Bytes().size());
        SDL_DestroyTexture(drawn);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);

        // See-through, the fan fills most of its box and is drawn from a copy of it.
        const bool seeThrough = c.seeThroughTexels || c.outer.a < 255 || c.inner.a < 255;
        const Image picture = target.Device().ReadPixels({0, 0, W, H});
        if (seeThrough) {
            EXPECT_LE(LargestDifference(picture, expected), 4);
        } else {
            EXPECT_EQ(picture, expected);
        }
    }
}

// A frame's pieces in drawing order, each one a quad or a lone triangle: over an opaque map,
// dots and triangles inside and astride an opaque panel drawn later, a see-through sheet, a
// dot on the panel and a dimming veil. Each piece goes into `lists` as a list of its own
// (nothing of one hides another) and all of them into `whole`.
struct OccludedFrame {
    OccludedFrame() {
        panel.SetPixels32({Color32{200, 10, 10, 255}, Color32{10, 200, 10, 255}, Color32{10, 10, 200, 255},
                           Color32{200, 200, 10, 255}});
        panel.SetFilterMode(FilterMode::Point);
        sheet.Fill({1.0f, 1.0f, 1.0f, 0.5f});
        Quad(nullptr, 0.0f, 0.0f, 64.0f, 64.0f, {0, 120, 0, 255});
        for (const auto& [x, y] : {std::pair{20.0f, 20.0f}, {40.0f, 20.0f}, {20.0f, 40.0f}, {40.0f, 40.0f}, {4.0f, 4.0f},
                                  {56.0f, 4.0f}, {4.0f, 56.0f}, {56.0f, 56.0f}, {15.0f, 30.0f}}) {
            Quad(nullptr, x, y, x + 2.0f, y + 2.0f, {255, 0, 0, 255});
        }
        Triangle(24.0f, 24.0f, 30.0f, 40.0f);
        Triangle(10.0f, 24.0f, 30.0f, 40.0f);
        Quad(&sheet, 4.0f, 4.0f, 60.0f, 60.0f, White);
        Quad(&panel, 16.0f, 16.0f, 48.0f, 48.0f, White);
        Quad(nullptr, 30.0f, 30.0f, 32.0f, 32.0f, {255, 0, 0, 255});
        Quad(nullptr, 0.0f, 0.0f, 64.0f, 64.0f, {0, 0, 0, 128});
    }

    void Quad(const Texture* texture, float x0, float y0, float x1, float y1, Color32 c) {
        const int indices[] = {0, 1, 2, 0, 2, 3};
        for (DrawList* list : {&whole, &lists.emplace_back()}) {
            list->AddTriangles(texture, list->AddVertices(Corners(x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f, c)),
                               indices);
        }
    }

    void Triangle(float x0, float y0, float x1, float y1) {
        const Color32 yellow{255, 255, 0, 255};
        const RenderVertex corners[] = {{x0, y0, yellow, 0.0f, 0.0f}, {x1, y0, yellow, 0.0f, 0.0f},
                                        {x0, y1, yellow, 0.0f, 0.0f}};
        const int indices[] = {0, 1, 2};
        for (DrawList* list : {&whole, &lists.emplace_back()}) {
            list->AddTriangles(nullptr, list->AddVertices(corners), indices);
        }
    }

    Texture panel{2, 2};
    Texture sheet{2, 2};
    DrawList whole;
    std::vector<DrawList> lists;
};

// What lies wholly under a later opaque quad of the list (four dots and a triangle under
// the panel) is not drawn, and the picture is the same as with everything drawn; the list
// names its large opaque quads (the panel, the map), not the see-through sheet or the veil.
TEST(SoftwareQuadsTest, WhatALaterOpaqueQuadHidesIsNotDrawnAndThePictureStaysTheSame) {
    SdlSession sdl;
    const OccludedFrame frame;
    SdlSurfaceTarget everything(64, 64);
    SdlSurfaceTarget occluded(64, 64);
    for (const DrawList& list : frame.lists) {
        everything.Device().Draw(list);
    }
    EXPECT_EQ(occluded.Device().Occluders(frame.whole), (std::vector<RectInt>{{16, 16, 32, 32}, {0, 0, 64, 64}}));
    occluded.Device().Draw(frame.whole);
    EXPECT_EQ(occluded.Device().ReadPixels({0, 0, 64, 64}), everything.Device().ReadPixels({0, 0, 64, 64}));
    EXPECT_EQ(everything.Device().FillSinceReset().copies, 14);
    EXPECT_EQ(everything.Device().FillSinceReset().triangles, 2);
    EXPECT_EQ(occluded.Device().FillSinceReset().copies, 10);
    EXPECT_EQ(occluded.Device().FillSinceReset().triangles, 1);
}

// Areas that later drawing paints over (another camera's panel) are left out of what is
// drawn before it; the final picture is the same. An off-screen target drawn meanwhile
// through the same renderer is not hidden by the screen's areas.
TEST(SoftwareQuadsTest, AreasHiddenByLaterDrawingAreLeftOutOnTheScreenOnly) {
    SdlSession sdl;
    const OccludedFrame frame;
    const std::vector<DrawList> under(frame.lists.begin(), frame.lists.end() - 4);
    const std::vector<DrawList> over(frame.lists.end() - 4, frame.lists.end());
    SdlSurfaceTarget everything(64, 64);
    SdlSurfaceTarget hidden(64, 64);
    SdlRenderDevice& device = hidden.Device();
    const std::unique_ptr<RenderDevice> offscreen = device.CreateOffscreen(64, 64);
    ASSERT_NE(offscreen, nullptr);
    device.SetHidden({{16, 16, 32, 32}});
    for (const DrawList& list : under) {
        everything.Device().Draw(list);
        device.Draw(list);
        offscreen->Draw(list);
    }
    EXPECT_EQ(device.FillSinceReset().copies, 6);
    EXPECT_EQ(device.FillSinceReset().triangles, 1);
    EXPECT_EQ(offscreen->ReadPixels({0, 0, 64, 64}), everything.Device().ReadPixels({0, 0, 64, 64}));
    device.SetHidden({});
    for (const DrawList& list : over) {
        everything.Device().Draw(list);
        device.Draw(list);
    }
    EXPECT_EQ(device.ReadPixels({0, 0, 64, 64}), everything.Device().ReadPixels({0, 0, 64, 64}));
}

}  // namespace
}  // namespace platform
