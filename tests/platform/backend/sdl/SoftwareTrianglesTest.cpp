/*
 * Splits one large textured triangle with SplitForSoftwareRaster and checks the pieces it returns.
 * The same triangle is first offered with a 4x64 texture, which must leave the output empty, then
 * with a 2048x2400 one, which must cut it. Each piece then has to pass SafeForSoftwareRaster by
 * itself, keep the colour, and add its area to a running sum.
 */
#include "platform/backend/sdl/software_triangles.hpp"
#include "platform/render/DrawList.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace platform {
namespace {

TEST(SoftwareTrianglesTest, OnlyUnsafeTrianglesAreCutAndThePiecesCoverThemExactly) {
    const Color32 c{10, 20, 30, 255};
    const std::vector<RenderVertex> vertices{{0, 0, c, 0, 0.95f}, {600, 0, c, 1, 0.95f}, {0, 1000, c, 0, 1}};
    const auto area = [](const RenderVertex& a, const RenderVertex& b, const RenderVertex& d) {
        return std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2.0;
    };
    std::vector<RenderVertex> pieces;
    std::vector<int> indices;
    const std::vector<int> triangle{0, 1, 2};
    // A small texture is safe at any size; nothing is cut.
    EXPECT_FALSE(SplitForSoftwareRaster(vertices, triangle, 4, 64, pieces, indices));
    EXPECT_TRUE(pieces.empty());
    ASSERT_TRUE(SplitForSoftwareRaster(vertices, triangle, 2048, 2400, pieces, indices));
    double covered = 0.0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const RenderVertex& a = pieces[static_cast<std::size_t>(indices[i])];
        const RenderVertex& b = pieces[static_cast<std::size_t>(indices[i + 1])];
        const RenderVertex& d = pieces[static_cast<std::size_t>(indices[i + 2])];
        EXPECT_TRUE(SafeForSoftwareRaster(a, b, d, 2048, 2400));
        EXPECT_EQ(a.color, c);
        covered += area(a, b, d);
    }
    // More than three indices means at least two triangles, so a split that returned the input
    // whole would fail. The areas must add up to 600 * 1000 / 2 = 300000; a gap would lower the
    // sum.
    EXPECT_GT(indices.size(), 3u);
    EXPECT_NEAR(covered, area(vertices[0], vertices[1], vertices[2]), 1e-3);
}

}  // namespace
}  // namespace platform
