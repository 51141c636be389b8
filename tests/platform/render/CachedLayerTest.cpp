#include "platform/render/CachedLayer.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/rect_pieces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace platform::test {
namespace {

constexpr int Width = 640;
constexpr int Height = 480;

// A device with real pixels, where the order of drawing shows: each see-through item paints
// the pixels whose centres its box holds by mixing its colour into them, so a pixel painted
// twice, out of order or not at all differs; an opaque one paints its colour over them. An
// item whose green is 1 stands for a copy the device samples anew when cut: under a clip
// that cuts it, it paints other values.
class PixelDevice : public RenderDevice {
public:
    PixelDevice(int width, int height, std::uint32_t fill = 0)
        : pixels(static_cast<std::size_t>(width) * height, fill), _width(width), _height(height) {}

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Clear(Color32 color, RectInt area) override {
        const RectInt cut = Intersection(area, {0, 0, _width, _height});
        for (int y = cut.y; y < cut.y + cut.height; ++y) {
            for (int x = cut.x; x < cut.x + cut.width; ++x) {
                At(x, y) = Value(color);
            }
        }
    }
    void SetClip(std::optional<RectInt> area) override { _clip = area; }
    void Draw(const DrawList& list) override {
        for (int item = 0; item < list.ItemCount(); ++item) {
            const RectInt box = Box(list, item);
            const Color32 color = list.Vertices()[static_cast<std::size_t>(list.ItemIndices(item)[0])].color;
            const RectInt clip = Clip();
            const bool cut = !Holds(clip, box);
            const RectInt painted = Intersection(box, clip);
            for (int y = painted.y; y < painted.y + painted.height; ++y) {
                for (int x = painted.x; x < painted.x + painted.width; ++x) {
                    std::uint32_t& p = At(x, y);
                    p = (color.a == 255 ? 0u : p * 31u) + Value(color) +
                        (cut && color.g == 1 ? static_cast<std::uint32_t>(clip.x + 7) : 0u);
                    ++paints;
                    if (owner != nullptr) {
                        ++owner->offscreenPaints;
                    }
                }
            }
        }
    }
    RectInt ClipMustHold(const DrawList& list, int item, RectInt clip) const override {
        if (!tells) {
            return RenderDevice::ClipMustHold(list, item, clip);
        }
        const RectInt box = Box(list, item);
        const bool unlike = list.Vertices()[static_cast<std::size_t>(list.ItemIndices(item)[0])].color.g == 1;
        return unlike && !Holds(clip, box) ? RectInt{box.x - 1, box.y - 1, box.width + 2, box.height + 2} : RectInt{};
    }
    // An opaque item paints over its box.
    std::vector<ItemCover> ItemOccluders(const DrawList& list) override {
        std::vector<ItemCover> covers;
        for (int item = list.ItemCount() - 1; item >= 0; --item) {
            if (list.Vertices()[static_cast<std::size_t>(list.ItemIndices(item)[0])].color.a == 255) {
                covers.push_back({item, Intersection(Box(list, item), Clip())});
            }
        }
        return covers;
    }
    Image ReadPixels(RectInt area) override { return Image(area.width, area.height); }
    void Present() override {}
    std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height) override {
        auto made = std::make_unique<PixelDevice>(width, height, 0x5EEDu);
        made->tells = tells;
        made->owner = this;
        return made;
    }
    bool CanCopyOffscreen() const override { return true; }
    bool CopyOffscreen(RenderDevice& offscreen, RectInt area) override {
        auto* from = dynamic_cast<PixelDevice*>(&offscreen);
        if (from == nullptr) {
            return false;
        }
        const RectInt cut = Intersection(area, Clip());
        for (int y = cut.y; y < cut.y + cut.height; ++y) {
            for (int x = cut.x; x < cut.x + cut.width; ++x) {
                At(x, y) = from->At(x, y);
            }
        }
        copiedPixels += static_cast<std::int64_t>(cut.width) * cut.height;
        if (owner != nullptr) {
            owner->copiedPixels += static_cast<std::int64_t>(cut.width) * cut.height;
        }
        return true;
    }
    std::uint64_t Resets() const override { return resets; }
    std::optional<std::uint64_t> KeptFrame() const override { return kept; }

