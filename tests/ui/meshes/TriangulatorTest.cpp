/*
 * Checks the cutting of an outline into triangles, given as indices into its points plus an
 * offset. Some tests compare the exact index order; others add up the triangle areas and compare
 * the sum with the outline's area. The rest cover outlines that yield no triangles, a
 * self-crossing one, and the point-in-triangle test at its border.
 */
#include "ui/meshes/Triangulator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

// Counter-clockwise, so its signed area is +100.
std::vector<Vector3> Square() {
    return {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
}

// The summed unsigned area of the triangles, so a cover can be checked against the outline.
float CoveredArea(const std::vector<Vector3>& points, const std::vector<int>& indices, int offset) {
    float area = 0.0f;
    // Stops before an incomplete triple, and adds nothing for an empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Taking the offset off again turns an index back into a position in the points.
        const std::vector<Vector3> triangle{points[indices[i] - offset], points[indices[i + 1] - offset],
                                            points[indices[i + 2] - offset]};
        // Absolute per triangle, so opposite windings can't cancel out and an overlap shows up as
        // too large a sum.
        area += std::abs(Triangulator::Area(triangle));
    }
    return area;
}

TEST(TriangulatorTest, ASquareGivesTwoTrianglesInReverseOfTheirFinding) {
    // The triangles are found as 1, 2, 3 in reverse, that is (3, 0, 1) and then (1, 2, 3); turning
    // the whole list round gives 3, 2, 1, 1, 0, 3. An offset of 4 is added to each index, so 3
    // becomes 7.
    EXPECT_EQ(Triangulator::Triangulate(Square(), 0), (std::vector<int>{3, 2, 1, 1, 0, 3}));
    EXPECT_EQ(Triangulator::Triangulate(Square(), 4), (std::vector<int>{7, 6, 5, 5, 4, 7}));
}

TEST(TriangulatorTest, EitherWindingIsCutFromItsCounterClockwiseOrder) {
    std::vector<Vector3> clockwise = Square();
    std::reverse(clockwise.begin(), clockwise.end());
    // The sign of the area tells the winding: negative for clockwise.
    EXPECT_LT(Triangulator::Area(clockwise), 0.0f);
    EXPECT_FLOAT_EQ(Triangulator::Area(Square()), 100.0f);
    const std::vector<int> indices = Triangulator::Triangulate(clockwise, 0);
    ASSERT_EQ(indices.size(), 6u);
    EXPECT_FLOAT_EQ(CoveredArea(clockwise, indices, 0), 100.0f);
}

TEST(TriangulatorTest, ConcaveOutlinesAreCoveredExactly) {
    const std::vector<std::vector<Vector3>> outlines{
        // an L
        {{0, 0, 0}, {20, 0, 0}, {20, 5, 0}, {5, 5, 0}, {5, 20, 0}, {0, 20, 0}},
        // a comb with two teeth and a straight corner on its base
        {{0, 0, 0}, {15, 0, 0}, {30, 0, 0}, {30, 20, 0}, {20, 20, 0}, {20, 8, 0}, {10, 8, 0}, {10, 20, 0},
         {0, 20, 0}},
    };
    for (const auto& outline : outlines) {
        const std::vector<int> indices = Triangulator::Triangulate(outline, 7);
        // An outline of n points gives n - 2 triangles: 4 for the L and 7 for the comb. The count
        // alone would not reveal overlaps, so the area is compared too, 175 and 480.
        EXPECT_EQ(indices.size(), 3 * (outline.size() - 2));
        EXPECT_NEAR(CoveredArea(outline, indices, 7), std::abs(Triangulator::Area(outline)), 1e-3f);
    }
}

TEST(TriangulatorTest, TooFewOrTangledPointsEndWithoutHanging) {
    EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vector3>{{0, 0, 0}, {1, 1, 0}}, 0).empty());
    EXPECT_TRUE(Triangulator::Triangulate(std::vector<Vector3>{}, 0).empty());
    const std::vector<Vector3> line{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    // Points on one line enclose no area, so there is no triangle to cut.
    EXPECT_TRUE(Triangulator::Triangulate(line, 0).empty());
    const std::vector<Vector3> bowTie{{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}};
    // Crossing edges have no proper cover, so only the upper limit of 3 * (4 - 2) = 6 indices is
    // asked for.
    EXPECT_LE(Triangulator::Triangulate(bowTie, 0).size(), 6u);
}

TEST(TriangulatorTest, APointOnTheBorderCountsAsInside) {
    const platform::Vector2 a{0, 0}, b{10, 0}, c{0, 10};
    // On an edge, on a corner and within. The long side is x + y = 10, so (6, 6) with its sum of
    // 12 lies outside.
    EXPECT_TRUE(Triangulator::InsideTriangle(a, b, c, {5, 0}));
    EXPECT_TRUE(Triangulator::InsideTriangle(a, b, c, {0, 0}));
    EXPECT_TRUE(Triangulator::InsideTriangle(a, b, c, {2, 2}));
    EXPECT_FALSE(Triangulator::InsideTriangle(a, b, c, {6, 6}));
}

// The index orders the map's region outlines rely on, literally.
TEST(TriangulatorTest, GivesTheExactIndexOrderOfTheReferenceOutlines) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        int offset;
        std::vector<int> expected;
    };
    // Order matters here, not just cover: the same square starts at 3 when counter-clockwise and
    // at 0 when clockwise. A change that still covers the area but cuts in another order fails
    // these cases.
    const std::vector<Case> cases{
        {"counter-clockwise unit square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0, {3, 2, 1, 1, 0, 3}},
        {"clockwise unit square", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, 0, {0, 1, 2, 2, 3, 0}},
        {"offset 10", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 10, {13, 12, 11, 11, 10, 13}},
        {"collinear points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, {}},
        {"L shape",
         {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
         0,
         {0, 5, 3, 3, 2, 0, 5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        // The name is printed on a failure, since the cases share one assertion.
        EXPECT_EQ(Triangulator::Triangulate(c.points, c.offset), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace Alpha::test
