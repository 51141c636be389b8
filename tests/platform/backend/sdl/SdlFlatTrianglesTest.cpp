/*
 * Holds SdlFlatTriangles to SDL's software renderer, which is the reference. For each case two
 * screens are made with the same starting bytes; SDL fills the triangles on one, our painter on
 * the other, and the whole surfaces must match. The cases run over pixel formats, clips,
 * one-colour and shaded corners and, for blending, several spreads of alpha. A last test gives the
 * painter input it declines: it must return false and leave the surface untouched, so that SDL can
 * draw the list instead.
 */
#include "platform/backend/sdl/SdlFlatTriangles.hpp"

#include "platform/backend/sdl/SdlSession.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::test {
namespace {

// Opaque untextured triangles, of one colour or shaded from corner to corner, painted straight
// onto the screen's surface give SDL's own pixels, byte for byte.

constexpr int Width = 96;
constexpr int Height = 64;

// A hash rather than a random source: the same seed gives the same value, so two screens begin
// alike. The products wrap at 32 bits.
std::uint32_t Spread(std::uint32_t seed) {
    seed = seed * 2654435761u + 0x9E3779B9u;
    return (seed ^ (seed >> 15)) * 2246822519u;
}

// A surface of spread bytes (its top byte too) with its software renderer, destroyed first.
struct Screen {
    // Declared ahead of the renderer, whose initialiser needs this surface; swapping the two would
    // also free the surface while its renderer still stands.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
    Screen(std::uint32_t format, std::optional<SDL_Rect> clip)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, format), &SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer) {
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // Each pixel has a seed of its own, 2 * 96 + 5 = 197 for (5, 2), so the background
                // shows which pixels a fill touched and what a blend took from beneath.
                reinterpret_cast<std::uint32_t*>(pixels + y * surface->pitch)[x] =
                    Spread(static_cast<std::uint32_t>(y * Width + x));
            }
        }
        if (clip) {
            SDL_RenderSetClipRect(renderer.get(), &*clip);
        }
    }
    // A copy that can be kept and compared later. It takes in whole rows by pitch, and commands
    // still queued in the renderer are not in it.
    std::vector<std::uint8_t> Bytes() const {
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        return {pixels, pixels + static_cast<std::size_t>(surface->pitch) * surface->h};
    }
};

RenderVertex At(float x, float y, Color32 color) {
    return {x, y, color, 0.0f, 0.0f};
}

const Color32 Yellow{255, 235, 4};
const Color32 Blue{38, 54, 209};
const Color32 Black{0, 0, 0};
const Color32 White{255, 255, 255};
const Color32 Moss{91, 140, 37};

struct Case {
    const char* name;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    // Only labels the trace; the painter learns of shading from the vertices' colours alone.
    bool shaded = false;
};

// The band has to stay first, with its four vertices of one colour, since the refusal test builds
// on Cases()[0]. The far corner at x = 1300 in the last case is still painted, while that test has
// one at -5000 refused.
std::vector<Case> Cases() {
    return {
        {"a slanted band of two triangles, corners between pixels",
         {At(13.7f, 50.3f, Yellow), At(13.7f, 31.5f, Yellow), At(82.2f, 12.6f, Yellow), At(82.2f, 31.4f, Yellow)},
         {0, 1, 2, 2, 3, 0}},
        {"a fan of both windings round a point",
         {At(48.5f, 32.5f, Blue), At(10.0f, 3.0f, Blue), At(90.2f, 9.9f, Blue), At(80.0f, 60.7f, Blue),
          At(4.4f, 55.5f, Blue)},
         {0, 1, 2, 0, 3, 2, 0, 3, 4, 4, 1, 0}},
        {"slivers, and a triangle of no area",
         {At(2.0f, 1.0f, Yellow), At(93.0f, 2.5f, Yellow), At(2.0f, 3.9f, Yellow), At(40.0f, 5.0f, Blue),
          At(41.2f, 62.0f, Blue), At(40.6f, 63.0f, Blue), At(10.0f, 10.0f, Blue), At(20.0f, 20.0f, Blue),
          At(30.0f, 30.0f, Blue)},
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"triangles of other colours over one another, in order",
         {At(0.0f, 0.0f, Yellow), At(70.0f, 5.0f, Yellow), At(20.0f, 60.0f, Yellow), At(10.0f, 40.0f, Blue),
          At(90.0f, 20.0f, Blue), At(60.0f, 63.0f, Blue)},
         {0, 1, 2, 3, 4, 5}},
        {"past the screen's edges",
         {At(-30.5f, -12.0f, Blue), At(130.0f, 20.0f, Blue), At(40.0f, 99.0f, Blue)},
         {0, 1, 2}},
        {"an upright rectangle of two triangles",
         {At(11.0f, 7.0f, Yellow), At(71.0f, 7.0f, Yellow), At(71.0f, 47.0f, Yellow), At(11.0f, 47.0f, Yellow)},
         {0, 1, 2, 0, 2, 3}},
        {"shaded and one-colour triangles over one another, one corner far beyond",
         {At(0.0f, 0.0f, White), At(1300.0f, 5.0f, Moss), At(20.0f, 60.0f, Black), At(10.0f, 40.0f, Blue),
          At(90.0f, 20.0f, Blue), At(60.0f, 63.0f, Blue)},
         {0, 1, 2, 3, 4, 5}},
    };
}

