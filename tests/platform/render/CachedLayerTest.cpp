#include "platform/render/CachedLayer.hpp"

#include "tests/platform/render/PixelDevice.hpp"
#include "tests/platform/render/layer_frames.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// A map under a see-through veil with a dialog on it, as the market shows it: the map's
// clouds and birds move under the veil. Frame after frame, the picture drawn over the whole
// last frame only within rectangles around what changed is the one drawing everything
// gives, and the rectangles are where the changes are: a moving item under the cover, one
// that comes and one that goes, rectangles near each other joined, one that cuts an item
// the device would not paint alike cut grown to hold it; a new clear colour, a reset and a
// device that cannot tell draw the frame whole. Under the dialog, which paints over the map
// opaquely (as the map's pass is told), a change shows only where it comes out from under it.
TEST(CachedLayerTest, AFrameDrawnAgainOnlyWhereItChangedIsTheWholeDrawingsPicture) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 cloud{240, 240, 240, 200};
    const Color32 bird{40, 30, 20, 255};
    const Color32 veil{0, 0, 0, 100};
    const Color32 panel{200, 180, 90, 255};
    // Green 1: drawn unlike itself where cut.
    const Color32 picture{90, 1, 90, 160};
    struct Frame {
        const char* what;
        std::vector<Box> map;
        Color32 background = {5, 5, 5, 255};
        // The rectangles drawn again (none: the frame is drawn whole).
        std::optional<std::vector<RectInt>> redrawn;
        bool reset = false;
        // What the cover paints over the map opaquely.
        std::vector<RectInt> hidden = {};
    };
    const Box land{0, 0, Width, Height, sea};
    const Box dialog{80, 300, 480, 140, panel};
    const RectInt opaque{80, 300, 480, 140};
    const Box shown{200, 320, 100, 80, picture};
    // Cut by no change of its own, only by the rectangle grown to hold the first.
    const Box beside{290, 390, 60, 30, picture};
    const Color32 dark{5, 5, 5, 255};
    const Color32 grey{9, 9, 9, 255};
    const auto cloudAt = [&](float x) { return Box{x, 40, 60, 40, cloud}; };
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", {land, cloudAt(40)}, dark, std::nullopt},
        {"and the next whole into the frame kept", {land, cloudAt(40)}, dark, std::nullopt},
        {"a frame alike is only copied", {land, cloudAt(40)}, dark, Rects{}},
        {"a cloud moving under the veil is drawn again where it was and is", {land, cloudAt(41.5f)}, dark,
         Rects{{39, 39, 64, 42}}},
        {"a bird that comes", {land, cloudAt(41.5f), {400, 100, 20, 20, bird}}, dark, Rects{{399, 99, 22, 22}}},
        {"and goes", {land, cloudAt(41.5f)}, dark, Rects{{399, 99, 22, 22}}},
        {"two clouds near each other are drawn in one rectangle",
         {land, cloudAt(42.5f), {150, 60, 30, 30, cloud}}, dark, Rects{{40, 39, 141, 52}}},
        {"one under the picture grows its rectangle to hold the picture, and then the picture beside it that "
         "the grown rectangle cuts; the one it left stays apart",
         {land, cloudAt(42.5f), {260, 380, 20, 20, cloud}}, dark, Rects{{149, 59, 32, 32}, {199, 319, 152, 102}}},
        {"a new background colour draws the frame whole", {land, cloudAt(42.5f)}, grey, std::nullopt},
        {"then into the frame kept", {land, cloudAt(42.5f)}, grey, std::nullopt},
        {"after which it moves in rectangles", {land, cloudAt(43.5f)}, grey, Rects{{41, 39, 64, 42}}},
        {"a reset draws it whole", {land, cloudAt(43.5f)}, grey, std::nullopt, true},
        {"and again into the frame kept", {land, cloudAt(44.5f)}, grey, std::nullopt},
        {"after which it moves in rectangles again", {land, cloudAt(45.5f)}, grey, Rects{{43, 39, 64, 42}}},
        {"a cloud that comes under what the dialog paints over opaquely shows nothing new",
         {land, cloudAt(45.5f), {100, 320, 40, 40, cloud}}, grey, Rects{}, false, {opaque}},
        {"nor while it moves under it", {land, cloudAt(45.5f), {104, 322, 40, 40, cloud}}, grey, Rects{}, false,
         {opaque}},
        {"moving out from under it, it is drawn again only where it shows",
         {land, cloudAt(45.5f), {60, 322, 40, 40, cloud}}, grey, Rects{{59, 321, 21, 42}}, false, {opaque}},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        if (frame.reset) {
            ++screen.resets;
        }
        const DrawList map = ListOf(frame.map);
        const DrawList cover = ListOf({{0, 0, Width, Height, veil}, dialog, shown, beside});
        const std::vector<CachedLayer::Pass> passes{
            {1, {0, 0, Width, Height}, frame.background, &map, false, frame.hidden},
            {2, {0, 0, Width, Height}, std::nullopt, &cover, false, {}}};
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
    }
    // A device that cannot tell whether it draws an item alike cut has every frame drawn whole.
    PixelDevice other(Width, Height);
    other.tells = false;
    CachedLayer plain;
    for (float x = 4.0f; x < 10.0f; x += 1.0f) {
        const DrawList map = ListOf({land, cloudAt(x)});
        const DrawList cover = ListOf({{0, 0, Width, Height, veil}, dialog});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &map, false, {}},
                                                     {2, {0, 0, Width, Height}, std::nullopt, &cover, false, {}}};
        plain.Draw(other, false, passes, [](std::size_t) {});
        EXPECT_TRUE(plain.DrewWhole()) << x;
    }
}

