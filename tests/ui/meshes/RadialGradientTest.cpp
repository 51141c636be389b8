/*
 * Checks how the radial gradient maps its texture coordinates and how its frame-shaped variant
 * lays out vertices. Size, proportion and shift alter the coordinates and so need a rebuild, while
 * the spread is a material value and leaves the mesh alone. The action test steps time by a fixed
 * amount to catch the shift half way. The frame test fixes the grid, the outer corners and the
 * index order that joins them.
 */
#include "platform/io/errors.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/material_assets.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/meshes/RadialGradient.hpp"
#include "ui/meshes/ShurikenGradient.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class RadialGradientTest : public ControlTest {
protected:
    RadialGradientTest() { platform::RegisterMaterialAssets(engine.Resources()); }

    // Applies pending changes at once, so the table test needs no frame between setting values and
    // reading them.
    static std::vector<Vector2> Uvs(GradientMesh& gradient) {
        gradient.UpdateView(false);
        return gradient.Filter()->SharedMesh()->Uv();
    }
};

// One row of the table: e is the expected inset of the horizontal coordinate from 0 and 1, f that
// of the vertical one.
struct UvCase {
    Vector2 size;
    bool proportional;
    float shift;
    float e;
    float f;
};

TEST_F(RadialGradientTest, TheUvsFollowTheShapeAndTheShift) {
    // The shift insets the longer side, and a proportional gradient scales the remaining span for
    // the shorter side. For 400 x 200 with shift 0.2 the span is 1 - 2 * 0.2 = 0.6, the short side
    // gets 0.6 * 200 / 400 = 0.3, and its inset is (1 - 0.3) / 2 = 0.35. Without a shift the same
    // steps give 0.25. When not proportional, both insets equal the shift.
    const UvCase cases[] = {
        {{400, 200}, true, 0.0f, 0.0f, 0.25f},  {{400, 200}, false, 0.0f, 0.0f, 0.0f},
        {{200, 400}, true, 0.0f, 0.25f, 0.0f},  {{300, 300}, true, 0.0f, 0.0f, 0.0f},
        {{300, 300}, false, 0.0f, 0.0f, 0.0f},  {{400, 200}, false, 0.15f, 0.15f, 0.15f},
        {{400, 200}, true, 0.2f, 0.2f, 0.35f},
    };
    for (const UvCase& c : cases) {
        RadialGradient& gradient = Make<RadialGradient>("Fade");
        gradient.SetContentSize(c.size);
        gradient.SetProportional(c.proportional);
        gradient.SetUvShift(c.shift);
        const std::vector<Vector2> uvs = Uvs(gradient);
        ASSERT_EQ(uvs.size(), 4u);
        // Same corner order as the vertices: lower left, upper left, upper right, lower right.
        const std::vector<Vector2> expected{{c.e, c.f}, {c.e, 1 - c.f}, {1 - c.e, 1 - c.f}, {1 - c.e, c.f}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(uvs[i].x, expected[i].x, 1e-6f) << c.size.x << " x " << c.size.y << " shift " << c.shift;
            EXPECT_NEAR(uvs[i].y, expected[i].y, 1e-6f) << c.size.x << " x " << c.size.y << " shift " << c.shift;
        }
        const auto& mesh = *gradient.Filter()->SharedMesh();
        // The quad starts at the origin and grows to the content size; it is not centred.
        EXPECT_EQ(mesh.Vertices(), (std::vector<Vector3>{{0, 0, 0}, {0, c.size.y, 0}, {c.size.x, c.size.y, 0}, {c.size.x, 0, 0}}));
        EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    }
}

TEST_F(RadialGradientTest, TheSpreadReachesTheMaterialWithoutARebuild) {
    RadialGradient& gradient = Make<RadialGradient>("Fade");
    gradient.SetColor1(platform::Color::Black());
    Frames(1);
    const auto material = gradient.Renderer()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Shader(), RadialGradient::MaterialAsset);
    EXPECT_EQ(material->GetColor("_color1"), platform::Color::Black());
    const auto mesh = gradient.Filter()->SharedMesh();
    const std::vector<Vector2> before = mesh->Uv();

    // Only the Material flag may appear, and the same mesh object with the same coordinates must
    // still be there after the frame.
    gradient.SetUvSpread(0.7f);
    EXPECT_EQ(gradient.Dirty(), GradientMesh::Material);
    Frames(1);
    EXPECT_FLOAT_EQ(material->GetFloat("_spread"), 0.7f);
    EXPECT_EQ(gradient.Filter()->SharedMesh(), mesh);
    EXPECT_EQ(mesh->Uv(), before);
    EXPECT_EQ(gradient.Dirty(), GradientMesh::None);

    // Unchanged values mark nothing.
    gradient.SetUvSpread(0.7f);
    gradient.SetUvShift(0.0f);
    gradient.SetProportional(true);
    EXPECT_EQ(gradient.Dirty(), GradientMesh::None);
}

