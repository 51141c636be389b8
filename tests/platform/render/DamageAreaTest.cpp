#include "platform/render/DamageArea.hpp"

#include "platform/render/rect_pieces.hpp"
#include "tests/platform/render/layer_frames.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

namespace platform::test {
namespace {

using Rects = std::vector<RectInt>;

// Rectangles added, then those to be held whole, and the rectangles expected (in any order;
// none: not checked where the answer is not given exactly).
struct Case {
    const char* what;
    Rects added;
    Rects whole;
    Rects expected;
};

// Adds `added` and then `whole` to `area`, reset to `screen`, and checks what holds of every
// answer: the rectangles lie on the screen, overlap none another, hold every pixel added and
// each area held whole in one of them, and Pixels() counts them.
const std::vector<RectInt>& AddAndCheck(DamageArea& area, RectInt screen, const std::vector<RectInt>& added,
                                        const std::vector<RectInt>& whole) {
    area.Reset(screen);
    for (const RectInt& r : added) {
        area.Add(r);
    }
    for (const RectInt& r : whole) {
        area.AddWhole(r);
    }
    const std::vector<RectInt>& rects = area.Rects();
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
    for (const RectInt& r : added) {
        EXPECT_TRUE(PiecesOutside(Intersection(r, screen), rects, 64, left) && left.empty());
    }
    for (const RectInt& r : whole) {
        EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](RectInt rect) { return Holds(rect, r); }));
    }
    return rects;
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
        EXPECT_EQ(sorted(AddAndCheck(area, screen, c.added, c.whole)), sorted(c.expected));
    }
}


// Past a few dozen changes (a map's borders under its move), what is added marks 16-pixel
// tiles, and the rectangles made from them cover every pixel added, none overlaps another or
// passes the screen, each edge lies on a tile's edge or the screen's (but where one grew to
// hold what must be held whole), and they stay few: a run of tiles carried down alike rows
// is one rectangle, a short gap along a row is bridged and a long one is not, a run edging
// along the rows joins the rectangle over it while one around both costs little; what must
// be held whole, then or later, lies in one of them.
TEST(DamageAreaTest, ManyChangesMarkTilesWhoseRectanglesCoverThemAndOverlapNone) {
    // More than are merged as they come, each a row of tiles apart.
    const auto column = [](int x, int width) {
        Rects rects;
        for (int i = 0; i < 70; ++i) {
            rects.push_back({x, i * 16 + 3, width, 5});
            rects.push_back({x, i * 16 + 10, width, 5});
        }
        return rects;
    };
    const auto joined = [](Rects a, const Rects& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    Rects staircase;
    for (int i = 0; i < 70; ++i) {
        staircase.push_back({200 + i * 4, i * 16, 40, 8});
        staircase.push_back({200 + i * 4, i * 16 + 8, 40, 8});
    }
    std::mt19937 random(7);
    const auto scattered = [&random](int count, int size) {
        Rects rects;
        for (int i = 0; i < count; ++i) {
            rects.push_back({static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 1200) - 30,
                             static_cast<int>(random() % size) + 1, static_cast<int>(random() % size) + 1});
        }
        return rects;
    };
    const Case cases[] = {
        {"a run carried down alike rows is one rectangle", column(36, 10), {}, Rects{{32, 0, 16, 1120}}},
        {"two runs a long gap apart stay apart", joined(column(0, 10), column(596, 10)), {},
         Rects{{0, 0, 16, 1120}, {592, 0, 16, 1120}}},
        {"two runs a short gap apart are bridged", joined(column(0, 10), column(100, 10)), {},
         Rects{{0, 0, 112, 1120}}},
        {"a wide one and many small ones", joined(column(36, 10), {{-10, 700, 700, 500}}), {}, {}},
        {"scattered small ones", scattered(400, 12), {}, {}},
        {"scattered large ones", scattered(static_cast<int>(DamageArea::MostPlaced) + 50, 90), {}, {}},
        {"one held whole across two runs joins them", joined(column(0, 10), column(600, 10)), {{8, 100, 590, 4}},
         {}},
        {"scattered ones, some held whole", scattered(300, 20), {{100, 100, 200, 30}, {50, 900, 30, 200}},
         {}},
    };
    const RectInt screen{0, 0, 640, 1136};
    const auto onTile = [&](int edge, int screenEdge) { return edge % DamageArea::DamageTile == 0 || edge == screenEdge; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageArea area;
        const Rects& rects = AddAndCheck(area, screen, c.added, c.whole);
        if (!c.expected.empty()) {
            EXPECT_EQ(rects, c.expected);
        }
        EXPECT_LE(rects.size(), 64u);
        for (const RectInt& r : rects) {
            // What is held whole is held to the pixel.
            EXPECT_TRUE(!c.whole.empty() || (onTile(r.x, 0) && onTile(r.y, 0) && onTile(r.x + r.width, screen.width) &&
                                             onTile(r.y + r.height, screen.height)));
        }
        // More added after what is held whole keeps it held so.
        area.Add({300, 20, 8, 8});
        for (const RectInt& r : c.whole) {
            EXPECT_TRUE(std::any_of(area.Rects().begin(), area.Rects().end(),
                                    [&](RectInt rect) { return Holds(rect, r); }));
        }
    }
    DamageArea stairs;
    // Each row of tiles on its own would be a rectangle.
    EXPECT_LE(AddAndCheck(stairs, screen, staircase, {}).size(), staircase.size() / 12);
}

// The rectangles do not depend on when they are asked for: asked after every rectangle added,
// or only once all are, they come out the same, on either side of MostPlaced, with areas held
// whole among those added.
TEST(DamageAreaTest, RectanglesAskedAsTheyAreAddedAreThoseAskedAtTheEnd) {
    std::mt19937 random(11);
    const RectInt screen{0, 0, 640, 1136};
    for (const std::size_t count : {std::size_t{5}, std::size_t{40}, DamageArea::MostPlaced,
                                    DamageArea::MostPlaced + 1, DamageArea::MostPlaced + 60}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << count << " added, round " << round);
            // Each a rectangle added, or one held whole (one in 16).
            std::vector<std::pair<RectInt, bool>> steps;
            for (std::size_t i = 0; i < count; ++i) {
                const int size = static_cast<int>(random() % 3 == 0 ? 120 : 16);
                steps.push_back({{static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 1200) - 30,
                                  static_cast<int>(random() % static_cast<unsigned>(size)) + 1,
                                  static_cast<int>(random() % static_cast<unsigned>(size)) + 1},
                                 random() % 16 == 0});
            }
            DamageArea asked;
            DamageArea atEnd;
            asked.Reset(screen);
            atEnd.Reset(screen);
            for (const auto& [rect, whole] : steps) {
                for (DamageArea* area : {&asked, &atEnd}) {
                    if (whole) {
                        area->AddWhole(rect);
                    } else {
                        area->Add(rect);
                    }
                }
                std::ignore = asked.Rects();
                std::ignore = asked.Pixels();
            }
            EXPECT_EQ(asked.Rects(), atEnd.Rects());
            EXPECT_EQ(asked.Pixels(), atEnd.Pixels());
        }
    }
}

}  // namespace
}  // namespace platform::test