// A screen that keeps the frame drawn on it (a window's own surface) is drawn over it only
// where the next frame differs, from the second frame on: nothing is copied onto it whole.
// Once it lost what it kept, the next frame is drawn whole.
TEST(CachedLayerTest, AScreenThatKeepsItsFrameIsDrawnOverItOnlyWhereTheFrameChanged) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 cloud{240, 240, 240, 200};
    const Color32 veil{0, 0, 0, 100};
    struct Frame {
        const char* what;
        float cloud;
        std::optional<std::vector<RectInt>> redrawn;
        bool lost = false;
    };
    using Rects = std::vector<RectInt>;
    const Rects moved{{39, 39, 64, 42}};
    const std::vector<Frame> frames{{"a first frame is drawn whole", 40.0f, std::nullopt},
                                    {"a frame alike draws nothing", 40.0f, Rects{}},
                                    {"a cloud moving under the veil is drawn again where it was and is", 41.5f, moved},
                                    {"a frame lost draws it whole", 40.0f, std::nullopt, true},
                                    {"after which it moves in rectangles again", 41.5f, moved}};
    PixelDevice screen(Width, Height, 0xBADu);
    screen.kept = 0;
    CachedLayer layer;
    for (const Frame& frame : frames) {
        if (frame.lost) {
            ++*screen.kept;
        }
        const DrawList map = ListOf({{0, 0, Width, Height, sea}, {frame.cloud, 40, 60, 40, cloud}});
        const DrawList cover = ListOf({{0, 0, Width, Height, veil}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &map, false, {}},
                                                     {2, {0, 0, Width, Height}, std::nullopt, &cover, false, {}}};
        const std::int64_t copiedBefore = screen.copiedPixels;
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
        if (frame.redrawn) {
            std::int64_t redrawnPixels = 0;
            for (const RectInt& rect : *frame.redrawn) {
                redrawnPixels += static_cast<std::int64_t>(rect.width) * rect.height;
            }
            EXPECT_LE(screen.copiedPixels - copiedBefore, redrawnPixels) << frame.what;
        }
    }
}

// One pass: a missile that comes, moves and goes among the items under a see-through glow
// over the whole screen, and two clouds that swap their drawing order. Items are compared
// with the last frame's of the same producer, so the glow and the rest stay as they were:
// only where the missile or the cloud drawn out of its order is and was is drawn again.
TEST(CachedLayerTest, AnItemThatComesOrGoesBeforeAGlowChangesOnlyWhereItIsOrWas) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 cloud{240, 240, 240, 200};
    const Color32 dusk{200, 90, 220, 150};
    const Color32 missile{250, 10, 10, 160};
    const Color32 glow{255, 200, 100, 40};
    struct Frame {
        const char* what;
        std::vector<Box> items;
        std::vector<std::uint64_t> producers;
        // The rectangles drawn again (none: the frame is drawn whole).
        std::optional<std::vector<RectInt>> redrawn;
    };
    const Box land{0, 0, Width, Height, sea};
    const Box over{0, 0, Width, Height, glow};
    const Box first{100, 300, 60, 40, cloud};
    const Box second{130, 310, 60, 40, dusk};
    const auto missileAt = [&](float x) { return Box{x, 100, 20, 10, missile}; };
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", {land, first, second, over}, {1, 2, 3, 4}, std::nullopt},
        {"and the next whole into the frame kept", {land, first, second, over}, {1, 2, 3, 4}, std::nullopt},
        {"a missile that comes before the glow", {land, missileAt(400), first, second, over}, {1, 9, 2, 3, 4},
         Rects{{399, 99, 22, 12}}},
        {"as it moves", {land, missileAt(420), first, second, over}, {1, 9, 2, 3, 4}, Rects{{399, 99, 42, 12}}},
        {"and as it goes", {land, first, second, over}, {1, 2, 3, 4}, Rects{{419, 99, 22, 12}}},
        {"a frame alike is only copied", {land, first, second, over}, {1, 2, 3, 4}, Rects{}},
        {"two clouds that swap their order", {land, second, first, over}, {1, 3, 2, 4}, Rects{{129, 309, 62, 42}}},
        {"and back", {land, first, second, over}, {1, 2, 3, 4}, Rects{{99, 299, 62, 42}}},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList list = ListOf(frame.items, frame.producers);
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
    }
}

