#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/backend/sdl/SoftwareDrawingTestSupport.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

// Triangles that are not quads drawn on SDL's software renderer: as triangles, or from one
// copy of their box.

// See-through triangles that fill most of their box are drawn from one copy of it, made
// from their picture over clear pixels with the colours divided by their alpha again, and
// kept while drawn again alike: every frame paints alike, what SDL's triangles paint but for
// its rounding, and not one pixel the triangles leave alone; where they overlap, one over
// the other; under a clip; untextured; with see-through corners. A mesh too sparse for its
// box is drawn as triangles; one that moves is made afresh.
TEST(SoftwareMeshesTest, SeeThroughTrianglesPaintFromOneCopyAsSdlsTrianglesButForItsRounding) {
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
            DrawGround(device, ground);
            DrawList list;
            both(list, shift, false);
            device.SetClip(c.clip);
            device.Draw(list);
            device.SetClip(std::nullopt);
            Image picture = device.ReadPixels({0, 0, W, H});
            device.Present();
            return std::pair(std::move(picture), device.FillSinceReset().prepared);
        };
        SdlSurfaceTarget plain(W, H);
        DrawGround(plain.Device(), ground);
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
        SdlReference sdlTriangles(groundPicture);
        SDL_Texture* drawn = sdlTriangles.MakeTexture(32, 32, texture.Pixels().Data(), FilterMode::Bilinear);
        ASSERT_NE(drawn, nullptr);
        sdlTriangles.SetClip(c.clip);
        for (const DrawBatch& batch : triangles.Batches()) {
            SDL_RenderGeometry(sdlTriangles.Renderer(), c.textured ? drawn : nullptr,
                               reinterpret_cast<const SDL_Vertex*>(triangles.Vertices().data()),
                               static_cast<int>(triangles.Vertices().size()),
                               triangles.Indices().data() + batch.firstIndex, batch.indexCount);
        }
        const Image expected = sdlTriangles.Picture();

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
TEST(SoftwareMeshesTest, AnItemOfSeeThroughTrianglesPaintsAlikeInAnyListThatHoldsIt) {
    SdlSession sdl;
    constexpr int W = 120;
    constexpr int H = 100;
    Texture ground(W, H);
    ground.SetPixels32(Pattern(W, H, false, 11));
    ground.SetFilterMode(FilterMode::Point);
    Texture texture(32, 32);
    texture.SetPixels32(Pattern(32, 32, true, 12));
    texture.SetFilterMode(FilterMode::Bilinear);
    const auto draw = [&](SdlSurfaceTarget& target, bool withRing, bool ringFirst, std::optional<RectInt> clip) {
        DrawGround(target.Device(), ground);
        DrawList list;
        // A disc filling its box, and before or after it a thin ring that fills little of its
        // own: its triangles and the disc's share one batch.
        const auto ring = [&] { AddRing(list, texture, 85.0f, 65.0f, 30.0f, 32.0f); };
        if (withRing && ringFirst) {
            ring();
        }
        AddRing(list, texture, 30.5f, 28.0f, 0.0f, 16.0f);
        if (withRing && !ringFirst) {
            ring();
        }
        target.Device().SetClip(clip);
        target.Device().Draw(list);
        target.Device().SetClip(std::nullopt);
        return target.Device().ReadPixels({0, 0, W, H});
    };
    const RectInt around{12, 10, 38, 37};
    SdlSurfaceTarget part(W, H);
    const Image alone = draw(part, false, false, around);
    for (const bool ringFirst : {false, true}) {
        SCOPED_TRACE(ringFirst ? "the ring first" : "the disc first");
        SdlSurfaceTarget whole(W, H);
        const Image full = draw(whole, true, ringFirst, std::nullopt);
        for (int y = around.y; y < around.y + around.height; ++y) {
            for (int x = around.x; x < around.x + around.width; ++x) {
                ASSERT_EQ(alone.GetPixel(x, y), full.GetPixel(x, y)) << x << ", " << y;
            }
        }
    }
}

