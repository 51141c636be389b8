#include "platform/backend/sdl/PreparedCopies.hpp"
#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/backend/sdl/SoftwareDrawingTestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

// Copies on SDL's software renderer kept ready from one drawing to the next, and held to be
// painted together with what lies over them.

// A copy drawn again alike is drawn from a copy kept ready at its size (stretched, tinted or
// both) and paints what its first drawing painted, byte for byte: over a busy ground, cut by
// the clip and the screen's edge, at fractional corners, with either filter, and where an
// opaque panel drawn later covers part of it, only the rest is drawn; copies that would not
// gain are drawn as before. New texels are drawn afresh. (A first drawing of a stretch
// larger than the scratch holds - a panel, a screen or more - made for it alone, is stretched
// and tinted a band of rows at a time from the part of the texels read back: the copy kept
// shows it paints the same.)
TEST(SoftwareKeptCopiesTest, ACopyKeptReadyPaintsWhatItsFirstDrawingPainted) {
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
        {"see-through, stretched, the clip leaving a small part, first stretched there alone", true,
         FilterMode::Bilinear, White, {4.0f, 2.0f, 92.0f, 62.0f}, Part, RectInt{30, 20, 16, 12}, 1},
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

// A stretch larger than the scratch holds, shown in each rectangle of a frame drawn in two,
// is kept only from a frame drawn right after one that showed it: a frame drawn alone (the
// first, or one after frames left undrawn for as long as a copy is kept) stretches it in
// bands within each rectangle and keeps nothing of it. One the scratch holds is kept from its
// second showing on, unless the screen's edge cuts it too: then only from the third frame
// running that shows it, the frames before stretching it only within each rectangle, so that
// one a pixel narrower in every other frame is never made whole. Every frame paints what a
// fresh device paints.
TEST(SoftwareKeptCopiesTest, AStretchLargerThanTheScratchIsKeptOnlyOverFramesDrawnOneAfterAnother) {
    SdlSession sdl;
    constexpr int W = 640;
    constexpr int H = 1000;
    struct Case {
        std::string name;
        std::array<float, 4> corners;
        // Frames shown with nothing drawn between the first frame drawn and the next.
        int undrawn;
        // The kept copies drawn in each of three frames drawn.
        std::array<int, 3> kept;
        // A pixel narrower in every other frame: the first two frames alike, the third narrower.
        bool narrowing = false;
    };
    const Case cases[] = {
        {"larger than the scratch, the next frame drawn", {40.0f, 30.0f, 600.0f, 830.0f}, 0, {0, 2, 2}},
        {"larger than the scratch, a frame left undrawn", {40.0f, 30.0f, 600.0f, 830.0f}, 1, {0, 2, 2}},
        {"larger than the scratch, frames left undrawn while a copy is kept", {40.0f, 30.0f, 600.0f, 830.0f},
         static_cast<int>(PreparedCopies::KeepFrames), {0, 0, 2}},
        {"held by the scratch, frames left undrawn while a copy is kept", {40.0f, 400.0f, 240.0f, 600.0f},
         static_cast<int>(PreparedCopies::KeepFrames), {1, 1, 2}},
        {"held by the scratch, off the screen's edge, the next frame drawn", {-40.0f, 400.0f, 160.0f, 600.0f}, 0,
         {0, 0, 2}},
        {"held by the scratch, off the screen's edge, a pixel narrower in every other frame",
         {-40.0f, 400.0f, 160.0f, 600.0f}, 0, {0, 0, 0}, true},
    };
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 7));
    ground.SetFilterMode(FilterMode::Point);
    Texture texture(48, 40);
    texture.SetPixels32(Pattern(48, 40, true, 1));
    texture.SetFilterMode(FilterMode::Bilinear);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame = [&](SdlSurfaceTarget& target, int drawn) {
            SdlRenderDevice& device = target.Device();
            device.ResetFill();
            DrawList list;
            AddQuad(list, &ground, Corners(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H)));
            const auto [x0, y0, x1, y1] = c.corners;
            AddQuad(list, &texture, Corners(x0, y0, x1 - (c.narrowing && drawn == 2 ? 1.0f : 0.0f), y1));
            for (const RectInt& rectangle : {RectInt{0, 0, W, H / 2}, RectInt{0, H / 2, W, H / 2}}) {
                device.SetClip(rectangle);
                device.Draw(list);
            }
            device.SetClip(std::nullopt);
            Image picture = device.ReadPixels({0, 0, W, H});
            device.Present();
            return std::pair(std::move(picture), device.FillSinceReset().prepared);
        };
        SdlSurfaceTarget target(W, H);
        for (int drawn = 0; drawn < 3; ++drawn) {
            SdlSurfaceTarget fresh(W, H);
            const Image painted = frame(fresh, drawn).first;
            const auto [picture, kept] = frame(target, drawn);
            EXPECT_EQ(picture, painted);
            EXPECT_EQ(kept, c.kept[static_cast<std::size_t>(drawn)]) << "frame " << drawn;
            for (int gap = 0; drawn == 0 && gap < c.undrawn; ++gap) {
                target.Device().Present();
            }
        }
    }
}