// A dashed line across the screen, its dashes far apart in one item, over a cloud that moves
// under a see-through veil between them, on a screen that keeps its frame: each frame is
// drawn again only around the cloud, and the line, whose box holds that rectangle but none
// of whose dashes meets it, is not drawn there.
TEST(CachedLayerTest, AnItemWhoseTrianglesLieApartIsDrawnOnlyInTheRectanglesTheyMeet) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 cloud{240, 240, 240, 200};
    const Color32 veil{0, 0, 0, 100};
    const Color32 dash{250, 10, 10, 160};
    struct Frame {
        const char* what;
        float cloud;
        std::optional<std::vector<RectInt>> redrawn;
        // The items drawn on the screen: over the kept land, the cloud and the veil.
        std::int64_t items;
    };
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", 200, std::nullopt, 4},
        {"a frame alike draws nothing", 200, Rects{}, 0},
        {"the cloud moving between the dashes", 202, Rects{{199, 299, 64, 42}}, 2},
        {"and on", 204, Rects{{201, 299, 64, 42}}, 2},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    screen.kept = 0;
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList map = ListOf({{0, 0, Width, Height, sea}, {frame.cloud, 300, 60, 40, cloud}});
        DrawList cover = ListOf({{0, 0, Width, Height, veil}});
        AddItem(cover, {{20, 100, 30, 6, dash}, {300, 200, 30, 6, dash}, {560, 420, 30, 6, dash}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &map, false, {}},
                                                     {2, {0, 0, Width, Height}, std::nullopt, &cover, false, {}}};
        const std::int64_t itemsBefore = screen.itemsDrawn;
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
        EXPECT_EQ(screen.itemsDrawn - itemsBefore, frame.items) << frame.what;
    }
}

// A picture drawn unlike itself where cut, under a cloud that moves, grows the cloud's
// rectangle to hold it; one beside it drawn before it, which no rectangle cut until then,
// is asked again of the grown rectangle, which cuts it, and is held too; the other cloud's
// rectangle stays apart.
TEST(CachedLayerTest, ARectangleGrownForOneItemIsAskedOfByTheItemsBeforeIt) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 cloud{240, 240, 240, 200};
    const Color32 veil{0, 0, 0, 100};
    // Green 1: drawn unlike itself where cut.
    const Color32 picture{90, 1, 90, 160};
    using Rects = std::vector<RectInt>;
    struct Frame {
        const char* what;
        float shift;
        std::optional<Rects> redrawn;
    };
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", 0, std::nullopt},
        {"a frame alike draws nothing", 0, Rects{}},
        {"both clouds moved", 2, Rects{{39, 39, 64, 42}, {199, 319, 152, 102}}},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    screen.kept = 0;
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList map = ListOf({{0, 0, Width, Height, sea},
                                     {40 + frame.shift, 40, 60, 40, cloud},
                                     {260 + frame.shift, 380, 20, 20, cloud}});
        const DrawList cover =
            ListOf({{0, 0, Width, Height, veil}, {290, 390, 60, 30, picture}, {200, 320, 100, 80, picture}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &map, false, {}},
                                                     {2, {0, 0, Width, Height}, std::nullopt, &cover, false, {}}};
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
    }
}