    // The pixels whose centres the item's triangles' box holds.
    static RectInt Box(const DrawList& list, int item) {
        float left = 1e9f;
        float top = 1e9f;
        float right = -1e9f;
        float bottom = -1e9f;
        for (const int index : list.ItemIndices(item)) {
            const RenderVertex& v = list.Vertices()[static_cast<std::size_t>(index)];
            left = std::min(left, v.x);
            top = std::min(top, v.y);
            right = std::max(right, v.x);
            bottom = std::max(bottom, v.y);
        }
        const auto x0 = static_cast<int>(std::ceil(left - 0.5f));
        const auto y0 = static_cast<int>(std::ceil(top - 0.5f));
        const auto x1 = static_cast<int>(std::ceil(right - 0.5f));
        const auto y1 = static_cast<int>(std::ceil(bottom - 0.5f));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    bool tells = true;
    std::uint64_t resets = 0;
    // Set: the device keeps the frame drawn on it, until this changes.
    std::optional<std::uint64_t> kept;
    std::vector<std::uint32_t> pixels;
    std::int64_t paints = 0;
    // The pixels copied from off-screen targets, here and into those this device made.
    std::int64_t copiedPixels = 0;
    // What the off-screen targets made by this device painted, and the device that made this one.
    std::int64_t offscreenPaints = 0;
    PixelDevice* owner = nullptr;

private:
    static std::uint32_t Value(Color32 c) {
        return (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
               (static_cast<std::uint32_t>(c.b) << 8) | c.a;
    }
    RectInt Clip() const { return Intersection(_clip.value_or(RectInt{0, 0, _width, _height}), {0, 0, _width, _height}); }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * _width + x]; }

    int _width;
    int _height;
    std::optional<RectInt> _clip;
};

// One item: a box of one colour, its corners at fractions of a pixel.
struct Box {
    float x;
    float y;
    float w;
    float h;
    Color32 color;
};

// Each box made by the producer at its place in `producers` (none: 0).
DrawList ListOf(const std::vector<Box>& boxes, const std::vector<std::uint64_t>& producers = {}) {
    DrawList list;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const RenderVertex corners[] = {{b.x, b.y, b.color, 0, 0},
                                        {b.x + b.w, b.y, b.color, 1, 0},
                                        {b.x + b.w, b.y + b.h, b.color, 1, 1},
                                        {b.x, b.y + b.h, b.color, 0, 1}};
        const int first = list.AddVertices(corners);
        const int indices[] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(nullptr, first, indices);
        list.EndItem(i < producers.size() ? producers[i] : 0);
    }
    return list;
}

// Draws the passes through the layer and checks that the picture is the whole drawing's,
// drawn again only within `redrawn` (none: drawn whole).
void DrawAndCheck(CachedLayer& layer, PixelDevice& screen, const std::vector<CachedLayer::Pass>& passes,
                  const std::optional<std::vector<RectInt>>& redrawn, const char* what) {
    layer.Draw(screen, false, passes, [](std::size_t) {});
    PixelDevice whole(Width, Height, 0xFEEDu);
    CachedLayer::DrawInFull(whole, false, passes, [](std::size_t) {});
    EXPECT_EQ(screen.pixels, whole.pixels) << what;
    EXPECT_EQ(layer.DrewWhole(), !redrawn.has_value()) << what;
    if (redrawn) {
        EXPECT_EQ(layer.Redrawn(), *redrawn) << what;
    }
}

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
        {"one under the picture grows its rectangle to hold the picture, the one it left stays apart",
         {land, cloudAt(42.5f), {260, 380, 20, 20, cloud}}, dark, Rects{{149, 59, 32, 32}, {199, 319, 102, 82}}},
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
        const DrawList cover = ListOf({{0, 0, Width, Height, veil}, dialog, shown});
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
        layer.Draw(screen, false, passes, [](std::size_t) {});
        PixelDevice whole(Width, Height, 0xFEEDu);
        CachedLayer::DrawInFull(whole, false, passes, [](std::size_t) {});
        EXPECT_EQ(screen.pixels, whole.pixels) << frame.what;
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
// only where something kept above it, the cloud, may paint where the bird does is the layer
// drawn afresh.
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
        {"and on under the cloud", birdAt(390, 190), 1, 1, Rects{{389, 189, 22, 22}, {59, 49, 22, 22}}, true},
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

// Rectangles that overlap or lie close join; far ones stay apart; past a handful the
// nearest join; none reaches past the screen; items' bounds hold every pixel they may paint.
TEST(DamageAreaTest, RectanglesJoinWhereTheyOverlapOrLieCloseAndStayFew) {
    DamageArea area;
    area.Reset({0, 0, 640, 1136});
    area.Add({10, 10, 20, 20});
    area.Add({25, 25, 20, 20});
    EXPECT_EQ(area.Rects(), (std::vector<RectInt>{{10, 10, 35, 35}}));
    area.Add({400, 800, 100, 100});
    EXPECT_EQ(area.Rects().size(), 2u);
    area.Add({-50, 1100, 100, 100});
    EXPECT_EQ(area.Rects().back(), (RectInt{0, 1100, 50, 36}));
    for (int i = 0; i < 20; ++i) {
        area.Add({(i % 5) * 120 + 5, (i / 5) * 250 + 100, 10, 10});
    }
    EXPECT_LE(area.Rects().size(), 16u);
    const auto& rects = area.Rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_TRUE(Intersection(rects[i], rects[j]).Empty()) << i << " " << j;
        }
    }

    const float nan = std::nanf("");
    const DrawList list =
        ListOf({{10.5f, 20.25f, 3.0f, 2.0f, {}}, {-5, -5, 2000, 8, {}}, {-50, -50, 10, 10, {}}, {nan, 5, 1, 1, {}}});
    const RectInt screen{0, 0, 640, 1136};
    EXPECT_EQ(PaintBounds(list, 0, screen), (RectInt{9, 19, 6, 5}));
    EXPECT_EQ(PaintBounds(list, 1, screen), (RectInt{0, 0, 640, 4}));
    EXPECT_TRUE(PaintBounds(list, 2, screen).Empty());
    EXPECT_EQ(PaintBounds(list, 3, screen), screen);
}

