/*
 * Checks the simple coloured shapes: a rectangle, a rectangle with an icon on it and a triangle.
 * Each shape is made on an object, then given its geometry and look by Build, and later setters
 * change what Build made. The tests compare exact vertices and indices, and follow the colour,
 * sorting order and layer to the renderer, the material and the icon's sprite.
 */
#include "game/root/white_texture.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/Sprite.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/meshes/RectIcon.hpp"
#include "ui/meshes/RectMesh.hpp"
#include "ui/meshes/Triangle.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

class MeshesTest : public ControlTest {};

TEST_F(MeshesTest, ARectangleIsCentredAndResizesWithoutLosingItsColour) {
    RectMesh& rect = Make<RectMesh>("Back");
    rect.Build({100, 40}, Palette::Red);
    EXPECT_EQ(rect.Mesh()->Name(), "Mesh");
    // Half of 100 x 40 is (50, 20), so the corners run lower left, upper left, upper right, lower
    // right. Both triangles share the diagonal from 0 to 2.
    EXPECT_EQ(rect.Mesh()->Vertices(), (std::vector<Vector3>{{-50, -20, 0}, {-50, 20, 0}, {50, 20, 0}, {50, -20, 0}}));
    EXPECT_EQ(rect.Mesh()->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(rect.Renderer()->Material()->GetTexture(platform::Material::MainTexture), Help::GetTexture());
    rect.SetSize({200, 40});
    // Vertex 2 is the upper right corner, so the new width of 200 puts it at x = 100 while y stays
    // 20.
    EXPECT_EQ(rect.Mesh()->Vertices()[2], Vector3(100, 20, 0));
    EXPECT_EQ(rect.Mesh()->Bounds().size, Vector3(200, 40, 0));
    EXPECT_EQ(rect.Color(), Palette::Red);
}

TEST_F(MeshesTest, SortingOrderBeforeBuildIsAppliedByBuildAndAfterAtOnce) {
    RectMesh& rect = Make<RectMesh>("Back");
    // There is nothing built to apply the order to yet, so the value has to be kept until Build.
    rect.SetSortingOrder(5);
    rect.Build({10, 10}, Palette::Red);
    EXPECT_EQ(rect.Renderer()->SortingOrder(), 5);
    rect.SetSortingOrder(6);
    EXPECT_EQ(rect.Renderer()->SortingOrder(), 6);
}

TEST_F(MeshesTest, AMaterialWithoutAColourDrawsAsGiven) {
    auto pattern = std::make_shared<platform::Material>();
    pattern->SetColor(Palette::Millitary);
    RectMesh& rect = Make<RectMesh>("Camouflage");
    // No colour is passed, so the material keeps its own, and no white texture is put on it,
    // unlike in the colour overload.
    rect.Build(pattern, {10, 10});
    EXPECT_EQ(rect.Color(), Palette::Millitary);
    EXPECT_EQ(rect.Renderer()->Material()->GetTexture(platform::Material::MainTexture), nullptr);
}

TEST_F(MeshesTest, AnIconStandsInFrontWithTheRectanglesOrderAndLayer) {
    RectIcon& icon = Make<RectIcon>("Badge");
    icon.SetSortingOrder(3);
    icon.Build(Vector3{96, 96, 0}, Palette::Gold, Atlases::Gameplay, "Button");
    ASSERT_NE(icon.Icon(), nullptr);
    EXPECT_EQ(icon.Icon()->Object().Name(), "Icon");
    EXPECT_EQ(icon.Icon()->Sprite()->SortingOrder(), 3);
    EXPECT_EQ(icon.Renderer()->SortingOrder(), 3);
    // Rectangle and icon share one sorting order, so the small z offset is what separates them.
    EXPECT_EQ(icon.Icon()->transform().LocalPosition(), Vector3(0, 0, -0.1f));
    // Both setters have to reach the child's sprite as well, or the icon would part from its
    // rectangle.
    icon.SetLayer(4);
    icon.SetSortingOrder(1);
    EXPECT_EQ(icon.Icon()->Sprite()->Object().Layer(), 4);
    EXPECT_EQ(icon.Icon()->Sprite()->SortingOrder(), 1);
    EXPECT_EQ(icon.Renderer()->SortingOrder(), 1);
}

TEST_F(MeshesTest, ATriangleHasItsTipAtTheOrigin) {
    Triangle& triangle = Make<Triangle>("Pointer");
    // The arguments are the two base corners; the tip is added as vertex 0 at (0, 0, 0), so
    // placing the object places the tip.
    triangle.Build({-10, 20}, {10, 20}, Palette::Red);
    EXPECT_EQ(triangle.Mesh()->Name(), "Triangle");
    EXPECT_EQ(triangle.Mesh()->Vertices(), (std::vector<Vector3>{{0, 0, 0}, {-10, 20, 0}, {10, 20, 0}}));
    EXPECT_EQ(triangle.Mesh()->Triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(triangle.Color(), Palette::Red);
    triangle.SetColor(Palette::Teal);
    EXPECT_EQ(triangle.Renderer()->Material()->Color(), Palette::Teal);
}

}  // namespace
}  // namespace Alpha::test