// A dashed line whose dashes lie far apart in one item, moving over a still sea frame after
// frame, or still for a frame between moves: each frame is drawn again only around each of
// its dashes where they lay and where they lie, however the last frame found where they lay.
TEST(CachedLayerTest, AnItemWhoseTrianglesLieApartIsDrawnAgainAroundThemWhereTheyLayAndLie) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 dash{250, 10, 10, 160};
    struct Frame {
        const char* what;
        float shift;
        std::optional<std::vector<RectInt>> redrawn;
    };
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", 0, std::nullopt},
        {"a frame alike draws nothing", 0, Rects{}},
        {"the line moved after a still frame", 2, Rects{{19, 99, 34, 8}, {299, 199, 34, 8}, {559, 419, 34, 8}}},
        {"and on after a frame that moved", 5, Rects{{21, 99, 35, 8}, {301, 199, 35, 8}, {561, 419, 35, 8}}},
        {"and back", 0, Rects{{19, 99, 37, 8}, {299, 199, 37, 8}, {559, 419, 37, 8}}},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    screen.kept = 0;
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList map = ListOf({{0, 0, Width, Height, sea}});
        DrawList line;
        AddItem(line, {{20 + frame.shift, 100, 30, 6, dash},
                       {300 + frame.shift, 200, 30, 6, dash},
                       {560 + frame.shift, 420, 30, 6, dash}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &map, false, {}},
                                                     {2, {0, 0, Width, Height}, std::nullopt, &line, false, {}}};
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
    }
}

// A pass that clears, on a screen that keeps its frame: what lies under a cloud moving over
// the map, which changed lately and so is not kept, is drawn again within the rectangles
// around the cloud. Where an item of the pass drawn there paints all of a rectangle opaquely,
// the clear under it would not show and is left out; where none does, it is cleared. Either
// way the picture is the whole drawing's.
TEST(CachedLayerTest, AClearNoItemLetsShowIsLeftOut) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 dusk{120, 20, 200, 255};
    const Color32 mist{10, 20, 200, 120};
    const Color32 cloud{240, 240, 240, 200};
    struct Case {
        const char* what;
        // What lies under the cloud, in its colours of the last frames (it changed twice).
        std::vector<Box> under;
        std::vector<Box> before;
        float cloud;
        bool cleared;
    };
    const Box land{0, 0, Width, Height, sea};
    const Box left{0, 0, Width / 2, Height, sea};
    const Box haze{100, 100, 200, 200, mist};
    const std::vector<Case> cases{
        {"an opaque map over the whole screen", {land}, {{0, 0, Width, Height, dusk}}, 40, false},
        {"an opaque map over the half the cloud moves in", {left}, {{0, 0, Width / 2, Height, dusk}}, 40, false},
        {"the cloud moving past its edge", {left}, {{0, 0, Width / 2, Height, dusk}}, 290, true},
        {"a see-through map", {{0, 0, Width, Height, mist}}, {{0, 0, Width, Height, {10, 20, 90, 120}}}, 40, true},
        {"the opaque map after a see-through item", {haze, land}, {haze, {0, 0, Width, Height, dusk}}, 150, false},
    };
    for (const Case& c : cases) {
        PixelDevice screen(Width, Height, 0xBADu);
        screen.kept = 0;
        CachedLayer layer;
        const Color32 background{5, 5, 5, 255};
        for (int frame = 0; frame < 6; ++frame) {
            std::vector<Box> items = frame == 1 ? c.before : c.under;
            const float x = c.cloud + static_cast<float>(std::max(0, frame - 2)) * 1.5f;
            items.push_back({x, 40, 60, 40, cloud});
            const DrawList map = ListOf(items);
            const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, background, &map, false, {}}};
            const std::int64_t clearedBefore = screen.clearedPixels;
            const bool moving = frame > 2;
            layer.Draw(screen, false, passes, [](std::size_t) {});
            PixelDevice whole(Width, Height, 0xFEEDu);
            CachedLayer::DrawInFull(whole, false, passes, [](std::size_t) {});
            EXPECT_EQ(screen.pixels, whole.pixels) << c.what << " " << frame;
            if (moving) {
                EXPECT_FALSE(layer.DrewWhole()) << c.what << " " << frame;
                EXPECT_EQ(screen.clearedPixels > clearedBefore, c.cleared) << c.what << " " << frame;
            }
        }
    }
}

