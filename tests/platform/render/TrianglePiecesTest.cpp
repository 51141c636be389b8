#include "platform/render/triangle_pieces.hpp"

#include "platform/render/DamageArea.hpp"
#include "platform/render/DrawList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace platform::test {
namespace {

constexpr RectInt Screen{0, 0, 640, 480};

// One item of `count` small quads, 4 pixels a side, from (x, y) a step apart.
DrawList Dashes(int count, float x, float y, float stepX, float stepY) {
    DrawList list;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        const float left = x + stepX * static_cast<float>(i);
        const float top = y + stepY * static_cast<float>(i);
        const auto base = static_cast<int>(vertices.size());
        vertices.push_back({left, top, {255, 255, 255, 128}, 0.0f, 0.0f});
        vertices.push_back({left + 4.0f, top + 0.5f, {255, 255, 255, 128}, 0.0f, 0.0f});
        vertices.push_back({left + 4.5f, top + 4.0f, {255, 255, 255, 128}, 0.0f, 0.0f});
        vertices.push_back({left - 0.5f, top + 3.5f, {255, 255, 255, 128}, 0.0f, 0.0f});
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(base + corner);
        }
    }
    list.AddVertices(vertices);
    list.AddTriangles(nullptr, 0, indices);
    list.EndItem();
    return list;
}

// The pieces of the list's one item, its box on the screen worked out as the kept layer has it.
bool PiecesOf(const DrawList& list, std::size_t most, std::vector<RectInt>& pieces) {
    return TrianglePieces(list, 0, Screen, PaintBounds(list, 0, Screen), most, pieces);
}

// A dashed line aslant across the screen paints within runs of its dashes, far less than its
// box, and every triangle's own bounds lie within one run's.
TEST(TrianglePiecesTest, ADashedLineAcrossTheScreenPaintsAroundRunsOfItsDashes) {
    const DrawList line = Dashes(60, 10.0f, 20.0f, 10.0f, 7.5f);
    std::vector<RectInt> pieces;
    ASSERT_TRUE(PiecesOf(line, 64, pieces));
    EXPECT_GT(pieces.size(), 8u);
    std::int64_t area = 0;
    for (const RectInt& piece : pieces) {
        EXPECT_TRUE(Holds(Screen, piece));
        area += static_cast<std::int64_t>(piece.width) * piece.height;
    }
    const RectInt whole = PaintBounds(line, 0, Screen);
    EXPECT_LT(area * 5, static_cast<std::int64_t>(whole.width) * whole.height);
    const std::span<const int> indices = line.ItemIndices(0);
    for (std::size_t at = 0; at < indices.size(); at += 3) {
        const RectInt triangle = PaintBounds(line.Vertices(), indices.subspan(at, 3), Screen);
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](RectInt piece) { return Holds(piece, triangle); }))
            << "triangle " << at / 3;
    }
}

// Where the runs would not pay, the item's box stands: dashes close together, more runs than
// asked for, a coordinate not finite.
TEST(TrianglePiecesTest, NoPiecesWhereTheyWouldNotPay) {
    std::vector<RectInt> pieces;
    EXPECT_FALSE(PiecesOf(Dashes(40, 10.0f, 10.0f, 5.0f, 0.0f), 64, pieces));
    EXPECT_FALSE(PiecesOf(Dashes(60, 10.0f, 20.0f, 10.0f, 7.5f), 4, pieces));
    DrawList broken = Dashes(60, 10.0f, 20.0f, 10.0f, 7.5f);
    DrawList withNan;
    std::vector<RenderVertex> vertices = broken.Vertices();
    vertices[7].y = std::numeric_limits<float>::quiet_NaN();
    withNan.AddVertices(vertices);
    withNan.AddTriangles(nullptr, 0, broken.ItemIndices(0));
    withNan.EndItem();
    EXPECT_FALSE(PiecesOf(withNan, 64, pieces));
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace platform::test
