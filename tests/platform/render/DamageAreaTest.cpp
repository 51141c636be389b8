#include "platform/render/DamageArea.hpp"

#include "platform/render/rect_pieces.hpp"
#include "tests/platform/render/layer_frames.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace platform::test {
namespace {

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