// Changes spread over the screen stay apart, each drawn again about where it is: an added
// rectangle joins the others only where one rectangle around them costs little more than
// their pixels, else only its pieces outside them are added. Rectangles that must be held
// whole (an item a cut would paint otherwise) join every rectangle they meet.
TEST(DamageAreaTest, ChangesSpreadOverTheScreenStayApartAndWhatMustBeHeldWholeIs) {
    using Rects = std::vector<RectInt>;
    struct Case {
        const char* what;
        Rects added;
        Rects whole;
        Rects expected;
    };
    // Sixteen changes too far apart to join as they come, four by four, and one more 105
    // pixels below the first: the pair that one rectangle wastes least on.
    Rects scattered;
    for (int i = 0; i < 16; ++i) {
        scattered.push_back({(i % 4) * 170 + 20, (i / 4) * 300 + 30, 40, 40});
    }
    Rects joined(scattered.begin() + 1, scattered.end());
    joined.push_back({20, 30, 40, 185});
    scattered.push_back({20, 175, 40, 40});
    const Case cases[] = {
        {"far apart small ones stay apart", {{10, 10, 20, 20}, {300, 500, 20, 20}, {600, 1100, 20, 20}}, {},
         {{10, 10, 20, 20}, {300, 500, 20, 20}, {600, 1100, 20, 20}}},
        {"overlapping ones that one rectangle would waste much on are cut into pieces",
         {{100, 100, 200, 300}, {250, 350, 200, 300}},
         {},
         {{100, 100, 200, 300}, {250, 400, 200, 250}, {300, 350, 150, 50}}},
        {"close ones join", {{100, 100, 100, 100}, {205, 100, 100, 100}}, {}, {{100, 100, 205, 100}}},
        {"touching ones in line join", {{0, 0, 100, 50}, {100, 0, 100, 50}}, {}, {{0, 0, 200, 50}}},
        {"touching ones out of line stay apart", {{0, 0, 100, 100}, {100, 50, 100, 100}}, {},
         {{0, 0, 100, 100}, {100, 50, 100, 100}}},
        {"one inside another adds nothing", {{100, 100, 300, 300}, {150, 150, 10, 10}}, {}, {{100, 100, 300, 300}}},
        {"the whole screen is one rectangle", {{10, 10, 20, 20}, {500, 900, 30, 30}, {-10, -10, 700, 1200}}, {},
         {{0, 0, 640, 1136}}},
        {"past sixteen the ones one rectangle wastes least on join", scattered, {}, joined},
        {"one held whole joins the pieces it meets", {{100, 100, 200, 300}, {250, 350, 200, 300}}, {{280, 380, 40, 40}},
         {{100, 100, 350, 550}}},
        {"one held whole inside one rectangle changes nothing", {{100, 100, 200, 300}, {250, 350, 200, 300}},
         {{120, 120, 40, 40}},
         {{100, 100, 200, 300}, {250, 400, 200, 250}, {300, 350, 150, 50}}},
    };
    const RectInt screen{0, 0, 640, 1136};
    const auto sorted = [](Rects rects) {
        std::sort(rects.begin(), rects.end(),
                  [](RectInt a, RectInt b) { return std::tie(a.y, a.x, a.height, a.width) < std::tie(b.y, b.x, b.height, b.width); });
        return rects;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageArea area;
        area.Reset(screen);
        for (const RectInt& r : c.added) {
            area.Add(r);
        }
        for (const RectInt& r : c.whole) {
            area.AddWhole(r);
        }
        const Rects& rects = area.Rects();
        EXPECT_EQ(sorted(rects), sorted(c.expected));
        std::int64_t pixels = 0;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(Holds(screen, rects[i]));
            pixels += static_cast<std::int64_t>(rects[i].width) * rects[i].height;
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_TRUE(Intersection(rects[i], rects[j]).Empty()) << i << " " << j;
            }
        }
        EXPECT_EQ(area.Pixels(), pixels);
        std::vector<RectInt> left;
        for (const RectInt& r : c.added) {
            EXPECT_TRUE(PiecesOutside(Intersection(r, screen), rects, 64, left) && left.empty());
        }
        for (const RectInt& r : c.whole) {
            EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](RectInt rect) { return Holds(rect, r); }));
        }
    }
}

}  // namespace
}  // namespace platform::test
