#include "platform/render/CachedLayer.hpp"

#include "tests/platform/render/PixelDevice.hpp"
#include "tests/platform/render/layer_frames.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// The kept layer holds a bird still while a panel over it moves; then the bird moves on
// under the panel while the panel, moving too, uncovers where the bird was held. The bird is
// alike with the last frame only by lying unseen in both, so what the target holds of it is
// no longer alike: the picture is still the whole drawing's.
TEST(CachedLayerTest, AnItemAlikeOnlyUnseenIsComparedAgainWithWhatTheTargetHolds) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 bird{40, 30, 20, 160};
    const Color32 panel{200, 180, 90, 255};
    const Box land{0, 0, Width, Height, sea};
    struct Frame {
        const char* what;
        Box bird;
        Box panel;
    };
    const auto birdAt = [&](float x, float y) { return Box{x, y, 20, 20, bird}; };
    const auto panelAt = [&](float x, float y) { return Box{x, y, 200, 150, panel}; };
    const Frame frames[] = {
        {"a first frame", birdAt(150, 150), panelAt(100, 100)},
        {"the same", birdAt(150, 150), panelAt(100, 100)},
        {"the same again", birdAt(150, 150), panelAt(100, 100)},
        {"the panel moves", birdAt(150, 150), panelAt(101, 100)},
        {"and moves on", birdAt(150, 150), panelAt(102, 100)},
        {"the bird moves under it as it uncovers where the bird was", birdAt(160, 155), panelAt(155, 150)},
        {"and the bird stays", birdAt(160, 155), panelAt(155, 150)},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList list = ListOf({land, frame.bird, frame.panel});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        DrawAndCheckPicture(layer, screen, passes, frame.what);
    }
}

// One pass over a land that covers the screen, its items kept off-screen: a bird off the
// screen, moving or not, shows nothing, and the kept layer holds it as it is; but it is not
// worth keeping alone.
TEST(CachedLayerTest, WhatChangesOffTheScreenShowsNothingAndKeepsTheLayer) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 bird{40, 30, 20, 160};
    const Color32 cloud{240, 240, 240, 200};
    struct Frame {
        const char* what;
        float landX;
        Box bird;
        // The items taken from the kept layer; the rectangles drawn again (none: the frame is
        // drawn whole); whether the kept layer was drawn afresh.
        int kept;
        std::optional<std::vector<RectInt>> redrawn;
        bool afresh;
    };
    const Color32 land{30, 120, 40, 255};
    const auto birdAt = [&](float x, float y) { return Box{x, y, 20, 20, bird}; };
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", 0, birdAt(-100, 50), 0, std::nullopt, false},
        {"and the next kept whole", 0, birdAt(-100, 50), 3, std::nullopt, true},
        {"a bird moving off the screen shows nothing", 0, birdAt(-90, 50), 3, Rects{}, false},
        {"nor as it goes on, above the screen", 0, birdAt(100, -60), 3, Rects{}, false},
        {"the land moving is lifted, the cloud over it ends the kept part, the bird is not kept alone", 1,
         birdAt(100, -60), 0, std::nullopt, false},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList list = ListOf({{frame.landX, 0, Width, Height, land}, frame.bird, {400, 200, 60, 40, cloud}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        screen.offscreenPaints = 0;
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
        EXPECT_EQ(layer.KeptItems(), std::vector<int>{frame.kept}) << frame.what;
        // Drawn afresh, the kept layer paints the land over the whole screen.
        EXPECT_EQ(screen.offscreenPaints >= Width * Height, frame.afresh) << frame.what;
    }
}

