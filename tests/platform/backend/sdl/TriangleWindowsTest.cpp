/*
 * Compares the windows TriangleWindows returns for a triangle list with the pixels SDL fills for
 * the same list. Each case counts how many windows hold each pixel of the target, then looks for
 * filled pixels in the box that have no window and for pixels that have more than one. A cap on
 * the windows' total area keeps one box-sized window from passing where smaller ones are expected.
 */
#include "platform/backend/sdl/triangle_windows.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/render/DrawList.hpp"
#include "tests/platform/backend/sdl/sdl_fills.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int W = 200;
constexpr int H = 160;

RenderVertex At(float x, float y) {
    return {x, y, {255, 255, 255, 255}, 0.0f, 0.0f};
}

// The windows are disjoint, lie within the box, and hold every pixel of it SDL fills; a frame
// round the target keeps to its edges, triangles apart on the same rows get a window each
// unless they are close, and corners on many rows give the whole box.
TEST(TriangleWindowsTest, WindowsHoldEveryPixelSdlFillsWithinTheBox) {
    SdlSession sdl;
    struct Case {
        std::string name;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        RectInt box;
        int gap;
        // The windows' pixels in all at most.
        int mostPixels;
    };
    // Corners 0 to 3 are the hole and 4 to 7 the target's own corners; each side of the frame is
    // two triangles, so the middle stays unfilled.
    const std::vector<int> ring{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
    const std::vector<RenderVertex> frame{At(14.5f, 17.25f), At(186.0f, 17.25f), At(186.0f, 141.75f),
                                          At(14.5f, 141.75f), At(0.0f, 0.0f),     At(200.0f, 0.0f),
                                          At(200.0f, 160.0f), At(0.0f, 160.0f)};
    std::vector<RenderVertex> fan{At(100.0f, 80.0f)};
    std::vector<int> fanIndices;
    // The last rim corner repeats the first at a full turn, closing the fan. Index 0 is the
    // centre, so rim corner i has index i + 1 and each step joins the previous rim corner to the
    // new one.
    for (int i = 0; i <= 24; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 24.0f;
        fan.push_back(At(100.0f + 70.0f * std::cos(angle), 80.0f + 60.0f * std::sin(angle)));
        if (i > 0) {
            fanIndices.insert(fanIndices.end(), {0, i, i + 1});
        }
    }
    // The third triangle starts 14 pixels right of the first (30 to 44), under the gap of 32, but
    // ends 92 left of the second (58 to 150), so only the first two of these may share a window.
    const std::vector<RenderVertex> apart{At(10.3f, 20.0f), At(30.0f, 60.6f), At(5.0f, 70.0f),
                                          At(150.0f, 22.0f), At(190.7f, 25.0f), At(170.0f, 68.2f),
                                          At(44.0f, 24.0f), At(58.0f, 30.0f), At(50.0f, 66.0f)};
    // The caps leave a little room round the tight sizes: the first frame's bands are about 18
    // rows and 15 columns, allowed 20 and 17, which gives 13440 of 32000 pixels.
    const Case cases[] = {
        {"a frame round the target", frame, ring, {0, 0, W, H}, 32, 2 * (W * 20 + H * 17)},
        {"a frame cut by a box inside it", frame, ring, {6, 9, 150, 120}, 32, 2 * (150 * 12 + 120 * 13)},
        {"triangles apart", apart, {0, 1, 2, 3, 4, 5}, {0, 0, W, H}, 32, W * H / 8},
        {"triangles apart, two of them close", apart, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, W, H}, 32, W * H / 4},
        {"corners on many rows", fan, fanIndices, {0, 0, W, H}, 32, W * H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RectInt> windows = TriangleWindows(c.vertices, c.indices, c.box, c.gap);
        std::vector<int> holders(static_cast<std::size_t>(W) * H, 0);
        int pixels = 0;
        for (const RectInt& w : windows) {
            EXPECT_TRUE(!w.Empty() && w.x >= c.box.x && w.y >= c.box.y && w.x + w.width <= c.box.x + c.box.width &&
                        w.y + w.height <= c.box.y + c.box.height);
            pixels += w.width * w.height;
            // Clamped to the target because the check above does not stop the test, and a window
            // outside it would index past the counts.
            for (int y = std::max(w.y, 0); y < std::min(w.y + w.height, H); ++y) {
                for (int x = std::max(w.x, 0); x < std::min(w.x + w.width, W); ++x) {
                    ++holders[static_cast<std::size_t>(y) * W + x];
                }
            }
        }
        EXPECT_LE(pixels, c.mostPixels);
        const std::vector<bool> filled = SdlFills(W, H, c.vertices, c.indices);
        int missed = 0;
        int twice = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * W + x;
                // SdlFills is given no clip here, so filled pixels outside the box are expected
                // and must not count as missed.
                const bool inBox = x >= c.box.x && y >= c.box.y && x < c.box.x + c.box.width && y < c.box.y + c.box.height;
                missed += filled[at] && inBox && holders[at] == 0 ? 1 : 0;
                twice += holders[at] > 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(twice, 0);
    }
}

}  // namespace
}  // namespace platform