TEST_F(RadialGradientTest, UvShiftToPassesHalfWayAtHalfTimeAndEndsAtItsValue) {
    // Half of the action's 0.3 seconds, so the steps fall on its start, middle and end: 0.15, then
    // (0.15 + 0.1) / 2 = 0.125, then 0.1.
    engine.Time().SetFixedStep(0.15f);
    RadialGradient& gradient = Make<RadialGradient>("Fade");
    gradient.SetProportional(false);
    gradient.SetUvShift(0.15f);
    Frames(1);
    gradient.RunAction(std::make_shared<RadialGradient::ActionUvShiftTo>(0.1f, 0.3f));
    // The first step of an interval applies its start.
    Frames(2);
    EXPECT_NEAR(gradient.UvShift(), 0.125f, 1e-6f);
    // The new shift is still pending after the frame, so the mesh is updated by hand before its
    // coordinates are read.
    EXPECT_EQ(gradient.Dirty(), GradientMesh::Mesh);
    gradient.UpdateView(false);
    EXPECT_NEAR(gradient.Filter()->SharedMesh()->Uv()[0].x, 0.125f, 1e-6f);
    Frames(1);
    EXPECT_FLOAT_EQ(gradient.UvShift(), 0.1f);

    // Any other target is an invalid cast.
    KSprite& sprite = Make<KSprite>("Sprite");
    RadialGradient::ActionUvShiftTo action(0.1f, 0.3f);
    EXPECT_THROW(action.Start(sprite), platform::InvalidCastError);
}

TEST_F(RadialGradientTest, TheShurikenFrameHasTwentyVerticesAndSeventyEightIndices) {
    ShurikenGradient& frame = Make<ShurikenGradient>("Frame");
    frame.SetContentSize({600, 400});
    // These are plain fields that mark nothing themselves, so they are set before the first frame
    // builds the mesh.
    frame.BoundSize = {10, 20};
    frame.GradientSize = {30, 40};
    frame.SetColor2(platform::Color::Black());
    Frames(1);
    const auto& mesh = *frame.Filter()->SharedMesh();
    EXPECT_EQ(mesh.Name(), "ShurikenGradient");
    ASSERT_EQ(mesh.VertexCount(), 20);
    // The first sixteen vertices form a 4 x 4 grid, index 4 * row + column. The columns lie at 10,
    // 10 + 30 = 40, 590 - 30 = 560 and 600 - 10 = 590, the rows at 20, 60, 340 and 380. Vertices
    // 16 to 19 are the corners of the content.
    EXPECT_EQ(mesh.Vertices()[0], Vector3(10, 20, 0));
    EXPECT_EQ(mesh.Vertices()[5], Vector3(40, 60, 0));
    EXPECT_EQ(mesh.Vertices()[10], Vector3(560, 340, 0));
    EXPECT_EQ(mesh.Vertices()[15], Vector3(590, 380, 0));
    EXPECT_EQ(mesh.Vertices()[18], Vector3(600, 400, 0));
    EXPECT_EQ(mesh.Uv()[6], Vector2(0.5f, 0.5f));
    EXPECT_EQ(mesh.Uv()[13], Vector2(0.5f, 1));
    EXPECT_EQ(mesh.Uv()[17], Vector2(1, 0));
    // Nine grid cells and four side quads out to the corners, six indices each: 13 * 6 = 78.
    // Offset 48 is the ninth cell, and the last six indices are the left side.
    ASSERT_EQ(mesh.Triangles().size(), 78u);
    EXPECT_EQ(std::vector<int>(mesh.Triangles().begin(), mesh.Triangles().begin() + 6),
              (std::vector<int>{0, 4, 5, 0, 5, 1}));
    EXPECT_EQ(std::vector<int>(mesh.Triangles().begin() + 48, mesh.Triangles().begin() + 54),
              (std::vector<int>{10, 14, 15, 10, 15, 11}));
    EXPECT_EQ(std::vector<int>(mesh.Triangles().end() - 6, mesh.Triangles().end()),
              (std::vector<int>{19, 12, 0, 19, 0, 16}));
    // The material's own spread stays.
    const auto material = frame.Renderer()->SharedMaterial();
    EXPECT_EQ(material->GetColor("_color2"), platform::Color::Black());
    EXPECT_FLOAT_EQ(material->GetFloat("_spread"), 0.0f);
}

}  // namespace
}  // namespace Alpha::test