// The kept layer holds a bird that lies off the screen, and so none of its pixels: as the
// bird flies into view it is lifted and drawn over the layer's copy, and the layer stays;
// where something kept above it, the cloud, may paint where the bird does, that is lifted
// with it, and the layer still stays.
TEST(CachedLayerTest, WhatTheLayerHoldsNothingOfComesIntoViewLifted) {
    const Color32 sea{10, 20, 200, 255};
    const Color32 land{30, 120, 40, 255};
    const Color32 bird{40, 30, 20, 160};
    const Color32 cloud{240, 240, 240, 200};
    struct Frame {
        const char* what;
        Box bird;
        int kept;
        int lifted;
        std::optional<std::vector<RectInt>> redrawn;
        bool afresh;
    };
    const auto birdAt = [&](float x, float y) { return Box{x, y, 20, 20, bird}; };
    using Rects = std::vector<RectInt>;
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", birdAt(-100, 50), 0, 0, std::nullopt, false},
        {"and the next kept whole, the bird off the screen with it", birdAt(-100, 50), 3, 0, std::nullopt, true},
        {"the bird flies into view, lifted", birdAt(50, 50), 2, 1, Rects{{49, 49, 22, 22}}, false},
        {"and on", birdAt(60, 50), 2, 1, Rects{{49, 49, 32, 22}}, false},
        {"and on under the cloud, lifted with it", birdAt(390, 190), 1, 2, Rects{{389, 189, 22, 22}, {59, 49, 22, 22}},
         false},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList list = ListOf({{0, 0, Width, Height, land}, frame.bird, {400, 200, 60, 40, cloud}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        screen.offscreenPaints = 0;
        DrawAndCheck(layer, screen, passes, frame.redrawn, frame.what);
        EXPECT_EQ(layer.KeptItems(), std::vector<int>{frame.kept}) << frame.what;
        EXPECT_EQ(layer.LiftedItems(), std::vector<int>{frame.lifted}) << frame.what;
        EXPECT_EQ(screen.offscreenPaints >= Width * Height, frame.afresh) << frame.what;
    }
}

// A land under a panel that drifts by a pixel in most frames and holds still in some: the
// kept layer, lost in each frame the land moves, is not drawn afresh in a frame it holds
// still after moving in several of the recent ones, but is after a single move.
TEST(CachedLayerTest, AnItemThatMovedInSeveralRecentFramesIsNotKeptWhileItHoldsStillForAFrame) {
    // Where the land stands, and the items taken from the kept layer.
    struct Frame {
        const char* what;
        float landX;
        int kept;
    };
    const Frame frames[] = {
        {"a first frame is drawn whole", 0, 0},
        {"the next is kept whole", 0, 2},
        {"the land moves: the panel over it ends the kept part at once", 1, 0},
        {"holding still after one move, it is kept again", 1, 2},
        {"it moves", 2, 0},
        {"and moves on", 3, 0},
        {"holding still for a frame now, it stays lifted and nothing is kept", 3, 0},
        {"it moves again", 4, 0},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList list =
            ListOf({{frame.landX, 0, Width, Height, {30, 120, 40, 255}}, {100, 100, 200, 150, {200, 180, 90, 255}}});
        // Each frame moves the land, or follows one that did: none is drawn in part.
        DrawAndCheck(layer, screen, {{1, {0, 0, Width, Height}, Color32{10, 20, 200, 255}, &list, false, {}}},
                     std::nullopt, frame.what);
        EXPECT_EQ(layer.KeptItems(), std::vector<int>{frame.kept}) << frame.what;
    }
}

// A map pass whose missiles come and go, and a see-through veil over the whole screen in a
// pass above it, kept with the map: a missile that comes or goes off the screen shows
// nothing, and the layer stays; one that comes in view is lifted, and the veil over it ends
// the kept part.
TEST(CachedLayerTest, ItemsThatComeOrGoOffTheScreenLeaveTheLayerKept) {
    // The land's producer, the missiles', the hill's over them.
    constexpr std::uint64_t Land = 1;
    constexpr std::uint64_t Missiles = 2;
    constexpr std::uint64_t Hill = 3;
    const Color32 sea{10, 20, 200, 255};
    const Color32 land{30, 120, 40, 255};
    const Color32 missile{240, 40, 20, 255};
    struct Frame {
        const char* what;
        std::vector<Box> missiles;
        // The items taken from the kept layer in each pass; whether a screen's worth was
        // painted into it (drawn afresh, or grown by the veil).
        std::vector<int> kept;
        bool afresh;
    };
    const Box away{-200, 50, 20, 10, missile};
    const Box farAway{100, -300, 20, 10, missile};
    const Box inView{300, 300, 20, 10, missile};
    const Box movedInView{310, 300, 20, 10, missile};
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", {away}, {0, 0}, false},
        {"and the next kept whole", {away}, {3, 2}, true},
        {"a missile comes off the screen", {away, farAway}, {4, 2}, false},
        {"the first goes", {farAway}, {3, 2}, false},
        {"the last goes", {}, {2, 2}, false},
        {"one comes in view: lifted, the veil over it ends the kept part", {inView}, {2, 0}, true},
        {"it moves", {movedInView}, {2, 0}, false},
        {"it goes in view, and the veil is kept again", {}, {2, 2}, true},
        {"one comes off the screen again", {away}, {3, 2}, false},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        DrawList map;
        AddItem(map, {{0, 0, Width, Height, land}}, Land);
        for (const Box& m : frame.missiles) {
            AddItem(map, {m}, Missiles);
        }
        AddItem(map, {{50, 400, 100, 50, land}}, Hill);
        const DrawList over = ListOf(
            {{0, 0, Width, Height, {200, 0, 0, 90}}, {100, 100, 200, 150, {200, 180, 90, 255}}}, {4, 5});
        const std::vector<CachedLayer::Pass> passes{
            {1, {0, 0, Width, Height}, sea, &map, false, {}},
            {2, {0, 0, Width, Height}, std::nullopt, &over, false, {}}};
        screen.offscreenPaints = 0;
        DrawAndCheckPicture(layer, screen, passes, frame.what);
        EXPECT_EQ(layer.KeptItems(), frame.kept) << frame.what;
        EXPECT_EQ(screen.offscreenPaints >= Width * Height, frame.afresh) << frame.what;
    }
}

