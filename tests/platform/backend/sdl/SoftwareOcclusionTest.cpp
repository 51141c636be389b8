#include "platform/backend/sdl/SdlRenderDevice.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Texture.hpp"
#include "tests/platform/backend/sdl/SoftwareDrawingTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {
namespace {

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
        for (DrawList* list : {&whole, &lists.emplace_back()}) {
            AddQuad(*list, texture, Corners(x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f, c));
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

// What `first` and then `second` draw (each into the list given), drawn as two lists and
// as one on targets `side` pixels square: the pictures are the same; the pixels the one list
// fills fewer.
double FillLeftOutTogether(int side, const std::function<void(DrawList&)>& first,
                           const std::function<void(DrawList&)>& second) {
    std::vector<DrawList> lists(2);
    DrawList whole;
    first(lists[0]);
    second(lists[1]);
    first(whole);
    second(whole);
    SdlSurfaceTarget apart(side, side);
    SdlSurfaceTarget together(side, side);
    for (const DrawList& list : lists) {
        apart.Device().Draw(list);
    }
    together.Device().Draw(whole);
    EXPECT_EQ(together.Device().ReadPixels({0, 0, side, side}), apart.Device().ReadPixels({0, 0, side, side}));
    return apart.Device().FillSinceReset().pixels - together.Device().FillSinceReset().pixels;
}

// What lies wholly under a later opaque quad of the list (four dots and a triangle under
// the panel) is not drawn, and the picture is the same as with everything drawn; the list
// names its large opaque quads (the panel, the map), not the see-through sheet or the veil.
TEST(SoftwareOcclusionTest, WhatALaterOpaqueQuadHidesIsNotDrawnAndThePictureStaysTheSame) {
    SdlSession sdl;
    const OccludedFrame frame;
    SdlSurfaceTarget everything(64, 64);
    SdlSurfaceTarget occluded(64, 64);
    for (const DrawList& list : frame.lists) {
        everything.Device().Draw(list);
    }
    // The panel lies within the map: the map's rectangle names both.
    EXPECT_EQ(occluded.Device().Occluders(frame.whole), (std::vector<RectInt>{{0, 0, 64, 64}}));
    occluded.Device().Draw(frame.whole);
    EXPECT_EQ(occluded.Device().ReadPixels({0, 0, 64, 64}), everything.Device().ReadPixels({0, 0, 64, 64}));
    EXPECT_EQ(everything.Device().FillSinceReset().copies, 14);
    EXPECT_EQ(everything.Device().FillSinceReset().triangles, 2);
    EXPECT_EQ(occluded.Device().FillSinceReset().copies, 10);
    EXPECT_EQ(occluded.Device().FillSinceReset().triangles, 1);
}


// Opaque quads side by side in line (a sliced panel's middle and edge, or rows of one) hide
// together a dot that lies across them, as one rectangle; quads not in line, or apart, hide
// only what lies under one of them. The picture is the one drawing each quad alone gives.
TEST(SoftwareOcclusionTest, OpaqueQuadsInLineHideTogetherWhatLiesAcrossThem) {
    SdlSession sdl;
    struct Case {
        const char* what;
        std::vector<RectInt> quads;
        RectInt dot;
        bool hidden;
        std::vector<RectInt> occluders;
    };
    const std::vector<Case> cases{
        {"a middle and its edge", {{8, 16, 24, 32}, {32, 16, 16, 32}}, {30, 30, 4, 4}, true, {{8, 16, 40, 32}}},
        {"one above the other", {{16, 8, 32, 16}, {16, 24, 32, 16}}, {20, 22, 4, 4}, true, {{16, 8, 32, 32}}},
        {"overlapping in line", {{8, 16, 24, 32}, {24, 16, 24, 32}}, {20, 30, 16, 4}, true, {{8, 16, 40, 32}}},
        {"three in a row, the middle last", {{0, 16, 8, 32}, {56, 16, 8, 32}, {8, 16, 48, 32}}, {4, 30, 56, 4}, true,
         {{0, 16, 64, 32}}},
        {"side by side, not in line", {{8, 16, 24, 32}, {32, 16, 16, 24}}, {30, 20, 4, 4}, false,
         {{32, 16, 16, 24}, {8, 16, 24, 32}}},
        {"in line, apart", {{8, 16, 20, 32}, {32, 16, 16, 32}}, {26, 30, 8, 4}, false,
         {{32, 16, 16, 32}, {8, 16, 20, 32}}},
    };
    // See-through, so that the dot hides nothing itself.
    const Color32 red{255, 0, 0, 200};
    const Color32 panel{20, 40, 200, 255};
    for (const Case& c : cases) {
        // The dot first, under the panel's quads.
        std::vector<DrawList> lists(1);
        const auto quad = [](DrawList& list, RectInt r, Color32 color) {
            AddQuad(list, nullptr,
                    Corners(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
                            static_cast<float>(r.y + r.height), 0.0f, 0.0f, 1.0f, 1.0f, color));
        };
        DrawList whole;
        quad(lists.back(), c.dot, red);
        quad(whole, c.dot, red);
        for (const RectInt& r : c.quads) {
            quad(lists.emplace_back(), r, panel);
            quad(whole, r, panel);
        }
        SdlSurfaceTarget alone(64, 64);
        SdlSurfaceTarget together(64, 64);
        for (const DrawList& list : lists) {
            alone.Device().Draw(list);
        }
        EXPECT_EQ(together.Device().Occluders(whole), c.occluders) << c.what;
        together.Device().Draw(whole);
        EXPECT_EQ(together.Device().ReadPixels({0, 0, 64, 64}), alone.Device().ReadPixels({0, 0, 64, 64})) << c.what;
        EXPECT_EQ(together.Device().FillSinceReset().copies, static_cast<int>(c.quads.size()) + (c.hidden ? 0 : 1))
            << c.what;
    }
}

// A quad whose texels fade on one side (a panel's edge, stretched along it) still paints over
// opaquely what lies under the rest: a dot there is not drawn, one under the faded texels is;
// stretched across too, filtered or not, the opaque part is drawn in by the stretch. So does one
// faded on two opposite sides or all round (a bar with a rim and a shadow, a small badge whose
// middle hides a backdrop's picture and the veil over it), unless too little is left between
// them; one whose rims are deeper down than across is drawn in by each rim's depth. The list
// names the opaque part; the picture is the one drawing each alone gives.
TEST(SoftwareOcclusionTest, AQuadWhoseTexelsFadeAtItsSidesHidesWhatLiesUnderTheRest) {
    SdlSession sdl;
    constexpr int Side = 128;
    // Sides as bits from the left one.
    constexpr int Left = 1;
    constexpr int Top = 2;
    constexpr int Right = 4;
    constexpr int Bottom = 8;
    struct Case {
        const char* what;
        int width;
        int height;
        int faded;
        float right;
        float bottom;
        FilterMode filter;
        // The dots under it, whether each is hidden, and what the list names.
        std::vector<std::pair<RectInt, bool>> dots;
        std::vector<RectInt> occluders;
        // How many texels fade at the top and the bottom side.
        int fadedDown = 4;
    };
    const std::vector<Case> cases{
        {"stretched along it", 24, 8, Left, 24.0f, 110.0f, FilterMode::Point,
         {{{17, 50, 4, 4}, true}, {{1, 50, 2, 4}, false}, {{12, 80, 2, 4}, false}}, {{15, 10, 9, 100}}},
        {"stretched across it too, filtered", 24, 8, Left, 48.0f, 110.0f, FilterMode::Bilinear,
         {{{30, 50, 4, 4}, true}, {{4, 50, 4, 4}, false}, {{18, 70, 4, 4}, false}}, {{28, 10, 20, 100}}},
        {"faded on two opposite sides", 48, 8, Left | Right, 48.0f, 110.0f, FilterMode::Point,
         {{{20, 50, 4, 4}, true}, {{2, 50, 4, 4}, false}, {{42, 50, 4, 4}, false}}, {{15, 10, 18, 100}}},
        {"faded all round", 48, 48, Left | Top | Right | Bottom, 48.0f, 58.0f, FilterMode::Point,
         {{{22, 38, 4, 4}, true}, {{22, 12, 4, 4}, false}}, {{15, 25, 18, 18}}},
        {"a badge faded all round, its middle a 160th of the screen", 40, 40, Left | Top | Right | Bottom, 40.0f,
         50.0f, FilterMode::Point, {{{18, 28, 4, 4}, true}, {{1, 12, 4, 4}, false}}, {{15, 25, 10, 10}}},
        {"too narrow between its faded sides", 24, 8, Left | Right, 24.0f, 110.0f, FilterMode::Point,
         {{{10, 50, 4, 4}, false}}, {}},
        {"faded all round, deeper down than across", 64, 64, Left | Top | Right | Bottom, 64.0f, 74.0f,
         FilterMode::Point, {{{17, 40, 4, 4}, true}, {{4, 40, 4, 4}, false}, {{30, 16, 4, 4}, false}},
         {{15, 33, 34, 18}}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture edge(c.width, c.height);
        std::vector<Color32> texels = Pattern(c.width, c.height, false, 6);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool faded = ((c.faded & Left) != 0 && x < 4) || ((c.faded & Top) != 0 && y < c.fadedDown) ||
                                   ((c.faded & Right) != 0 && x >= c.width - 4) ||
                                   ((c.faded & Bottom) != 0 && y >= c.height - c.fadedDown);
                if (faded) {
                    texels[static_cast<std::size_t>(y * c.width + x)].a = 100;
                }
            }
        }
        edge.SetPixels32(texels);
        edge.SetFilterMode(c.filter);
        std::vector<DrawList> lists;
        DrawList whole;
        for (const auto& [dot, hidden] : c.dots) {
            for (DrawList* list : {&lists.emplace_back(), &whole}) {
                AddQuad(*list, nullptr,
                        Corners(static_cast<float>(dot.x), static_cast<float>(dot.y),
                                static_cast<float>(dot.x + dot.width), static_cast<float>(dot.y + dot.height), 0.0f,
                                0.0f, 1.0f, 1.0f, {255, 0, 0, 255}));
            }
        }
        for (DrawList* list : {&lists.emplace_back(), &whole}) {
            AddQuad(*list, &edge, Corners(0.0f, 10.0f, c.right, c.bottom));
        }
        SdlSurfaceTarget alone(Side, Side);
        SdlSurfaceTarget together(Side, Side);
        for (const DrawList& list : lists) {
            alone.Device().Draw(list);
        }
        EXPECT_EQ(together.Device().Occluders(whole), c.occluders);
        together.Device().Draw(whole);
        EXPECT_EQ(together.Device().ReadPixels({0, 0, Side, Side}), alone.Device().ReadPixels({0, 0, Side, Side}));
        const int hidden = static_cast<int>(
            std::count_if(c.dots.begin(), c.dots.end(), [](const auto& dot) { return dot.second; }));
        EXPECT_EQ(alone.Device().FillSinceReset().copies - together.Device().FillSinceReset().copies, hidden);
    }
}

// A card drawn at an angle (two triangles, not a rectangle SDL copies) paints over its opaque
// middle whatever lies under it: a dot wholly under the middle is not drawn, and a see-through
// fan astride it is painted only around it; round see-through corners draw the middle in from
// them. A see-through card, one turned too far to hold an upright middle, or one whose
// triangles are apart hides nothing. The picture is the one drawing each alone gives.
TEST(SoftwareOcclusionTest, ACardDrawnAtAnAngleHidesWhatLiesUnderItsOpaqueMiddle) {
    SdlSession sdl;
    constexpr int Side = 128;
    struct Case {
        const char* what;
        float degrees;
        bool roundCorners;
        std::uint8_t alpha;
        bool apart;
        bool hidden;
    };
    const Case cases[] = {
        {"turned a little", 6.0f, false, 255, false, true},
        {"with round see-through corners", -8.0f, true, 255, false, true},
        {"see-through", 6.0f, false, 200, false, false},
        {"turned too far", 45.0f, false, 255, false, false},
        {"its triangles apart", 6.0f, false, 255, true, false},
    };
    Texture face(40, 56);
    std::vector<Color32> texels = Pattern(40, 56, false, 4);
    Texture round(40, 56);
    std::vector<Color32> rounded = texels;
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int cx = std::min(x, 39 - x);
            const int cy = std::min(y, 55 - y);
            if (cx + cy < 6) {
                rounded[static_cast<std::size_t>(y * 40 + x)] = Color32{0, 0, 0, 0};
            }
        }
    }
    face.SetPixels32(texels);
    round.SetPixels32(rounded);
    Texture glow(32, 32);
    glow.SetPixels32(Pattern(32, 32, true, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DrawList> lists(3);
        DrawList whole;
        // Under the card: a dot in its middle, then a see-through fan astride its top.
        for (DrawList* list : {&lists[0], &whole}) {
            AddQuad(*list, nullptr, Corners(58.0f, 60.0f, 66.0f, 68.0f, 0.0f, 0.0f, 1.0f, 1.0f, {255, 0, 0, 255}));
        }
        std::vector<RenderVertex> fan;
        std::vector<int> fanIndices;
        for (int i = 0; i <= 6; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / 6.0f;
            fan.push_back({64.0f + 34.0f * std::cos(angle), 30.0f + 30.0f * std::sin(angle), White,
                           0.5f + 0.45f * std::cos(angle), 0.5f + 0.45f * std::sin(angle)});
        }
        fan.push_back({64.0f, 30.0f, White, 0.5f, 0.5f});
        for (int i = 0; i < 6; ++i) {
            fanIndices.insert(fanIndices.end(), {7, i, i + 1});
        }
        for (DrawList* list : {&lists[1], &whole}) {
            list->AddTriangles(&glow, list->AddVertices(fan), fanIndices);
        }
        // The card around (64, 64), 60 x 80.
        const float turn = c.degrees * 3.14159265f / 180.0f;
        const auto corner = [&](float dx, float dy, float u, float v) {
            return RenderVertex{64.0f + dx * std::cos(turn) - dy * std::sin(turn),
                                64.0f + dx * std::sin(turn) + dy * std::cos(turn), {255, 255, 255, c.alpha}, u, v};
        };
        const std::vector<RenderVertex> card{corner(-30, -40, 0, 0), corner(30, -40, FarTextureEdge, 0),
                                             corner(30, 40, FarTextureEdge, FarTextureEdge),
                                             corner(-30, 40, 0, FarTextureEdge), corner(-31, 40, 0, FarTextureEdge)};
        const std::vector<int> cardIndices = c.apart ? std::vector<int>{0, 1, 2, 4, 2, 3} : std::vector<int>{0, 1, 2, 0, 2, 3};
        for (DrawList* list : {&lists[2], &whole}) {
            list->AddTriangles(c.roundCorners ? &round : &face, list->AddVertices(card), cardIndices);
        }
        SdlSurfaceTarget alone(Side, Side);
        SdlSurfaceTarget together(Side, Side);
        for (const DrawList& list : lists) {
            alone.Device().Draw(list);
        }
        together.Device().Draw(whole);
        EXPECT_EQ(together.Device().ReadPixels({0, 0, Side, Side}), alone.Device().ReadPixels({0, 0, Side, Side}));
        EXPECT_EQ(alone.Device().FillSinceReset().copies - together.Device().FillSinceReset().copies, c.hidden ? 1 : 0);
    }
}