// A large opaque copy held to be painted in one pass with a veil copied over it still lies
// under what is drawn between them, triangles or copies, as when each is drawn alone.
TEST(SoftwareKeptCopiesTest, WhatIsDrawnBetweenAnOpaqueCopyAndAVeilOverItLiesBetweenThem) {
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

// Spread texels, filtered linearly.
void Patterned(Texture& texture, bool seeThrough, int seed) {
    texture.SetPixels32(Pattern(texture.Width(), texture.Height(), seeThrough, seed));
    texture.SetFilterMode(FilterMode::Bilinear);
}

// The lists drawn as a frame under the clip, shown: its picture and the pixels it filled.
std::pair<Image, double> DrawnFrame(SdlSurfaceTarget& target, const std::vector<DrawList>& lists,
                                    const std::optional<RectInt>& clip) {
    SdlRenderDevice& device = target.Device();
    device.ResetFill();
    device.SetClip(clip);
    for (const DrawList& list : lists) {
        device.Draw(list);
    }
    device.SetClip(std::nullopt);
    Image picture = device.ReadPixels({0, 0, device.Width(), device.Height()});
    device.Present();
    return std::pair(std::move(picture), device.FillSinceReset().pixels);
}

// A gradient stretched over the screen as a ground, and a glow stretched over it.
struct GlowingGround {
    Texture gradient{20, 15};
    Texture glow{12, 9};
    GlowingGround() {
        Patterned(gradient, false, 3);
        Patterned(glow, true, 4);
    }
};

// See-through copies made ready drawn right over an opaque ground in one list (a glow over
// the map's gradient, a fade's slices over a backdrop's fill) paint, once they are kept, what
// they paint drawn apart over it, frame after frame, but as one copy each of them over the
// ground: their pixels are filled once. The ground is a fill that holds them, apart from one
// another, or a copy made ready of their very rectangle; a later opaque cover and the clip
// cut them alike. A veil over another veil, beyond its ground, or over a see-through ground
// is drawn over it as before.
TEST(SoftwareKeptCopiesTest, SeeThroughCopiesRightOverAnOpaqueGroundAreFilledOnceWithIt) {
    SdlSession sdl;
    constexpr int W = 160;
    constexpr int H = 120;
    const GlowingGround ground;
    const Texture& gradient = ground.gradient;
    const Texture& glow = ground.glow;
    // A fade's slices: corners stretched from 8 x 8 texels, an edge from a column of one.
    Texture fade(17, 16);
    Patterned(fade, true, 5);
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
            std::vector<DrawList> lists(apart ? c.quads.size() : 1);
            for (std::size_t i = 0; i < c.quads.size(); ++i) {
                const Quad& q = c.quads[i];
                const auto [x0, y0, x1, y1] = q.corners;
                const auto [u0, v0, u1, v1] = q.uvs;
                AddQuad(lists[apart ? i : 0], q.texture, Corners(x0, y0, x1, y1, u0, v0, u1, v1, q.color));
            }
            return DrawnFrame(target, lists, c.clip);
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

// A see-through overlay of an opaque ground's very rectangle, drawn after a glow over the
// ground and opaque untextured triangles over both (a backdrop over the map's sea and its
// regions), paints, once the copies are kept, what it paints drawn apart over them, frame
// after frame, but blended into the ground's copy and over the triangles as they are
// painted: its pixels are filled no more. A later opaque cover and the clip cut it alike; a
// see-through triangle between, or an overlay of another rectangle, leaves it drawn over
// them as before.
TEST(SoftwareKeptCopiesTest, AnOverlayOverAGlowingGroundAndTrianglesOverItIsFilledOnceWithThem) {
    SdlSession sdl;
    constexpr int W = 160;
    constexpr int H = 120;
    const GlowingGround sea;
    Texture haze(16, 16);
    Patterned(haze, true, 8);
    const Color32 red{198, 0, 33, 255};
    // One region of one colour, one shaded between its corners.
    const std::vector<RenderVertex> regions{{10.0f, 10.0f, red},
                                            {90.5f, 20.0f, red},
                                            {40.0f, 100.0f, red},
                                            {80.0f, 30.0f, {255, 0, 42, 255}},
                                            {150.0f, 60.5f, {40, 200, 90, 255}},
                                            {100.0f, 110.0f, {10, 20, 250, 255}}};
    std::vector<RenderVertex> seeThrough = regions;
    seeThrough[4].color.a = 140;
    const std::array<float, 4> whole{0.0f, 0.0f, W, H};
    struct Case {
        const char* name;
        std::vector<RenderVertex> triangles;
        std::array<float, 4> overlay;
        bool covered;
        std::optional<RectInt> clip;
        // The overlay's pixels filled once all is kept: none where it is taken.
        double filled;
        // A see-through triangle of a texture off the screen drawn after the regions.
        bool hidden = false;
    };
    const Case cases[] = {
        {"an overlay over the glow, the ground and regions", regions, whole, false, {}, 0.0},
        {"the same, partly covered and clipped", regions, whole, true, RectInt{10, 5, 140, 100}, 0.0},
        {"a see-through region between", seeThrough, whole, false, {}, W * H},
        {"an overlay of another rectangle", regions, {0.0f, 0.0f, 120.0f, H}, false, {}, 120.0 * H},
        {"hidden triangles of a texture between", regions, whole, false, {}, 0.0, true},
    };
    const RenderVertex offScreen[] = {{-60.0f, 10.0f, White, 0.0f, 0.0f},
                                      {-10.0f, 20.0f, White, 1.0f, 0.0f},
                                      {-30.0f, 70.0f, White, 0.0f, 1.0f}};
    const int corners[] = {0, 1, 2, 3, 4, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn in one list, or each in a list of its own (never taken together); with the
        // overlay or without it.
        const auto frame = [&](SdlSurfaceTarget& target, bool apart, bool overlaid) {
            std::vector<DrawList> lists(apart ? 5 : 1);
            const auto list = [&](std::size_t k) -> DrawList& { return lists[apart ? k : 0]; };
            AddQuad(list(0), &sea.gradient, Corners(0.0f, 0.0f, W, H));
            AddQuad(list(1), &sea.glow, Corners(0.0f, 0.0f, W, H));
            list(2).AddTriangles(nullptr, list(2).AddVertices(c.triangles), corners);
            if (c.hidden) {
                list(2).AddTriangles(&sea.glow, list(2).AddVertices(offScreen), std::span(corners, 3));
            }
            if (overlaid) {
                const auto [x0, y0, x1, y1] = c.overlay;
                AddQuad(list(3), &haze, Corners(x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f, {255, 255, 255, 102}));
            }
            if (c.covered) {
                AddQuad(list(4), nullptr, Corners(50.0f, 40.0f, 110.0f, 80.0f, 0.0f, 0.0f, 1.0f, 1.0f, {200, 40, 40, 255}));
            }
            return DrawnFrame(target, lists, c.clip);
        };
        SdlSurfaceTarget together(W, H);
        SdlSurfaceTarget apart(W, H);
        SdlSurfaceTarget bare(W, H);
        for (int shown = 0; shown < 5; ++shown) {
            SCOPED_TRACE(shown);
            const auto [picture, pixels] = frame(together, false, true);
            EXPECT_EQ(picture, frame(apart, true, true).first);
            const double without = frame(bare, false, false).second;
            // Kept from their second showing on, the glow is taken with its ground by the
            // third, the overlay with both by the fourth.
            if (shown == 4) {
                EXPECT_EQ(pixels - without, c.filled);
            }
        }
    }
}

}  // namespace
}  // namespace platform::test
