#include "platform/backend/sdl/TriangleCover.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"
#include "tests/platform/backend/sdl/sdl_fills.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

constexpr int Width = 96;
constexpr int Height = 80;

// Triangles of a mesh, three corners each.
using Triangles = std::vector<RenderVertex>;

RenderVertex At(float x, float y) {
    return {x, y, {30, 160, 40, 255}, 0.0f, 0.0f};
}

// A grid of `columns` x `rows` cells from (x0, y0), `size` pixels a side, its inner corners
// moved a little (no two triangles make a rectangle SDL would copy), each cell two
// triangles sharing their corners with the cells around: watertight, as a map's regions are.
Triangles Grid(float x0, float y0, int columns, int rows, float size) {
    const auto corner = [&](int i, int j) {
        const bool inner = i > 0 && j > 0 && i < columns && j < rows;
        const float dx = inner ? static_cast<float>((i * 7 + j * 3) % 5) * 0.37f - 0.7f : 0.0f;
        const float dy = inner ? static_cast<float>((i * 5 + j * 11) % 7) * 0.29f - 0.9f : 0.0f;
        return At(x0 + static_cast<float>(i) * size + dx, y0 + static_cast<float>(j) * size + dy);
    };
    Triangles triangles;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            triangles.insert(triangles.end(), {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1)});
            triangles.insert(triangles.end(), {corner(i, j), corner(i + 1, j + 1), corner(i, j + 1)});
        }
    }
    return triangles;
}

// The rectangles found within what the triangles fill lie within the visible area, apart
// from one another, the largest first, each of at least the size asked for and at most as
// many as asked for, hold only pixels SDL fills (its top-left rule, corners dropped to whole
// half pixels, either winding, cut by the clip, nothing left of the list before) and, of a
// large watertight mesh, most of what it fills.
TEST(TriangleCoverTest, ItsRectanglesHoldOnlyPixelsSdlFillsAndMostOfAWatertightMesh) {
    SdlSession sdl;
    struct Case {
        const char* what;
        Triangles triangles;
        RectInt visible;
        std::size_t most;
        double large;
        // The least share of the pixels SDL fills within the visible area the rectangles hold.
        double share;
    };
    const Triangles clockwise{At(2.5f, 3.7f), At(90.2f, 6.1f), At(40.6f, 77.9f)};
    const Triangles counterClockwise{clockwise[0], clockwise[2], clockwise[1]};
    const Triangles farOff{At(2.0f, 2.0f), At(5000.0f, 2.0f), At(2.0f, 70.0f)};
    const Case cases[] = {
        {"a watertight grid", Grid(3.3f, 2.6f, 7, 6, 12.0f), {0, 0, Width, Height}, 4, 64.0, 0.7},
        {"the grid cut by the clip", Grid(3.3f, 2.6f, 7, 6, 12.0f), {21, 13, 50, 41}, 4, 64.0, 0.8},
        {"one rectangle asked for", Grid(3.3f, 2.6f, 7, 6, 12.0f), {0, 0, Width, Height}, 1, 64.0, 0.7},
        {"a triangle wound clockwise", clockwise, {0, 0, Width, Height}, 4, 64.0, 0.3},
        {"the triangle wound the other way", counterClockwise, {0, 0, Width, Height}, 4, 64.0, 0.3},
        {"rectangles too small for the size asked", Grid(3.3f, 2.6f, 7, 6, 12.0f), {0, 0, Width, Height}, 4,
         1.0e5, 0.0},
        {"a corner too far for SDL's integers", farOff, {0, 0, Width, Height}, 4, 64.0, 0.0},
    };
    // One cover for all, as a plan keeps it from list to list.
    TriangleCover cover;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover.Reset(c.visible);
        for (std::size_t i = 0; i < c.triangles.size(); i += 3) {
            cover.Add(c.triangles[i], c.triangles[i + 1], c.triangles[i + 2]);
        }
        std::vector<RectInt> areas;
        cover.Rectangles(c.most, c.large, areas);
        std::vector<int> indices(c.triangles.size());
        for (std::size_t i = 0; i < indices.size(); ++i) {
            indices[i] = static_cast<int>(i);
        }
        const std::vector<bool> filled = SdlFills(Width, Height, c.triangles, indices, c.visible);
        EXPECT_LE(areas.size(), c.most);
        double held = 0.0;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const RectInt& area = areas[i];
            EXPECT_GE(static_cast<double>(area.width) * area.height, c.large);
            EXPECT_EQ(Intersection(area, c.visible), area);
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_TRUE(Intersection(area, areas[j]).Empty());
            }
            if (i > 0) {
                EXPECT_LE(static_cast<double>(area.width) * area.height,
                          static_cast<double>(areas[i - 1].width) * areas[i - 1].height);
            }
            for (int y = area.y; y < area.y + area.height; ++y) {
                for (int x = area.x; x < area.x + area.width; ++x) {
                    ASSERT_TRUE(filled[static_cast<std::size_t>(y) * Width + x]) << x << "," << y;
                }
            }
            held += static_cast<double>(area.width) * area.height;
        }
        double sdl = 0.0;
        for (const bool pixel : filled) {
            sdl += pixel ? 1.0 : 0.0;
        }
        EXPECT_GE(held, c.share * sdl);
        if (c.share == 0.0) {
            EXPECT_TRUE(areas.empty());
        }
    }
}

}  // namespace
}  // namespace platform
