/*
 * Checks the count of pixels a triangle fills: each case puts one triangle into a DrawList, counts
 * it against a visible rectangle and compares the result with an area worked out by hand.
 */
#include "platform/backend/sdl/SdlFill.hpp"

#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"

#include <gtest/gtest.h>

#include <array>

namespace platform {
namespace {

RenderVertex At(float x, float y) {
    return {x, y, {200, 40, 40, 255}, 0.0f, 0.0f};
}

// A triangle's fill is its area within what is visible, not its area nor its bounding box's
// visible part: a map's regions reach far past the screen.
TEST(SdlFillTest, ATriangleFillsOnlyItsAreaWithinWhatIsVisible) {
    struct Case {
        const char* what;
        std::array<RenderVertex, 3> corners;
        RectInt visible;
        double pixels;
    };
    // Half past the right side: the area is 20 * 10 / 2 = 100 and the part past x = 10 is 10 * 5 /
    // 2 = 25, leaving 75. Past two sides: an 8 by 8 square less the corner with legs of 4 that the
    // line x + y = 16 cuts off, 64 - 8.
    const Case cases[] = {
        {"wholly within", {At(1, 1), At(9, 1), At(1, 5)}, {0, 0, 10, 10}, 16.0},
        {"wound the other way", {At(1, 1), At(1, 5), At(9, 1)}, {0, 0, 10, 10}, 16.0},
        {"half past the right side", {At(0, 0), At(20, 0), At(0, 10)}, {0, 0, 10, 10}, 75.0},
        {"over all of it", {At(-10, -10), At(40, -10), At(-10, 40)}, {0, 0, 10, 10}, 100.0},
        {"a corner past two sides", {At(2, 2), At(14, 2), At(2, 14)}, {0, 0, 10, 10}, 64.0 - 8.0},
        {"outside, though its box meets it", {At(8, 12), At(12, 8), At(12, 12)}, {0, 0, 10, 10}, 0.0},
        {"within a visible area moved off the origin", {At(0, 0), At(30, 0), At(0, 30)}, {10, 10, 10, 10}, 100.0 - 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        const int base = list.AddVertices(c.corners);
        const std::array<int, 3> indices{0, 1, 2};
        list.AddTriangles(nullptr, base, indices);
        SdlFill fill;
        fill.CountTriangles(list, list.Indices(), c.visible);
        EXPECT_NEAR(fill.pixels, c.pixels, 1e-9);
        // A triangle counts as one even where none of it is visible.
        EXPECT_EQ(fill.triangles, 1);
    }
}

}  // namespace
}  // namespace platform