// The case with its corners shaded in turn from five colours: black and white, each
// channel's ends, and colours whose channels weigh out to remainders of all sizes.
Case Shaded(Case c) {
    const Color32 shades[] = {White, Black, Moss, Yellow, Blue};
    // Any three neighbouring vertices get different colours, so each triangle of these cases is
    // truly shaded: the nine sliver vertices run White, Black, Moss, then Yellow, Blue, White,
    // then Black, Moss, Yellow.
    for (std::size_t k = 0; k < c.vertices.size(); ++k) {
        c.vertices[k].color = shades[k % std::size(shades)];
    }
    c.shaded = true;
    return c;
}

// SDL's pixels for the case's triangles filled in the blend mode onto a screen of the format,
// beside ours.
void ExpectSdlsPixels(const Case& c, std::uint32_t format, const std::optional<SDL_Rect>& clip, bool blended) {
    Screen bySdl(format, clip);
    std::vector<SDL_Vertex> corners;
    for (const RenderVertex& v : c.vertices) {
        corners.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0.0f, 0.0f}});
    }
    // Without a texture SDL_RenderGeometry blends by the renderer's draw mode, so it has to be set
    // before the call.
    SDL_SetRenderDrawBlendMode(bySdl.renderer.get(), blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    ASSERT_EQ(SDL_RenderGeometry(bySdl.renderer.get(), nullptr, corners.data(), static_cast<int>(corners.size()),
                                 c.indices.data(), static_cast<int>(c.indices.size())),
              0);
    // SDL may hold commands back in a queue; without the flush the surface could be compared
    // before anything was painted.
    SDL_RenderFlush(bySdl.renderer.get());

    Screen ours(format, clip);
    // The clip is not passed to the painter, which has to find it in the renderer.
    SdlFlatTriangles flat(ours.renderer.get(), ours.surface.get());
    ASSERT_TRUE(blended ? flat.DrawBlended(c.vertices, c.indices) : flat.Draw(c.vertices, c.indices));
    EXPECT_EQ(ours.Bytes(), bySdl.Bytes());
}

// No clip, one wholly inside, and one along the bottom that ends at the screen's edge, 40 + 24 =
// 64.
const std::optional<SDL_Rect> Clips[] = {std::nullopt, SDL_Rect{17, 9, 51, 33}, SDL_Rect{0, 40, 96, 24}};

TEST(SdlFlatTrianglesTest, PaintsWhatSdlFillsUnblendedOnEveryFormatUnderAnyClip) {
    SdlSession sdl;
    std::vector<Case> cases = Cases();
    for (const Case& c : Cases()) {
        cases.push_back(Shaded(c));
    }
    const std::uint32_t formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32};
    for (const std::uint32_t format : formats) {
        for (const std::optional<SDL_Rect>& clip : Clips) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + (clip ? ", clipped, " : ", ") +
                             (c.shaded ? "shaded, " : "") + c.name);
                ExpectSdlsPixels(c, format, clip, false);
            }
        }
    }
}

