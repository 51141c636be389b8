#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/backend/sdl/SoftwareDrawingTestSupport.hpp"
#include "tests/platform/backend/sdl/drawn_over_ground.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace platform::test {
namespace {

// Quads drawn as copies of rectangles on SDL's software renderer, held against SDL's own
// copies of them.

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

// A see-through copy with a tint, drawn by SDL's plain blend from texels with the tint baked
// in, paints what SDL's own tinted copy paints but for its rounding, two steps at most: over a
// busy ground, stretched or not, with either filter, a tint of colour or alpha or both, cut
// by the clip. Where the texels are clear, the ground stays as it was.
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

}  // namespace
}  // namespace platform::test
