/*
 * Runs a skewable label through engine frames and inspects the immediate draws found afterwards in
 * Graphics::FrameDraws(). The table cases judge the matrix by where it sends three points, so a
 * wrong entry shows as a wrong position. The last case checks what travels with a draw: layer,
 * sorting order and a null camera. Both read the list only after Frames(), which runs the update
 * that issues the draws.
 */
#include "platform/render/Graphics.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "tests/ui/text/TextLabelTestSupport.hpp"
#include "ui/text/TextLabelEx.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

using platform::Graphics;
using platform::Vector3;

struct SkewCase {
    const char* name;
    platform::Vector2 skew;
    float scale;
    // Where the ends of a 100-unit line along x at y 0 and of a 100-unit line up y are
    // drawn, relative to the drawn origin.
    Vector3 right;
    Vector3 up;
};

class SkewMatrixTest : public LabelTest, public ::testing::WithParamInterface<SkewCase> {};

const SkewCase SkewCases[] = {
    {"NoSkewDrawsLikeAPlainLabel", {0.0f, 0.0f}, 1.0f, {100.0f, 0.0f, 0.0f}, {0.0f, 100.0f, 0.0f}},
    {"ARiseOfOneFifthPerUnitOfX", {0.0f, 0.2f}, 1.0f, {100.0f, 20.0f, 0.0f}, {0.0f, 100.0f, 0.0f}},
    {"TheSkewIsNotScaled", {0.0f, 0.2f}, 0.5f, {50.0f, 20.0f, 0.0f}, {0.0f, 50.0f, 0.0f}},
    {"XShearedByY", {0.3f, 0.0f}, 1.0f, {100.0f, 0.0f, 0.0f}, {30.0f, 100.0f, 0.0f}},
};

TEST_P(SkewMatrixTest, ReplacesTheShearEntriesOfTheWorldMatrix) {
    const SkewCase& c = GetParam();
    TextLabelEx& label = AddLabel<TextLabelEx>("ab", font);
    label.Skew = c.skew;
    label.transform().SetLocalScale({c.scale, c.scale, 1.0f});
    label.transform().SetPosition({40.0f, 30.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(Graphics::FrameDraws().size(), 1u);
    const platform::ImmediateDraw& draw = Graphics::FrameDraws().front();
    EXPECT_EQ(draw.mesh, label.OwnMesh());
    EXPECT_EQ(draw.material, label.renderer()->SharedMaterial());
    // Subtracting the mapped origin below removes the position, leaving the matrix's x and y
    // columns times 100.
    const Vector3 origin = draw.matrix.MultiplyPoint3x4({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(origin, Vector3(40.0f, 30.0f, 0.0f));
    EXPECT_EQ(draw.matrix.MultiplyPoint3x4({100.0f, 0.0f, 0.0f}) - origin, c.right);
    EXPECT_EQ(draw.matrix.MultiplyPoint3x4({0.0f, 100.0f, 0.0f}) - origin, c.up);
    if (c.skew == platform::Vector2(0.0f, 0.0f)) {
        EXPECT_EQ(draw.matrix, label.transform().LocalToWorldMatrix());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SkewMatrixTest, ::testing::ValuesIn(SkewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, ASkewedLabelDrawsItselfEveryFrameWithItsRendererOff) {
    TextLabelEx& label = AddLabel<TextLabelEx>("ab", nullptr);
    label.Object().SetLayer(8);
    label.SetSortingOrder(3);
    Frames(1);
    // The label issues the draw itself; a renderer left on would draw the mesh a second time,
    // without the skew.
    EXPECT_FALSE(label.renderer()->Enabled());
    EXPECT_TRUE(Graphics::FrameDraws().empty()) << "nothing before it has a font";
    label.SetFont(font);
    Frames(2);
    ASSERT_EQ(Graphics::FrameDraws().size(), 1u) << "one draw a frame; earlier frames' are dropped";
    EXPECT_EQ(Graphics::FrameDraws().front().layer, 8);
    EXPECT_EQ(Graphics::FrameDraws().front().sortingOrder, 3);
    EXPECT_EQ(Graphics::FrameDraws().front().camera, nullptr);
}

}  // namespace
}  // namespace Alpha::test