TEST(SdlFlatTrianglesTest, BlendsWhatSdlFillsShadedAndSeeThroughOnTheScreensFormatsUnderAnyClip) {
    SdlSession sdl;
    // Corners from opaque to clear, and alphas whose weights leave remainders of all sizes.
    const std::uint8_t alphas[] = {255, 0, 128, 37, 200, 1, 254};
    // RGBA32 is left out, as DrawBlended refuses that channel order.
    for (const std::uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        for (const std::optional<SDL_Rect>& clip : Clips) {
            for (std::size_t shift = 0; shift < 3; ++shift) {
                for (const Case& plain : Cases()) {
                    Case c = Shaded(plain);
                    for (std::size_t k = 0; k < c.vertices.size(); ++k) {
                        // The shifts move the alphas along the corners: vertices 0, 1 and 2 get
                        // 255, 0, 128, then 0, 128, 37, then 128, 37, 200.
                        c.vertices[k].color.a = alphas[(k + shift) % std::size(alphas)];
                    }
                    SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + (clip ? ", clipped, " : ", ") +
                                 std::to_string(shift) + ", " + c.name);
                    ExpectSdlsPixels(c, format, clip, true);
                }
            }
        }
    }
}

TEST(SdlFlatTrianglesTest, LeavesToSdlWhatItWouldNotPaintAlike) {
    SdlSession sdl;
    const std::vector<RenderVertex> band = Cases()[0].vertices;
    const std::vector<int> indices = Cases()[0].indices;
    struct Refused {
        const char* name;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        bool ontoTarget = false;
        std::uint32_t format = SDL_PIXELFORMAT_RGB888;
        bool blended = false;
    };
    std::vector<RenderVertex> shaded = band;
    shaded[2].color = Blue;
    std::vector<RenderVertex> cornerSeeThrough = shaded;
    cornerSeeThrough[0].color.a = 254;
    std::vector<RenderVertex> seeThrough = band;
    for (RenderVertex& v : seeThrough) {
        v.color.a = 200;
    }
    std::vector<RenderVertex> oneColourAmongShaded = band;
    // Vertex 1 is only in the first triangle; the second, 2, 3, 0, stays plain yellow, and that
    // one is enough to have the whole list refused.
    oneColourAmongShaded[1].color = Blue;
    oneColourAmongShaded[1].color.a = 90;
    std::vector<RenderVertex> farOff = band;
    farOff[1].x = -5000.0f;
    // Indices must be below 4 here, the band's vertex count, and come in threes; {0, 1, 4} and {0,
    // 1, 2, 3} each break one of these rules.
    const Refused refused[] = {
        {"one corner see-through", cornerSeeThrough, indices},
        {"shaded onto channels of other than eight bits", shaded, indices, false, SDL_PIXELFORMAT_ARGB2101010},
        {"see-through", seeThrough, indices},
        {"a corner far off", farOff, indices},
        {"an index past the vertices", band, {0, 1, 4}},
        {"indices not in threes", band, {0, 1, 2, 3}},
        {"onto a target", band, indices, true},
        {"blended, a triangle of one colour among shaded ones", oneColourAmongShaded, indices, false,
         SDL_PIXELFORMAT_RGB888, true},
        {"blended, see-through of one colour", seeThrough, indices, false, SDL_PIXELFORMAT_RGB888, true},
        {"blended onto channels in another order", cornerSeeThrough, indices, false, SDL_PIXELFORMAT_RGBA32, true},
        {"blended onto a target", cornerSeeThrough, indices, true, SDL_PIXELFORMAT_RGB888, true},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        Screen screen(r.format, std::nullopt);
        SDL_Texture* target =
            SDL_CreateTexture(screen.renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width, Height);
        if (r.ontoTarget) {
            SDL_SetRenderTarget(screen.renderer.get(), target);
        }
        const std::vector<std::uint8_t> before = screen.Bytes();
        SdlFlatTriangles flat(screen.renderer.get(), screen.surface.get());
        EXPECT_FALSE(r.blended ? flat.DrawBlended(r.vertices, r.indices) : flat.Draw(r.vertices, r.indices));
        // The refusal must come before the first pixel: blended triangles partly painted and then
        // drawn again by SDL would be blended twice.
        EXPECT_EQ(screen.Bytes(), before);
        SDL_SetRenderTarget(screen.renderer.get(), nullptr);
        // Destroyed while its renderer is alive, because the renderer takes its textures with it
        // when it goes.
        SDL_DestroyTexture(target);
    }
}

}  // namespace
}  // namespace platform::test