// A see-through mesh drawn as one copy of its box (a glow) is copied only outside what is
// drawn over it opaquely later, whether the copy is made for the one frame or kept from the
// frame before: the picture is each piece drawn alone, and the pixels filled are fewer by
// what the later quad covers of the copy's box. A see-through quad, one drawn before the
// glow, or one that would leave pieces around it that save fewer pixels than their copies
// cost, leaves its copy whole.
TEST(SoftwareOcclusionTest, AGlowsCopyIsNotCopiedUnderWhatIsDrawnOverItOpaquely) {
    SdlSession sdl;
    constexpr int Side = 128;
    struct Case {
        const char* what;
        RectInt panel;
        std::uint8_t alpha;
        bool panelFirst;
        int uncopied;
    };
    const Case cases[] = {
        {"across its middle", {20, 44, 90, 30}, 255, false, 80 * 30},
        {"astride its edge", {70, 20, 50, 90}, 255, false, (104 - 70) * (98 - 30)},
        {"too small to be worth the copies around it", {56, 56, 20, 20}, 255, false, 0},
        {"see-through", {20, 44, 90, 30}, 200, false, 0},
        {"drawn before it", {20, 44, 90, 30}, 255, true, 0},
    };
    Texture glow(32, 32);
    glow.SetPixels32(Pattern(32, 32, true, 21));
    // A fan around (64, 64) whose box is 24..104 across and 30..98 down.
    std::vector<RenderVertex> fan;
    std::vector<int> fanIndices;
    for (int i = 0; i <= 8; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 8.0f;
        fan.push_back({64.0f + 40.0f * std::cos(angle), 64.0f + 34.0f * std::sin(angle), {255, 255, 255, 220},
                       0.5f + 0.45f * std::cos(angle), 0.5f + 0.45f * std::sin(angle)});
    }
    fan.push_back({64.0f, 64.0f, White, 0.5f, 0.5f});
    for (int i = 0; i < 8; ++i) {
        fanIndices.insert(fanIndices.end(), {9, i, i + 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DrawList> lists(2);
        DrawList whole;
        const auto addPanel = [&](DrawList& list) {
            const RectInt& r = c.panel;
            AddQuad(list, nullptr,
                    Corners(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
                            static_cast<float>(r.y + r.height), 0.0f, 0.0f, 1.0f, 1.0f, {200, 40, 90, c.alpha}));
        };
        if (c.panelFirst) {
            addPanel(whole);
        }
        whole.AddTriangles(&glow, whole.AddVertices(fan), fanIndices);
        if (!c.panelFirst) {
            addPanel(whole);
        }
        lists[c.panelFirst ? 1 : 0].AddTriangles(&glow, lists[c.panelFirst ? 1 : 0].AddVertices(fan), fanIndices);
        addPanel(lists[c.panelFirst ? 0 : 1]);
        SdlSurfaceTarget alone(Side, Side);
        SdlSurfaceTarget together(Side, Side);
        // The second frame draws the glow from the copy kept since the first.
        for (const char* frame : {"made for the frame", "kept"}) {
            SCOPED_TRACE(frame);
            alone.Device().ResetFill();
            together.Device().ResetFill();
            for (const DrawList& list : lists) {
                alone.Device().Draw(list);
            }
            together.Device().Draw(whole);
            EXPECT_EQ(together.Device().ReadPixels({0, 0, Side, Side}), alone.Device().ReadPixels({0, 0, Side, Side}));
            EXPECT_EQ(alone.Device().FillSinceReset().pixels - together.Device().FillSinceReset().pixels, c.uncopied);
            // The glow's copy alone is made ready.
            EXPECT_EQ(together.Device().FillSinceReset().prepared, std::string(frame) == "kept" ? 1 : 0);
            alone.Device().Present();
            together.Device().Present();
        }
    }
}

// A map's regions, hundreds of small opaque triangles, hide together what lies under them
// (a tinted picture copied in pieces around them): the picture is the one drawing each alone
// gives, and fewer pixels are filled. See-through regions, or regions drawn before the
// picture, hide nothing.
TEST(SoftwareOcclusionTest, OpaqueTrianglesHideTogetherWhatLiesUnderThem) {
    SdlSession sdl;
    constexpr int Side = 128;
    struct Case {
        const char* what;
        std::uint8_t alpha;
        bool regionsFirst;
        bool hidden;
    };
    const Case cases[] = {
        {"opaque regions", 255, false, true},
        {"see-through regions", 200, false, false},
        {"regions drawn before the picture", 255, true, false},
    };
    Texture picture(32, 32);
    picture.SetPixels32(Pattern(32, 32, true, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A grid of 8 x 7 cells of 13 pixels from (6, 9), its inner corners moved a little,
        // two triangles a cell, of a colour each.
        std::vector<RenderVertex> regions;
        std::vector<int> regionIndices;
        for (int j = 0; j <= 7; ++j) {
            for (int i = 0; i <= 8; ++i) {
                const bool inner = i > 0 && j > 0 && i < 8 && j < 7;
                const float dx = inner ? static_cast<float>((i * 7 + j * 3) % 5) * 0.41f - 0.8f : 0.0f;
                const float dy = inner ? static_cast<float>((i * 5 + j * 11) % 7) * 0.33f - 1.0f : 0.0f;
                regions.push_back({6.0f + 13.0f * static_cast<float>(i) + dx, 9.0f + 13.0f * static_cast<float>(j) + dy,
                                   {static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(35 * j), 90, c.alpha},
                                   0.0f, 0.0f});
            }
        }
        for (int j = 0; j < 7; ++j) {
            for (int i = 0; i < 8; ++i) {
                const int k = j * 9 + i;
                regionIndices.insert(regionIndices.end(), {k, k + 1, k + 10, k, k + 10, k + 9});
            }
        }
        const auto addPicture = [&](DrawList& list) {
            AddQuad(list, &picture, Corners(0.0f, 0.0f, 128.0f, 128.0f, 0.0f, 0.0f, 1.0f, 1.0f, {250, 230, 200, 255}));
        };
        const auto addRegions = [&](DrawList& list) {
            list.AddTriangles(nullptr, list.AddVertices(regions), regionIndices);
        };
        const double uncopied = c.regionsFirst ? FillLeftOutTogether(Side, addRegions, addPicture)
                                               : FillLeftOutTogether(Side, addPicture, addRegions);
        if (c.hidden) {
            // Most of the grid's 104 x 91 pixels.
            EXPECT_GT(uncopied, 0.6 * 104 * 91);
        } else {
            EXPECT_EQ(uncopied, 0.0);
        }
    }
}

// Opaque untextured triangles partly under a later opaque quad are filled only where it
// leaves them uncovered, shaded from corner to corner, and the picture is the same as with
// all of them drawn. Not where the quad comes before them (the quad, a fill, is then drawn
// around most of what they cover), nor where it hides too little to pay for another call, nor
// where SDL takes two of them for a rectangle.
TEST(SoftwareOcclusionTest, TrianglesPartlyUnderALaterOpaqueQuadFillOnlyWhatItLeavesUncovered) {
    SdlSession sdl;
    constexpr int Side = 128;
    // A fan of four triangles round (61.3, 57.8) over the square from (6, 9) to (110, 100),
    // or that square as two triangles SDL takes for a rectangle.
    const auto at = [](float x, float y, std::uint8_t r, std::uint8_t g) {
        return RenderVertex{x, y, {r, g, 90, 255}, 0.0f, 0.0f};
    };
    const std::vector<RenderVertex> corners{at(61.3f, 57.8f, 250, 250), at(6.0f, 9.0f, 10, 200),
                                            at(110.0f, 9.0f, 200, 10), at(110.0f, 100.0f, 40, 40),
                                            at(6.0f, 100.0f, 120, 160)};
    const std::vector<int> fanIndices{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    const std::vector<int> rectangleIndices{1, 2, 3, 1, 3, 4};
    // The band's part over the square.
    constexpr double Crossing = 104.0 * 30.0;
    struct Case {
        const char* what;
        const std::vector<int>& indices;
        // The quad's rows, and whether it comes before the triangles.
        float top;
        float bottom;
        bool quadFirst;
        // The pixels left out, at least and at most.
        double least;
        double most;
    };
    const Case cases[] = {
        {"opaque triangles under a band across them", fanIndices, 40.0f, 70.0f, false, Crossing, Crossing},
        {"the band drawn before them", fanIndices, 40.0f, 70.0f, true, 0.9 * Crossing, Crossing},
        {"a band too thin to pay", fanIndices, 40.0f, 41.0f, false, 0.0, 0.0},
        {"two triangles SDL takes for a rectangle", rectangleIndices, 40.0f, 70.0f, false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto addQuad = [&](DrawList& list) {
            AddQuad(list, nullptr, Corners(0.0f, c.top, 128.0f, c.bottom, 0.0f, 0.0f, 1.0f, 1.0f, {20, 60, 200, 255}));
        };
        const auto addTriangles = [&](DrawList& list) {
            list.AddTriangles(nullptr, list.AddVertices(corners), c.indices);
        };
        const double uncopied = c.quadFirst ? FillLeftOutTogether(Side, addQuad, addTriangles)
                                            : FillLeftOutTogether(Side, addTriangles, addQuad);
        EXPECT_GE(uncopied, c.least - 1e-6);
        EXPECT_LE(uncopied, c.most + 1e-6);
    }
}

// A large fill, see-through or not, and a 1:1 copy under a later opaque quad are drawn only
// around it, each piece as the whole paints it there: the picture is the same, the quad's
// pixels are not filled under it. A flipped copy is drawn whole.
TEST(SoftwareOcclusionTest, FillsAndOneToOneCopiesUnderALaterOpaqueQuadAreDrawnAroundIt) {
    SdlSession sdl;
    constexpr int Side = 128;
    Texture picture(Side, Side);
    picture.SetPixels32(Pattern(Side, Side, true, 7));
    picture.SetFilterMode(FilterMode::Point);
    struct Case {
        const char* what;
        const Texture* texture;
        Color32 color;
        bool flipped;
        double uncopied;
    };
    const Case cases[] = {
        {"an opaque fill", nullptr, {30, 140, 60, 255}, false, 64.0 * 64.0},
        {"a see-through fill", nullptr, {30, 140, 60, 120}, false, 64.0 * 64.0},
        {"a 1:1 copy", &picture, White, false, 64.0 * 64.0},
        {"a flipped 1:1 copy", &picture, White, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto addUnder = [&](DrawList& list) {
            AddQuad(list, c.texture, Corners(0.0f, 0.0f, 128.0f, 128.0f, c.flipped ? 1.0f : 0.0f, 0.0f,
                                             c.flipped ? 0.0f : 1.0f, 1.0f, c.color));
        };
        const auto addCover = [&](DrawList& list) {
            AddQuad(list, nullptr, Corners(32.0f, 32.0f, 96.0f, 96.0f, 0.0f, 0.0f, 1.0f, 1.0f, {200, 40, 40, 255}));
        };
        EXPECT_NEAR(FillLeftOutTogether(Side, addUnder, addCover), c.uncopied, 1e-6);
    }
}

// Areas that later drawing paints over (another camera's panel) are left out of what is
// drawn before it; the final picture is the same. An off-screen target drawn meanwhile
// through the same renderer is not hidden by the screen's areas.
TEST(SoftwareOcclusionTest, AreasHiddenByLaterDrawingAreLeftOutOnTheScreenOnly) {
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
}  // namespace platform::test