// Labels of producers of their own over a land, and a cloud kept above them: a label that
// comes up in view among those the kept layer holds is lifted, the layer as it was; one the
// layer holds that goes leaves it drawn again only around it; one that comes up under the
// cloud is lifted with the cloud. The picture is always the whole drawing's.
TEST(CachedLayerTest, ItemsThatComeOrGoInViewLeaveTheLayerKept) {
    constexpr std::uint64_t Land = 1;
    constexpr std::uint64_t Cloud = 2;
    const Color32 sea{10, 20, 200, 255};
    struct Label {
        std::uint64_t producer;
        Box box;
    };
    const Color32 label{250, 230, 120, 255};
    const Label a{10, {40.5f, 40.5f, 60, 20, label}};
    const Label b{11, {240.5f, 40.5f, 60, 20, label}};
    const Label c{12, {140.5f, 40.5f, 60, 20, label}};
    const Label d{13, {420.5f, 300.5f, 60, 20, label}};
    struct Frame {
        const char* what;
        std::vector<Label> labels;
        // The items taken from the kept layer and lifted out of it; whether it was drawn
        // afresh, else how many pixels at most were painted into it.
        int kept;
        int lifted;
        bool afresh;
        std::int64_t mostPainted;
    };
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", {a, b}, 0, 0, false, 0},
        {"and the next kept whole", {a, b}, 4, 0, true, 0},
        {"a label comes up among those kept: lifted, the layer as it was", {a, c, b}, 4, 1, false, 60 * 20},
        {"it stays lifted", {a, c, b}, 4, 1, false, 0},
        {"one kept goes: the layer drawn again around it", {c, b}, 3, 1, false, 4 * 64 * 24},
        {"one comes up under the cloud: lifted with it", {c, d, b}, 2, 3, false, 4 * 124 * 84},
        {"the lifted one goes: nothing drawn again", {d, b}, 2, 2, false, 0},
    };
    PixelDevice screen(Width, Height, 0xBADu);
    CachedLayer layer;
    for (const Frame& frame : frames) {
        DrawList list;
        AddItem(list, {{0, 0, Width, Height, {30, 120, 40, 255}}}, Land);
        for (const Label& l : frame.labels) {
            AddItem(list, {l.box}, l.producer);
        }
        AddItem(list, {{400, 280, 120, 80, {240, 240, 240, 150}}}, Cloud);
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        screen.offscreenPaints = 0;
        DrawAndCheckPicture(layer, screen, passes, frame.what);
        EXPECT_EQ(layer.KeptItems(), std::vector<int>{frame.kept}) << frame.what;
        EXPECT_EQ(layer.LiftedItems(), std::vector<int>{frame.lifted}) << frame.what;
        if (frame.afresh) {
            EXPECT_GE(screen.offscreenPaints, Width * Height) << frame.what;
        } else {
            EXPECT_LE(screen.offscreenPaints, frame.mostPainted) << frame.what;
        }
    }
}

