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

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

// Stretched copies made on SDL's software renderer for one drawing alone.

// A magnified linear stretch made for one drawing alone (a glow growing and fading every
// frame) paints what SDL's own stretch of it paints once made without blending into a
// texture of its size and blended from there: tinted or not, from texels kept at hand (a
// small texture) or read back (a larger one).
TEST(SoftwareStretchesTest, AStretchMadeForOneDrawingPaintsAsSdlsStretchBlendedFromATextureOfItsSize) {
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
TEST(SoftwareStretchesTest, CopiesMadeForOneDrawingPaintAsOnAFreshDeviceWhateverWasMadeBefore) {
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

// A stretch made for one drawing alone is made only where the clip lets it show: frame after
// frame, under clips within it, across its edges, beside it and none, the scratch holding what
// earlier clips made, each frame's picture is the whole drawing's within the clip and the
// ground's beyond it.
TEST(SoftwareStretchesTest, AStretchMadeForOneDrawingUnderAClipPaintsWithinItAsTheWholeStretch) {
    SdlSession sdl;
    constexpr int W = 96;
    constexpr int H = 64;
    struct Frame {
        const char* what;
        std::optional<RectInt> clip;
        Color32 tint;
    };
    const Frame frames[] = {
        {"within it", RectInt{30, 20, 17, 11}, {255, 255, 255, 200}},
        {"across its left and top edges", RectInt{0, 0, 25, 19}, {255, 255, 255, 200}},
        {"tinted, across its right edge", RectInt{60, 10, 36, 40}, {90, 255, 160, 140}},
        {"beside it", RectInt{0, 55, 96, 9}, {255, 255, 255, 200}},
        {"a thin column", RectInt{41, 0, 1, 64}, {255, 255, 255, 230}},
        {"no clip", std::nullopt, {255, 255, 255, 180}},
        {"within it again", RectInt{35, 25, 20, 12}, {141, 222, 0, 255}},
    };
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 3));
    ground.SetFilterMode(FilterMode::Point);
    Texture texture(48, 40);
    texture.SetPixels32(Pattern(48, 40, true, 4));
    const auto groundList = [&] {
        DrawList list;
        AddQuad(list, &ground, Corners(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H)));
        return list;
    };
    const auto stretchList = [&](Color32 tint) {
        DrawList list;
        AddQuad(list, &texture, Corners(8.0f, 5.0f, 82.0f, 52.0f, 0.1f, 0.05f, 0.9f, 0.85f, tint));
        return list;
    };
    SdlSurfaceTarget target(W, H);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        SdlRenderDevice& device = target.Device();
        device.SetClip(std::nullopt);
        device.Draw(groundList());
        device.SetClip(f.clip);
        device.Draw(stretchList(f.tint));
        device.SetClip(std::nullopt);
        const Image picture = device.ReadPixels({0, 0, W, H});
        device.Present();
        SdlSurfaceTarget whole(W, H);
        whole.Device().Draw(groundList());
        whole.Device().Draw(stretchList(f.tint));
        const Image drawn = whole.Device().ReadPixels({0, 0, W, H});
        SdlSurfaceTarget bare(W, H);
        bare.Device().Draw(groundList());
        Image expected = bare.Device().ReadPixels({0, 0, W, H});
        const RectInt shown = f.clip.value_or(RectInt{0, 0, W, H});
        for (int y = shown.y; y < shown.y + shown.height; ++y) {
            for (int x = shown.x; x < shown.x + shown.width; ++x) {
                expected.SetPixel(x, y, drawn.GetPixel(x, y));
            }
        }
        EXPECT_EQ(LargestDifference(picture, expected), 0);
    }
}

// A stretch of a texture whose texels are read back (one too large to keep them at hand)
// drawn again, within one frame or in a later one, paints from the texels the texture has
// then: another part of it, the same part after its pixels changed, or another texture of
// that size; and, in a later frame, a texture drawn into again on the device at the version
// it had.
TEST(SoftwareStretchesTest, AStretchDrawnAgainPaintsTheTexelsItsTextureHasThen) {
    SdlSession sdl;
    constexpr int W = 120;
    constexpr int H = 90;
    constexpr int Size = 96;
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 3));
    ground.SetFilterMode(FilterMode::Point);
    const auto draw = [&](SdlRenderDevice& device, Texture& texture, float u0) {
        DrawList list;
        AddQuad(list, &ground, Corners(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H)));
        AddQuad(list, &texture, Corners(4.0f, 3.0f, 110.0f, 84.0f, u0, 0.1f, u0 + 0.3f, 0.4f, {255, 255, 255, 190}));
        device.Draw(list);
        return device.ReadPixels({0, 0, W, H});
    };
    // Draws a pattern into the texture on the device, over clear pixels.
    const auto drawInto = [&](SdlRenderDevice& device, Texture& texture, int seed) {
        Texture pattern(Size, Size);
        pattern.SetPixels32(Pattern(Size, Size, true, seed));
        const std::unique_ptr<RenderDevice> into = device.DrawIntoTexture(texture, false);
        ASSERT_NE(into, nullptr);
        into->Clear({0, 0, 0, 0}, {0, 0, Size, Size});
        DrawList list;
        AddQuad(list, &pattern, Corners(0.0f, 0.0f, static_cast<float>(Size), static_cast<float>(Size)));
        into->Draw(list);
    };
    struct Case {
        std::string name;
        bool other;
        float u0;
        // Pixels given to the texture drawn again, before it is drawn (seed; 0: none).
        int newPixels;
        // Whether its pixels are drawn into it on the device, again at the same version;
        // then only in a later frame.
        bool drawnInto;
    };
    const Case cases[] = {
        {"the same part", false, 0.1f, 0, false},
        {"another part", false, 0.5f, 0, false},
        {"its pixels changed", false, 0.1f, 11, false},
        {"another texture at the same version", true, 0.1f, 0, false},
        {"drawn into again", false, 0.1f, 11, true},
    };
    for (const Case& c : cases) {
        for (const bool later : {false, true}) {
            if (c.drawnInto && !later) {
                continue;
            }
            SCOPED_TRACE(c.name + (later ? ", in a later frame" : ", in one frame"));
            Texture first(Size, Size);
            first.SetPixels32(Pattern(Size, Size, true, 6));
            Texture second(Size, Size);
            second.SetPixels32(Pattern(Size, Size, true, 8));
            Texture& again = c.other ? second : first;
            SdlSurfaceTarget target(W, H);
            if (c.drawnInto) {
                drawInto(target.Device(), first, 6);
            }
            draw(target.Device(), first, 0.1f);
            if (later) {
                target.Device().Present();
            }
            if (c.drawnInto) {
                drawInto(target.Device(), again, c.newPixels);
            } else if (c.newPixels != 0) {
                again.SetPixels32(Pattern(Size, Size, true, c.newPixels));
                again.Apply();
            }
            const Image picture = draw(target.Device(), again, c.u0);
            SdlSurfaceTarget fresh(W, H);
            if (c.drawnInto) {
                drawInto(fresh.Device(), again, c.newPixels);
            }
            EXPECT_EQ(LargestDifference(picture, draw(fresh.Device(), again, c.u0)), 0);
        }
    }
}

}  // namespace
}  // namespace platform::test
