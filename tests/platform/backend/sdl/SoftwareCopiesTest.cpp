#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/backend/sdl/SoftwareDrawingTestSupport.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

// Quads drawn as copies of rectangles on SDL's software renderer.

// The copies draw what the triangles drew: the clip holds, an opaque quad replaces what lay
// under it, a see-through one blends, and a quad's vertex colour tints its texture.
TEST(SoftwareCopiesTest, QuadsCopiedBySdlDrawAsTheirTrianglesDid) {
    SdlSession sdl;
    SdlSurfaceTarget target(40, 20);
    RenderDevice& device = target.Device();
    device.Clear({0, 0, 255, 255}, {0, 0, 40, 20});
    Texture texture(2, 1);
    texture.SetPixels32({Color32{255, 255, 255, 255}, Color32{255, 255, 255, 128}});
    texture.SetFilterMode(FilterMode::Point);
    DrawList list;
    // The opaque left texel over [0, 20), tinted red; the see-through right one over [20, 40).
    AddQuad(list, &texture, Corners(-100.0f, 0.0f, 20.0f, 20.0f, 0.0f, 0.0f, 0.5f, 1.0f, {255, 0, 0, 255}));
    AddQuad(list, &texture, Corners(20.0f, 0.0f, 60.0f, 20.0f, 0.5f, 0.0f, 1.0f, 1.0f));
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
TEST(SoftwareCopiesTest, AStretchedOneTexelTexturePaintsAsSdlsCopyOfIt) {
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
        AddQuad(list, &texture, Corners(4.0f, 4.0f, 40.0f, 28.0f, 0.0f, 0.0f, 1.0f, 1.0f, c.tint));
        target.Device().Draw(list);

        SdlReference sdlCopy(Image(48, 32, Ground));
        SDL_Texture* copied = sdlCopy.MakeTexture(1, 1, &c.texel, c.filter);
        ASSERT_NE(copied, nullptr);
        SDL_SetTextureBlendMode(copied, c.texel.a == 255 && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(copied, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(copied, c.tint.a);
        const SDL_Rect area{4, 4, 36, 24};
        SDL_RenderCopy(sdlCopy.Renderer(), copied, nullptr, &area);

        EXPECT_EQ(target.Device().ReadPixels({0, 0, 48, 32}), sdlCopy.Picture());
    }
}

// A copy drawn again alike is drawn from a copy kept ready at its size (stretched, tinted or
// both) and paints what its first drawing painted, byte for byte: over a busy ground, cut by
// the clip and the screen's edge, at fractional corners, with either filter, and where an
// opaque panel drawn later covers part of it, only the rest is drawn; copies that would not
// gain are drawn as before. New texels are drawn afresh. (A first drawing of a stretch
// larger than the scratch holds - a panel, a screen or more - made for it alone, is stretched
// and tinted a band of rows at a time from the part of the texels read back: the copy kept
// shows it paints the same.)
TEST(SoftwareCopiesTest, ACopyKeptReadyPaintsWhatItsFirstDrawingPainted) {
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
        // On a target of 1100 x 1000, from a texture larger than those whose texels the
        // device keeps.
        bool large = false;
    };
    constexpr std::array<float, 4> Whole{0.0f, 0.0f, 1.0f, 1.0f};
    constexpr std::array<float, 4> Part{0.1f, 0.2f, 0.8f, 0.9f};
    constexpr Color32 Tint{200, 120, 40, 255};
    const Case cases[] = {
        {"opaque, stretched", false, FilterMode::Bilinear, White, {4.0f, 2.0f, 92.0f, 62.0f}, Part, {}, 1},
        {"opaque, stretched, clipped", false, FilterMode::Bilinear, White, {4.0f, 2.0f, 92.0f, 62.0f}, Part,
         RectInt{20, 10, 50, 40}, 1},
        {"opaque, stretched, off the screen's edges, the rest within the clip", false, FilterMode::Point, White,
         {-30.0f, -20.0f, 80.0f, 90.0f}, Whole, RectInt{0, 0, 85, H}, 1},
        {"opaque, stretched, partly covered", false, FilterMode::Bilinear, White, {4.0f, 2.0f, 92.0f, 62.0f}, Part, {},
         1, true},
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
        {"see-through, stretched larger than a screen, clipped", true, FilterMode::Bilinear, White,
         {3.0f, 1.0f, 1097.0f, 999.0f}, {0.05f, 0.1f, 0.6f, 0.75f}, RectInt{7, 5, 611, 853}, 1, false, true},
        {"opaque, stretched larger than a screen, partly covered", false, FilterMode::Bilinear, White,
         {3.0f, 1.0f, 1097.0f, 999.0f}, {0.05f, 0.1f, 0.6f, 0.75f}, {}, 1, true, true},
        {"see-through, stretched larger than a screen, partly covered and off the screen", true, FilterMode::Bilinear,
         White, {-21.0f, 3.0f, 1121.0f, 1071.0f}, {0.05f, 0.1f, 0.6f, 0.75f}, {}, 1, true, true},
        {"see-through, stretched to a screen, faded, clipped", true, FilterMode::Bilinear, {255, 255, 255, 102},
         {0.0f, 0.0f, 640.0f, 1000.0f}, Whole, RectInt{7, 5, 611, 853}, 1, false, true},
        {"opaque texels, stretched larger than a screen, tinted and faded, partly covered", false, FilterMode::Bilinear,
         {90, 255, 160, 140}, {3.0f, 1.0f, 1097.0f, 999.0f}, {0.05f, 0.1f, 0.6f, 0.75f}, {}, 1, true, true},
        {"see-through, stretched larger than a screen, tinted, off the screen", true, FilterMode::Bilinear,
         {200, 120, 40, 255}, {-21.0f, 3.0f, 1121.0f, 1071.0f}, Whole, {}, 1, false, true},
        {"see-through, stretched to a screen, partly covered", true, FilterMode::Bilinear, White,
         {0.0f, 0.0f, 640.0f, 1000.0f}, Whole, {}, 1, true, true},
        {"opaque, stretched to a screen, partly covered and clipped", false, FilterMode::Bilinear, White,
         {5.0f, 0.0f, 645.0f, 1000.0f}, {0.05f, 0.1f, 0.6f, 0.75f}, RectInt{7, 5, 611, 853}, 1, true, true},
        {"see-through, stretched to a panel larger than the scratch, tinted, clipped", true, FilterMode::Bilinear,
         {255, 200, 120, 180}, {40.0f, 30.0f, 640.0f, 830.0f}, Whole, RectInt{7, 5, 611, 853}, 1, false, true},
        {"opaque, stretched to a panel larger than the scratch, partly covered", false, FilterMode::Bilinear, White,
         {40.0f, 30.0f, 640.0f, 830.0f}, {0.05f, 0.1f, 0.6f, 0.75f}, {}, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = c.large ? 1100 : W;
        const int height = c.large ? 1000 : H;
        const float scale = c.large ? 10.0f : 1.0f;
        Texture ground(width, height);
        ground.SetPixels32(Pattern(width, height, false, 7));
        ground.SetFilterMode(FilterMode::Point);
        const int textureWidth = c.large ? 97 : 48;
        const int textureHeight = c.large ? 83 : 40;
        Texture texture(textureWidth, textureHeight);
        texture.SetPixels32(Pattern(textureWidth, textureHeight, c.seeThrough, 1));
        texture.SetFilterMode(c.filter);
        const auto frame = [&](SdlSurfaceTarget& target, bool covered) {
            SdlRenderDevice& device = target.Device();
            device.ResetFill();
            DrawList list;
            AddQuad(list, &ground, Corners(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
            const auto [x0, y0, x1, y1] = c.corners;
            const auto [u0, v0, u1, v1] = c.uvs;
            AddQuad(list, &texture, Corners(x0, y0, x1, y1, u0, v0, u1, v1, c.tint));
            if (covered) {
                AddQuad(list, nullptr,
                        Corners(30.0f * scale, 20.0f * scale, 70.0f * scale, 50.0f * scale, 0.0f, 0.0f, 1.0f, 1.0f,
                                {10, 20, 30, 255}));
            }
            device.SetClip(c.clip);
            device.Draw(list);
            device.SetClip(std::nullopt);
            Image picture = device.ReadPixels({0, 0, width, height});
            device.Present();
            return std::tuple(std::move(picture), device.FillSinceReset().prepared, device.FillSinceReset().pixels);
        };
        SdlSurfaceTarget target(width, height);
        const auto [first, preparedFirst, pixelsFirst] = frame(target, c.covered);
        EXPECT_EQ(preparedFirst, 0);
        // What the panel (40 x 30 pixels, scaled with the target) covers of the copy is not drawn.
        SdlSurfaceTarget bare(width, height);
        const double pixelsBare = std::get<2>(frame(bare, false));
        EXPECT_EQ(pixelsFirst - (c.covered ? 40.0 * 30.0 * scale * scale : 0.0) < pixelsBare, c.covered);
        for (int again = 0; again < 2; ++again) {
            const auto [picture, prepared, pixels] = frame(target, c.covered);
            EXPECT_EQ(picture, first);
            EXPECT_EQ(prepared, c.prepared);
            EXPECT_EQ(pixels, pixelsFirst);
        }
        texture.SetPixels32(Pattern(textureWidth, textureHeight, c.seeThrough, 2));
        texture.Apply();
        SdlSurfaceTarget fresh(width, height);
        const auto [changed, preparedChanged, pixelsChanged] = frame(target, c.covered);
        EXPECT_EQ(changed, std::get<0>(frame(fresh, c.covered)));
        EXPECT_EQ(preparedChanged, 0);
    }
}

// A copy of a sprite at its own size that SDL draws itself (small, see-through or tinted),
// wherever it lies - at whole pixels or fractions of one, partly off the screen - paints
// inside any clip what the whole of it paints there, and leaves the rest as it was: so a
// frame drawn again only inside rectangles that cut it is the whole frame. (A flipped one
// SDL paints otherwise under a clip, even one that holds it: a rectangle holds it whole.)
TEST(SoftwareCopiesTest, AOneToOneCopyPaintsInsideAnyClipWhatTheWholeOfItPaints) {
    SdlSession sdl;
    constexpr int W = 48;
    constexpr int H = 40;
    constexpr int TW = 13;
    constexpr int TH = 9;
    struct Case {
        const char* name;
        float x;
        float y;
        Color32 tint;
    };
    const Case cases[] = {
        {"at whole pixels", 10.0f, 12.0f, White},
        {"at half a pixel", 10.5f, 12.5f, White},
        {"at fractions of a pixel, tinted", 9.3f, 12.75f, {200, 90, 255, 255}},
        {"at fractions of a pixel, faded", 9.6f, 11.5f, {255, 255, 255, 150}},
        {"partly off the screen", -4.5f, 33.5f, {120, 255, 200, 220}},
    };
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 3));
    ground.SetFilterMode(FilterMode::Point);
    Texture sprite(TW, TH);
    sprite.SetPixels32(Pattern(TW, TH, true, 4));
    sprite.SetFilterMode(FilterMode::Bilinear);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        AddQuad(list, &sprite,
                Corners(c.x, c.y, c.x + TW, c.y + TH, 0.0f, 0.0f, FarTextureEdge, FarTextureEdge, c.tint));
        const auto draw = [&](std::optional<RectInt> clip) {
            SdlSurfaceTarget target(W, H);
            SdlRenderDevice& device = target.Device();
            DrawGround(device, ground);
            device.SetClip(clip);
            device.Draw(list);
            device.SetClip(std::nullopt);
            return device.ReadPixels({0, 0, W, H});
        };
        const Image whole = draw(std::nullopt);
        const Image bare = [&] {
            SdlSurfaceTarget target(W, H);
            DrawGround(target.Device(), ground);
            return target.Device().ReadPixels({0, 0, W, H});
        }();
        ASSERT_NE(whole, bare);
        // Clips cutting it at every row and column it covers, from either side.
        for (int cut = 0; cut < TW + 2; ++cut) {
            for (const RectInt clip : {RectInt{static_cast<int>(c.x) + cut - 1, 0, W, H},
                                       RectInt{0, 0, static_cast<int>(c.x) + cut, H},
                                       RectInt{0, static_cast<int>(c.y) + cut - 1, W, H},
                                       RectInt{0, 0, W, static_cast<int>(c.y) + cut},
                                       RectInt{static_cast<int>(c.x) + cut / 2, static_cast<int>(c.y) + cut / 3, 3, 2}}) {
                const Image drawn = draw(clip);
                int differing = 0;
                for (int y = 0; y < H; ++y) {
                    for (int x = 0; x < W; ++x) {
                        const bool inside = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
                        differing += drawn.GetPixel(x, y) == (inside ? whole : bare).GetPixel(x, y) ? 0 : 1;
                    }
                }
                EXPECT_EQ(differing, 0) << "clip " << clip.x << "," << clip.y << " " << clip.width << "x" << clip.height;
            }
        }
    }
}

// A large opaque copy held to be painted in one pass with a veil copied over it still lies
// under what is drawn between them, triangles or copies, as when each is drawn alone.
TEST(SoftwareCopiesTest, WhatIsDrawnBetweenAnOpaqueCopyAndAVeilOverItLiesBetweenThem) {
    SdlSession sdl;
    constexpr int W = 320;
    constexpr int H = 240;
    const auto patterned = [](Texture& texture, bool seeThrough, int seed) {
        texture.SetPixels32(Pattern(texture.Width(), texture.Height(), seeThrough, seed));
        texture.SetFilterMode(FilterMode::Point);
    };
    Texture picture(W, H);
    patterned(picture, false, 5);
    Texture veil(W, H);
    patterned(veil, true, 6);
    Texture sprite(24, 16);
    patterned(sprite, true, 7);
    const Color32 red{200, 30, 60, 140};
    const RenderVertex triangle[] = {{40.0f, 30.0f, red, 0.0f, 0.0f}, {200.0f, 50.0f, red, 0.0f, 0.0f},
                                     {90.0f, 190.0f, red, 0.0f, 0.0f}};
    const int corners[] = {0, 1, 2};
    struct Case {
        const char* name;
        bool triangle;
    };
    for (const Case& c : {Case{"a see-through triangle", true}, Case{"a see-through copy", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<DrawList> lists(3);
        AddQuad(lists[0], &picture, Corners(0.0f, 0.0f, W, H));
        if (c.triangle) {
            lists[1].AddTriangles(nullptr, lists[1].AddVertices(triangle), corners);
        } else {
            AddQuad(lists[1], &sprite, Corners(100.0f, 60.0f, 124.0f, 76.0f));
        }
        AddQuad(lists[2], &veil, Corners(0.0f, 0.0f, W, H));
        DrawList all;
        for (DrawList& list : lists) {
            list.EndItem();
            all.AppendItems(list, 0, list.ItemCount());
        }
        const auto draw = [&](const std::vector<const DrawList*>& drawn) {
            SdlSurfaceTarget target(W, H);
            for (const DrawList* list : drawn) {
                target.Device().Draw(*list);
            }
            return target.Device().ReadPixels({0, 0, W, H});
        };
        EXPECT_EQ(draw({&all}), draw({&lists[0], &lists[1], &lists[2]}));
    }
}

// A see-through copy with a tint, drawn by SDL's plain blend from texels with the tint baked
// in, paints what SDL's own tinted copy paints but for its rounding, two steps at most: over a
// busy ground, stretched or not, with either filter, a tint of colour or alpha or both, cut
// by the clip. Where the texels are clear, the ground stays as it was.
// A quad of the texture's `source` texels drawn through the device at `destination` with
// `tint`, under `clip`, over a patterned ground of `width` x `height`: the ground as it was,
// and as drawn.
struct DrawnOverGround {
    Image ground;
    Image drawn;
};
DrawnOverGround DrawOverGround(const Texture& texture, int width, int height, Color32 tint, const SDL_Rect& source,
                               const SDL_Rect& destination, const std::optional<RectInt>& clip = std::nullopt) {
    Texture ground(width, height);
    ground.SetPixels32(Pattern(width, height, false, 5));
    ground.SetFilterMode(FilterMode::Point);
    SdlSurfaceTarget target(width, height);
    DrawGround(target.Device(), ground);
    DrawnOverGround result{target.Device().ReadPixels({0, 0, width, height}), {}};
    DrawList list;
    const SDL_Rect& d = destination;
    const SDL_Rect& t = source;
    const auto across = static_cast<float>(texture.Width());
    const auto down = static_cast<float>(texture.Height());
    AddQuad(list, &texture,
            Corners(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.x + d.w),
                    static_cast<float>(d.y + d.h), t.x / across, t.y / down, (t.x + t.w) / across, (t.y + t.h) / down,
                    tint));
    target.Device().SetClip(clip);
    target.Device().Draw(list);
    target.Device().SetClip(std::nullopt);
    result.drawn = target.Device().ReadPixels({0, 0, width, height});
    return result;
}

TEST(SoftwareCopiesTest, ASeeThroughTintedCopyPaintsAsSdlsTintedCopyButForItsRounding) {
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
        const SDL_Rect& d = c.destination;
        const SDL_Rect& t = c.source;
        const auto [groundPicture, drawn] = DrawOverGround(texture, W, H, c.tint, t, d, c.clip);

        SdlReference sdlCopy(groundPicture);
        SDL_Texture* copied = sdlCopy.MakeTexture(48, 40, texture.Pixels().Data(), c.filter);
        ASSERT_NE(copied, nullptr);
        SDL_SetTextureColorMod(copied, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(copied, c.tint.a);
        SDL_RenderCopy(sdlCopy.Renderer(), copied, &t, &d);
        Image expected = sdlCopy.Picture();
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

// A magnified linear stretch made for one drawing alone (a glow growing and fading every
// frame) paints what SDL's own stretch of it paints once made without blending into a
// texture of its size and blended from there: tinted or not, from texels kept at hand (a
// small texture) or read back (a larger one).
TEST(SoftwareCopiesTest, AStretchMadeForOneDrawingPaintsAsSdlsStretchBlendedFromATextureOfItsSize) {
    SdlSession sdl;
    constexpr int W = 200;
    constexpr int H = 140;
    struct Case {
        std::string name;
        int width;
        Color32 tint;
        SDL_Rect source;
        SDL_Rect destination;
    };
    const Case cases[] = {
        {"a glow growing and fading", 48, {255, 255, 255, 206}, {3, 4, 33, 24}, {5, 7, 166, 118}},
        {"a tinted bar", 48, {141, 222, 0, 255}, {2, 2, 21, 21}, {10, 30, 170, 80}},
        {"untinted, from texels read back", 96, {255, 255, 255, 255}, {7, 5, 40, 30}, {0, 0, W, H}},
        {"tinted and faded, from texels read back", 96, {90, 255, 160, 140}, {10, 20, 30, 25}, {20, 12, 150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = c.width * 5 / 6;
        Texture texture(c.width, height);
        texture.SetPixels32(Pattern(c.width, height, true, 6));
        texture.SetFilterMode(FilterMode::Bilinear);
        const SDL_Rect& d = c.destination;
        const SDL_Rect& t = c.source;
        const auto [groundPicture, drawn] = DrawOverGround(texture, W, H, c.tint, t, d);

        SdlReference sdlCopy(groundPicture);
        SDL_Texture* texels = sdlCopy.MakeTexture(c.width, height, texture.Pixels().Data(), FilterMode::Bilinear);
        SDL_Texture* made =
            SDL_CreateTexture(sdlCopy.Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, d.w, d.h);
        ASSERT_NE(texels, nullptr);
        ASSERT_NE(made, nullptr);
        SDL_SetRenderTarget(sdlCopy.Renderer(), made);
        SDL_SetTextureBlendMode(texels, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texels, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texels, c.tint.a);
        SDL_RenderCopy(sdlCopy.Renderer(), texels, &t, nullptr);
        SDL_SetRenderTarget(sdlCopy.Renderer(), nullptr);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(sdlCopy.Renderer(), made, nullptr, &d);
        const Image expected = sdlCopy.Picture();
        SDL_DestroyTexture(made);
        EXPECT_EQ(LargestDifference(drawn, expected), 0);
    }
}

// Copies made for one drawing alone (a ring growing and fading, a piece sliding in at the
// screen's edge, see-through triangles that move every frame) are made in a scratch kept
// from drawing to drawing, larger than they are once a larger one was made: each frame paints
// what it paints on a fresh device, whatever was made in the scratch before it, in this frame
// or an earlier one, and whatever is drawn from it still.
TEST(SoftwareCopiesTest, CopiesMadeForOneDrawingPaintAsOnAFreshDeviceWhateverWasMadeBefore) {
    SdlSession sdl;
    struct Frame {
        // A stretch of part of a see-through texture, faded by `alpha`.
        std::array<float, 4> stretch;
        std::uint8_t alpha;
        // A fan of see-through triangles around this centre (none where its x is negative).
        std::array<float, 2> fan;
        // A second, smaller faded stretch drawn after the fan.
        std::array<float, 4> after;
    };
    const Frame frames[] = {
        {{1.0f, 2.0f, 95.0f, 63.0f}, 230, {40.5f, 30.25f}, {50.0f, 20.0f, 90.0f, 60.0f}},
        {{6.0f, 4.0f, 70.0f, 52.0f}, 210, {-1.0f, 0.0f}, {10.0f, 10.0f, 50.0f, 44.0f}},
        {{12.0f, 9.0f, 60.0f, 45.0f}, 190, {44.3f, 33.7f}, {30.0f, 6.0f, 66.0f, 40.0f}},
        {{70.0f, 10.0f, 130.0f, 58.0f}, 170, {48.1f, 31.2f}, {-20.0f, 20.0f, 30.0f, 60.0f}},
        {{80.0f, 12.0f, 140.0f, 60.0f}, 150, {-1.0f, 0.0f}, {20.0f, 30.0f, 56.0f, 62.0f}},
    };
    constexpr int W = 96;
    constexpr int H = 64;
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 3));
    ground.SetFilterMode(FilterMode::Point);
    // Texels the device keeps, filtered linearly (as a texture is unless told otherwise).
    Texture texture(48, 40);
    texture.SetPixels32(Pattern(48, 40, true, 4));
    SdlSurfaceTarget target(W, H);
    const auto draw = [&](SdlRenderDevice& device, const Frame& f) {
        device.ResetFill();
        DrawList list;
        AddQuad(list, &ground, Corners(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H)));
        const auto stretch = [&](const std::array<float, 4>& at) {
            AddQuad(list, &texture, Corners(at[0], at[1], at[2], at[3], 0.1f, 0.05f, 0.9f, 0.85f, {255, 255, 255, f.alpha}));
        };
        stretch(f.stretch);
        if (f.fan[0] >= 0.0f) {
            std::vector<RenderVertex> corners;
            std::vector<int> indices;
            constexpr int Steps = 9;
            corners.push_back({f.fan[0], f.fan[1], White, 0.5f, 0.5f});
            for (int i = 0; i <= Steps; ++i) {
                const float angle = 6.2831853f * static_cast<float>(i) / Steps;
                corners.push_back({f.fan[0] + 26.0f * std::cos(angle), f.fan[1] + 22.0f * std::sin(angle),
                                   {255, 255, 255, 200}, 0.5f + 0.45f * std::cos(angle), 0.5f + 0.45f * std::sin(angle)});
                if (i > 0) {
                    indices.insert(indices.end(), {0, i, i + 1});
                }
            }
            list.AddTriangles(&texture, list.AddVertices(corners), indices);
        }
        stretch(f.after);
        device.Draw(list);
        Image picture = device.ReadPixels({0, 0, W, H});
        const int prepared = device.FillSinceReset().prepared;
        device.Present();
        return std::pair(std::move(picture), prepared);
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const auto [picture, prepared] = draw(target.Device(), frames[i]);
        // Each is made for this drawing alone.
        EXPECT_EQ(prepared, 0);
        SdlSurfaceTarget fresh(W, H);
        EXPECT_EQ(picture, draw(fresh.Device(), frames[i]).first);
    }
}

// See-through copies made ready drawn right over an opaque ground in one list (a glow over
// the map's gradient, a fade's slices over a backdrop's fill) paint, once they are kept, what
// they paint drawn apart over it, frame after frame, but as one copy each of them over the
// ground: their pixels are filled once. The ground is a fill that holds them, apart from one
// another, or a copy made ready of their very rectangle; a later opaque cover and the clip
// cut them alike. A veil over another veil, beyond its ground, or over a see-through ground
// is drawn over it as before.
TEST(SoftwareCopiesTest, SeeThroughCopiesRightOverAnOpaqueGroundAreFilledOnceWithIt) {
    SdlSession sdl;
    constexpr int W = 160;
    constexpr int H = 120;
    const auto patterned = [](Texture& texture, bool seeThrough, int seed) {
        texture.SetPixels32(Pattern(texture.Width(), texture.Height(), seeThrough, seed));
        texture.SetFilterMode(FilterMode::Bilinear);
    };
    Texture gradient(20, 15);
    patterned(gradient, false, 3);
    Texture glow(12, 9);
    patterned(glow, true, 4);
    // A fade's slices: corners stretched from 8 x 8 texels, an edge from a column of one.
    Texture fade(17, 16);
    patterned(fade, true, 5);
    const Color32 backdrop{30, 60, 90, 255};
    struct Quad {
        const Texture* texture;
        std::array<float, 4> corners;
        std::array<float, 4> uvs;
        Color32 color = White;
    };
    constexpr std::array<float, 4> Whole{0.0f, 0.0f, 1.0f, 1.0f};
    constexpr std::array<float, 4> Corner{0.0f, 0.0f, 8.0f / 17.0f, 0.5f};
    constexpr std::array<float, 4> Edge{8.0f / 17.0f, 0.0f, 9.0f / 17.0f, 0.5f};
    const Quad screen{&gradient, {0.0f, 0.0f, W, H}, Whole};
    const Quad fill{nullptr, {0.0f, 0.0f, W, H}, Whole, backdrop};
    const Quad cover{nullptr, {50.0f, 40.0f, 110.0f, 80.0f}, Whole, {200, 40, 40, 255}};
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        std::optional<RectInt> clip;
        // The pixels of the veils drawn over the ground, filled no more.
        double veiled;
    };
    const Case cases[] = {
        {"a glow over a gradient of its rectangle", {screen, {&glow, {0.0f, 0.0f, W, H}, Whole}}, {}, W * H},
        {"the same, partly covered and clipped",
         {screen, {&glow, {0.0f, 0.0f, W, H}, Whole}, cover},
         RectInt{10, 5, 140, 100},
         140.0 * 100.0 - 60.0 * 40.0},
        {"a faded glow over a gradient", {screen, {&glow, {0.0f, 0.0f, W, H}, Whole, {255, 255, 255, 102}}}, {}, W * H},
        {"a fade's slices over a fill",
         {fill,
          {&fade, {0.0f, 0.0f, 40.0f, 40.0f}, Corner},
          {&fade, {40.0f, 0.0f, 120.0f, 40.0f}, Edge},
          {&fade, {120.0f, 0.0f, 160.0f, 40.0f}, Corner}},
         {},
         160.0 * 40.0},
        {"the same, partly covered and clipped",
         {fill,
          {&fade, {0.0f, 0.0f, 40.0f, 40.0f}, Corner},
          {&fade, {40.0f, 40.0f, 120.0f, 80.0f}, Edge},
          {&fade, {120.0f, 80.0f, 160.0f, 120.0f}, Corner},
          cover},
         RectInt{10, 5, 140, 100},
         30.0 * 35.0 + (80.0 * 40.0 - 60.0 * 40.0) + 30.0 * 25.0},
        {"a slice over a slice over a fill",
         {fill, {&fade, {0.0f, 0.0f, 40.0f, 40.0f}, Corner}, {&fade, {20.0f, 20.0f, 100.0f, 60.0f}, Edge}},
         {},
         40.0 * 40.0},
        {"a glow beyond its fill", {{nullptr, {0.0f, 0.0f, 120.0f, H}, Whole, backdrop}, {&glow, {0.0f, 0.0f, W, H}, Whole}},
         {},
         0.0},
        {"a glow over a see-through fill",
         {{nullptr, {0.0f, 0.0f, W, H}, Whole, {30, 60, 90, 200}}, {&glow, {0.0f, 0.0f, W, H}, Whole}},
         {},
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quads in one list, or each in a list of its own (never taken together).
        const auto frame = [&](SdlSurfaceTarget& target, bool apart) {
            SdlRenderDevice& device = target.Device();
            device.ResetFill();
            std::vector<DrawList> lists(apart ? c.quads.size() : 1);
            for (std::size_t i = 0; i < c.quads.size(); ++i) {
                const Quad& q = c.quads[i];
                const auto [x0, y0, x1, y1] = q.corners;
                const auto [u0, v0, u1, v1] = q.uvs;
                AddQuad(lists[apart ? i : 0], q.texture, Corners(x0, y0, x1, y1, u0, v0, u1, v1, q.color));
            }
            device.SetClip(c.clip);
            for (const DrawList& list : lists) {
                device.Draw(list);
            }
            device.SetClip(std::nullopt);
            Image picture = device.ReadPixels({0, 0, W, H});
            device.Present();
            return std::pair(std::move(picture), device.FillSinceReset().pixels);
        };
        SdlSurfaceTarget together(W, H);
        SdlSurfaceTarget apart(W, H);
        const auto [first, pixelsFirst] = frame(together, false);
        EXPECT_EQ(first, frame(apart, true).first);
        for (int shown = 1; shown < 4; ++shown) {
            SCOPED_TRACE(shown);
            const auto [picture, pixels] = frame(together, false);
            EXPECT_EQ(picture, frame(apart, true).first);
            // Kept from their second showing on, the veils are taken with their ground by the third.
            if (shown == 3) {
                EXPECT_EQ(pixelsFirst - pixels, c.veiled);
            }
        }
    }
}

}  // namespace
}  // namespace platform::test