// One pass: a bird moving under an opaque panel of the same pass, which later moves away and
// turns see-through. While the bird lies wholly under the panel in this frame and the last
// it counts as alike: nothing is drawn again and the kept layer holds; where it comes out
// from under the panel, or the panel uncovers it, the picture is still the whole drawing's.
TEST(CachedLayerTest, AnItemUnderAnOpaqueItemOfItsOwnPassShowsNoChange) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 bird{40, 30, 20, 160};
    const Color32 panel{200, 180, 90, 255};
    const Color32 faded{200, 180, 90, 120};
    const Color32 flag{250, 10, 10, 130};
    struct Frame {
        const char* what;
        Box bird;
        Box panel;
        // The rectangles drawn again (none: the frame is drawn whole).
        std::optional<std::vector<RectInt>> redrawn;
    };
    const Box land{0, 0, Width, Height, sea};
    const Box over{100, 100, 200, 150, panel};
    const auto birdAt = [&](float x, float y) { return Box{x, y, 20, 20, bird}; };
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", birdAt(20, 20), over, std::nullopt},
        {"and the next whole into the frame kept", birdAt(20, 20), over, std::nullopt},
        {"a bird that flies under the panel is drawn again where it was and is", birdAt(150, 150), over,
         Rects{{149, 149, 22, 22}, {19, 19, 22, 22}}},
        {"while it moves under the panel nothing is drawn again", birdAt(160, 155), over, Rects{}},
        {"nor as it goes on", birdAt(170, 160), over, Rects{}},
        {"coming out from under it, it is drawn again where it was and is", birdAt(290, 160), over,
         Rects{{169, 159, 142, 22}}},
        {"back under it, too", birdAt(200, 160), over, Rects{{199, 159, 112, 22}}},
        {"under it again, nothing", birdAt(210, 170), over, Rects{}},
        {"the panel moving away uncovers it", birdAt(210, 170), Box{300, 260, 200, 150, panel},
         Rects{{299, 259, 202, 152}, {99, 99, 202, 152}}},
        {"the panel back over it", birdAt(210, 170), over, Rects{{99, 99, 202, 152}, {299, 259, 202, 152}}},
        {"it moves under it", birdAt(205, 165), over, Rects{}},
        {"the panel turning see-through shows it", birdAt(205, 165), Box{100, 100, 200, 150, faded},
         Rects{{99, 99, 202, 152}}},
        {"and it moves under the see-through panel", birdAt(180, 160), Box{100, 100, 200, 150, faded},
         Rects{{179, 159, 47, 27}}},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList list = ListOf({land, frame.bird, frame.panel, {400, 40, 30, 30, flag}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
    }
}

// A picture the device paints otherwise where a rectangle cuts it needs the rectangle grown
// to hold it, but not where what it paints so lies under an opaque panel drawn after it:
// the panel paints over it within the rectangle too. Once the panel is gone, the rectangle
// grows again.
TEST(CachedLayerTest, WhatACutItemPaintsUnderAnOpaqueItemAfterItNeedsNoGrowth) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 cloud{240, 240, 240, 200};
    const Color32 panel{200, 180, 90, 255};
    // Green 1: drawn unlike itself where cut.
    const Color32 picture{90, 1, 90, 160};
    struct Frame {
        const char* what;
        float cloud;
        Box panel;
        // The rectangles drawn again (none: the frame is drawn whole).
        std::optional<std::vector<RectInt>> redrawn;
    };
    const Box land{0, 0, Width, Height, sea};
    const Box over{180, 180, 140, 120, panel};
    const Box away{400, 300, 100, 100, panel};
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", 150, over, std::nullopt},
        {"and the next whole into the frame kept", 150, over, std::nullopt},
        {"a cloud moving under the picture cuts it under the panel: no growth", 151, over,
         Rects{{149, 229, 83, 32}}},
        {"the panel moving away", 152, away, Rects{{399, 299, 102, 102}, {150, 179, 171, 122}}},
        {"with the picture uncovered the rectangle grows to hold it", 153, away, Rects{{151, 199, 150, 82}}},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        // The moving cloud under the picture keeps it and the panel out of the kept layer.
        const DrawList list =
            ListOf({land, {frame.cloud, 230, 80, 30, cloud}, {200, 200, 100, 80, picture}, frame.panel});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
    }
}