// A wave over a glow (a copy the device samples anew when cut), a cloud and a veil over a
// land: a wave the kept layer holds that comes to move is lifted, and one that settles is
// kept again, each with the layer drawn again only around where it paints, grown to hold the
// glow it crosses; a veil over much of the screen that comes to move, or settles, draws the
// layer afresh; the cloud kept above the wave, as the wave moves under it, is lifted with it.
// The picture is always the whole drawing's.
TEST(CachedLayerTest, WhatTheLayerHoldsComesToMoveAndSettlesInPlace) {
    // Where the wave and the veil stand, the items taken from the kept layer and lifted out
    // of it, and whether the layer was drawn afresh.
    struct Frame {
        const char* what;
        float waveX;
        float veilX;
        int kept;
        int lifted;
        bool afresh;
        // Frames drawn alike before this one.
        int still = 0;
    };
    const std::vector<Frame> frames{
        {"a first frame is drawn whole", 210, 0, 0, 0, false},
        {"and the next kept whole", 210, 0, 5, 0, true},
        {"the wave comes to move: lifted where it lay", 214, 0, 4, 1, false},
        {"and moves on", 218, 0, 4, 1, false},
        {"holding still, it stays lifted for a while", 218, 0, 4, 1, false, 6},
        {"then settles where it is", 218, 0, 5, 0, false},
        {"the veil comes to move over much of the screen", 218, 1, 4, 1, true},
        {"and holds still, lifted for a while", 218, 1, 4, 1, false, 6},
        {"then settles over much of the screen: afresh", 218, 1, 5, 0, true},
        {"the wave moves under the cloud kept above it, lifted with it", 398, 1, 3, 2, false},
    };
    const Color32 sea{10, 20, 200, 255};
    // A green of 1: the device samples it anew where a clip cuts it (PixelDevice).
    const Color32 glow{90, 1, 160, 120};
    PixelDevice screen(Width, Height, 0xBADu);
    screen.tells = true;
    CachedLayer layer;
    for (const Frame& frame : frames) {
        const DrawList list = ListOf({{0, 0, Width, Height, {30, 120, 40, 255}},
                                      {200, 200, 100, 100, glow},
                                      {frame.waveX, 240, 30, 10, {240, 250, 255, 150}},
                                      {400, 235, 60, 40, {240, 240, 240, 200}},
                                      {frame.veilX, 310, 480, 170, {0, 0, 0, 60}}});
        const std::vector<CachedLayer::Pass> passes{{1, {0, 0, Width, Height}, sea, &list, false, {}}};
        for (int again = 0; again <= frame.still; ++again) {
            screen.offscreenPaints = 0;
            DrawAndCheckPicture(layer, screen, passes, frame.what);
            EXPECT_EQ(layer.KeptItems(), std::vector<int>{frame.kept}) << frame.what;
            EXPECT_EQ(layer.LiftedItems(), std::vector<int>{frame.lifted}) << frame.what;
        }
        // Drawn afresh, the kept layer paints the land over the whole screen.
        EXPECT_EQ(screen.offscreenPaints >= Width * Height, frame.afresh) << frame.what;
    }
}

}  // namespace
}  // namespace platform::test