// Triangles that are opaque throughout (their corners and the texels they read) are filled
// without blending and paint what SDL's blended triangles paint, over a busy ground and under
// a clip; see-through ones paint it but for SDL's rounding.
TEST(SoftwareMeshesTest, TrianglesPaintAsSdlsBlendedTrianglesWhetherOpaqueOrNot) {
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
        DrawGround(target.Device(), ground);
        const Image groundPicture = target.Device().ReadPixels({0, 0, W, H});
        DrawList triangles;
        triangles.AddTriangles(c.textured ? &texture : nullptr, triangles.AddVertices(fan), indices);
        target.Device().SetClip(c.clip);
        target.Device().Draw(triangles);
        target.Device().SetClip(std::nullopt);

        SdlReference sdlTriangles(groundPicture);
        SDL_Texture* drawn = sdlTriangles.MakeTexture(32, 32, texture.Pixels().Data(), c.filter);
        ASSERT_NE(drawn, nullptr);
        sdlTriangles.SetClip(c.clip);
        SDL_RenderGeometry(sdlTriangles.Renderer(), c.textured ? drawn : nullptr,
                           reinterpret_cast<const SDL_Vertex*>(fan.data()), static_cast<int>(fan.size()),
                           indices.data(), static_cast<int>(indices.size()));
        const Image expected = sdlTriangles.Picture();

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


// Triangles of a see-through texture in one tint, and the target they are drawn on.
struct Shape {
    int width = 0;
    int height = 0;
    std::vector<RenderVertex> corners;
    std::vector<int> indices;
};

// Four small squares turned by a few degrees, apart, reading a part of the texture.
Shape TurnedSquares(Color32 tint) {
    Shape shape{80, 64, {}, {}};
    const std::array<std::array<float, 2>, 4> centres{{{14.0f, 12.0f}, {60.0f, 15.0f}, {22.0f, 50.0f}, {66.0f, 48.0f}}};
    for (const auto& [x, y] : centres) {
        const int first = static_cast<int>(shape.corners.size());
        const float c0 = 6.3f;
        const float s0 = 1.1f;
        shape.corners.push_back({x - c0 + s0, y - s0 - c0, tint, 0.30f, 0.35f});
        shape.corners.push_back({x + c0 + s0, y + s0 - c0, tint, 0.45f, 0.35f});
        shape.corners.push_back({x + c0 - s0, y + s0 + c0, tint, 0.45f, 0.50f});
        shape.corners.push_back({x - c0 - s0, y - s0 + c0, tint, 0.30f, 0.50f});
        shape.indices.insert(shape.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return shape;
}

// A dialog's frame: the eight triangles between the target's edges and a rectangle inside,
// the texture's edge texels stretched across them. Larger than the scratch its painting goes
// back through, and its sides taller than one run of it.
Shape Frame(Color32 tint) {
    Shape shape{320, 256, {}, {}};
    const float x0 = 20.5f;
    const float y0 = 22.25f;
    const float x1 = 300.0f;
    const float y1 = 233.75f;
    const float w = static_cast<float>(shape.width);
    const float h = static_cast<float>(shape.height);
    const float e = FarTextureEdge;
    shape.corners = {{x0, y0, tint, 0.0f, 0.0f},   {x1, y0, tint, e, 0.0f},   {x1, y1, tint, e, e},
                     {x0, y1, tint, 0.0f, e},      {0.0f, 0.0f, tint, 0.0f, 0.0f}, {w, 0.0f, tint, e, 0.0f},
                     {w, h, tint, e, e},           {0.0f, h, tint, 0.0f, e}};
    shape.indices = {4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
    return shape;
}

// See-through triangles too sparse for a copy of their box (a card's small pieces drawn at an
// angle, embers, a dialog's frame round the screen) paint exactly what SDL's triangles paint
// over a busy ground, from a texture that keeps its texels or from one that keeps none (an
// atlas page: the texels they take read back), under a clip, and alike when drawn again.
TEST(SoftwareMeshesTest, SparseSeeThroughTrianglesPaintExactlyWhatSdlsTrianglesPaint) {
    SdlSession sdl;
    struct Case {
        std::string name;
        Shape (*shape)(Color32);
        // The texture's side: 32 keeps its texels, 128 none.
        int side;
        Color32 tint;
        std::optional<RectInt> clip;
    };
    const Case cases[] = {
        {"texels kept", TurnedSquares, 32, White, {}},
        {"texels of an atlas page", TurnedSquares, 128, White, {}},
        {"texels of an atlas page, tinted see-through, clipped", TurnedSquares, 128, {200, 255, 120, 170},
         RectInt{10, 8, 50, 40}},
        {"a frame, texels kept, tinted", Frame, 32, {243, 243, 243, 255}, {}},
        {"a frame, texels of an atlas page", Frame, 128, White, {}},
        {"a frame, texels of an atlas page, tinted see-through, clipped", Frame, 128, {200, 120, 255, 170},
         RectInt{3, 5, 300, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shape shape = c.shape(c.tint);
        const int W = shape.width;
        const int H = shape.height;
        const std::vector<Color32> texels = Pattern(c.side, c.side, true, 6);

        SdlSurfaceTarget target(W, H);
        Texture ground(W, H);
        ground.SetPixels32(Pattern(W, H, false, 5));
        Texture texture(c.side, c.side);
        texture.SetPixels32(texels);
        DrawGround(target.Device(), ground);
        const Image groundPicture = target.Device().ReadPixels({0, 0, W, H});

        SdlReference sdlTriangles(groundPicture);
        SDL_Texture* drawn = sdlTriangles.MakeTexture(c.side, c.side, texture.Pixels().Data(), FilterMode::Point);
        ASSERT_NE(drawn, nullptr);
        sdlTriangles.SetClip(c.clip);
        SDL_RenderGeometry(sdlTriangles.Renderer(), drawn, reinterpret_cast<const SDL_Vertex*>(shape.corners.data()),
                           static_cast<int>(shape.corners.size()), shape.indices.data(),
                           static_cast<int>(shape.indices.size()));
        const Image expected = sdlTriangles.Picture();

        DrawList triangles;
        triangles.AddTriangles(&texture, triangles.AddVertices(shape.corners), shape.indices);
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame == 0 ? "first drawing" : "drawn again");
            DrawGround(target.Device(), ground);
            target.Device().SetClip(c.clip);
            target.Device().Draw(triangles);
            target.Device().SetClip(std::nullopt);
            EXPECT_EQ(target.Device().ReadPixels({0, 0, W, H}), expected);
            target.Device().Present();
        }
    }
}

}  // namespace
}  // namespace platform::test