// The kept layer is copied only where nothing drawn over its copy paints opaquely: not under
// an opaque panel drawn live (after an item that moves under it), in a frame drawn whole as
// in a rectangle drawn again; but under an opaque board it holds itself.
TEST(CachedLayerTest, TheKeptLayerIsNotCopiedUnderWhatIsDrawnOverItOpaquely) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 cloud{240, 240, 240, 200};
    const Color32 panel{200, 180, 90, 255};
    const Color32 board{120, 60, 30, 255};
    struct Frame {
        const char* what;
        float cloud;
        // The rectangles drawn again (none: the frame is drawn whole), and the pixels copied
        // from the kept layer and from the frame kept whole.
        std::optional<std::vector<RectInt>> redrawn;
        std::int64_t copied;
    };
    constexpr std::int64_t Screen = static_cast<std::int64_t>(Width) * Height;
    // The panel, 200 x 100, over the cloud's rows.
    constexpr std::int64_t Panel = 200 * 100;
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole, the kept layer made", 150, std::nullopt, 0},
        {"the next is drawn whole into the frame kept over the kept layer's copy but under the panel", 151,
         std::nullopt, (Screen - Panel) + Screen},
        {"a rectangle drawn again copies the kept layer only beside the panel", 152, Rects{{150, 99, 63, 42}},
         (63 * 42 - 33 * 42) + Screen},
        {"a frame alike is only copied", 152, Rects{}, Screen},
        {"and so on as the cloud moves on", 153, Rects{{151, 99, 63, 42}}, (63 * 42 - 34 * 42) + Screen},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        // The board lies under the cloud's place and is kept with the land; the panel over the
        // cloud stays out of the kept layer while the cloud moves.
        const DrawList list = ListOf({{0, 0, Width, Height, sea},
                                      {100, 60, 150, 100, board},
                                      {frame.cloud, 100, 60, 40, cloud},
                                      {180, 90, 200, 100, panel}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        screen.copiedPixels = 0;
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
        EXPECT_EQ(screen.copiedPixels, frame.copied) << frame.what;
    }
}


// Many changes spread over the screen (a flock of birds, each moving) are drawn again in the
// many rectangles of the tiles they mark, more than changes merged as they come are joined
// to, each rectangle drawn apart over the last frame: the picture is the whole drawing's, the
// rectangles overlap none another and hold a fraction of the screen, and one of them holds
// whole the picture a cut would paint otherwise.
TEST(CachedLayerTest, ManyChangesSpreadOverTheScreenAreDrawnAgainInManyRectanglesAlikeTheWholeDrawing) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 bird{40, 30, 20, 255};
    const Color32 veil{0, 0, 0, 100};
    // Green 1: drawn unlike itself where cut.
    const Color32 picture{90, 1, 90, 160};
    const Box land{0, 0, Width, Height, sea};
    const auto flockAt = [&](float shift) {
        std::vector<Box> items{land};
        // Three to a row, too far apart for a row's gaps to be bridged, a row to each row of
        // tiles, every other row a little aside, so that no two are carried down the rows as
        // one; where each was and is, more than are merged as they come.
        for (int i = 0; i < 90; ++i) {
            const int row = i / 3;
            items.push_back({static_cast<float>(4 + (i % 3) * 300 + (row % 2) * 24) + shift,
                             static_cast<float>(4 + row * 16), 6, 5, bird});
        }
        return items;
    };
    const RectInt held{300, 196, 50, 40};
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (int frame = 0; frame < 5; ++frame) {
        const DrawList map = ListOf(flockAt(static_cast<float>(std::max(0, frame - 1)) * 1.5f));
        const DrawList cover = ListOf(
            {{0, 0, Width, Height, veil},
             {static_cast<float>(held.x), static_cast<float>(held.y), static_cast<float>(held.width),
              static_cast<float>(held.height), picture}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &map, false, {}},
                                                     {2, {0, 0, Width, Height}, std::nullopt, &cover, false, {}}};
        DrawAndCheckPicture(layer, screen, passes, "the flock");
        if (frame < 2) {
            continue;
        }
        ASSERT_FALSE(layer.DrewWhole()) << frame;
        const std::vector<RectInt>& rects = layer.Redrawn();
        EXPECT_GT(rects.size(), 16u) << frame;
        std::int64_t pixels = 0;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            pixels += static_cast<std::int64_t>(rects[i].width) * rects[i].height;
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_TRUE(Intersection(rects[i], rects[j]).Empty()) << frame << ": " << i << " " << j;
            }
        }
        EXPECT_LT(pixels * 4, static_cast<std::int64_t>(Width) * Height) << frame;
        const RectInt grown{held.x - 1, held.y - 1, held.width + 2, held.height + 2};
        EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](RectInt rect) { return Holds(rect, grown); }))
            << frame;
    }
}

}  // namespace
}  // namespace platform::test
