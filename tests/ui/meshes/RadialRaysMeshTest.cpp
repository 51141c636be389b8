/*
 * Checks a star of rays built around a centre vertex, its counts, angles and colours. Load builds
 * the first mesh at once; later changes wait for a frame, as either a recolour or a full rebuild.
 * The colour tests show that a recolour keeps the vertices, that the alpha of the control affects
 * the centre alone, and that a recolour does not cancel a rebuild already asked for.
 */
#include "game/root/actions/ActionOpacityTo.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/material_assets.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/meshes/RadialRaysMesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Alpha::test {
namespace {

using platform::Vector3;

class RadialRaysMeshTest : public ControlTest {
protected:
    RadialRaysMeshTest() { platform::RegisterMaterialAssets(engine.Resources()); }
};

TEST_F(RadialRaysMeshTest, EightRaysEveryFortyFiveDegreesAroundTheCentre) {
    RadialRaysMesh& rays = RadialRaysMesh::Create();
    EXPECT_EQ(rays.Object().Name(), "RadialRaysMesh");
    EXPECT_EQ(rays.VerticesCount(), 0);
    rays.Load();
    EXPECT_TRUE(rays.IsLoaded());
    // One centre and four vertices for each ray: 1 + 8 * 4 = 33.
    ASSERT_EQ(rays.VerticesCount(), 33);
    const platform::Mesh& mesh = *rays.Mesh();
    EXPECT_EQ(rays.Object().GetComponent<platform::MeshFilter>()->SharedMesh(), rays.Mesh());
    EXPECT_EQ(rays.Object().GetComponent<platform::MeshRenderer>()->SharedMaterial(),
              engine.Resources().Load<platform::Material>(RadialRaysMesh::MaterialAsset));
    // Three triangles a ray: 8 * 3 * 3 = 72 indices.
    EXPECT_EQ(mesh.Triangles().size(), 72u);
    // The second ray, with vertices 5 to 8: one triangle from the centre to the half ring (5 and
    // 7), then two out to the tips (6 and 8).
    EXPECT_EQ(std::vector<int>(mesh.Triangles().begin() + 9, mesh.Triangles().begin() + 18),
              (std::vector<int>{0, 5, 7, 5, 6, 7, 7, 6, 8}));
    for (int j = 0; j < 8; ++j) {
        // The middle of each ray's tips lies on its centre line.
        const Vector3 tip = (mesh.Vertices()[static_cast<std::size_t>(4 * j + 2)] +
                             mesh.Vertices()[static_cast<std::size_t>(4 * j + 4)]) * 0.5f;
        const float expected = static_cast<float>(j) * 45.0f;
        float degrees = std::atan2(tip.y, tip.x) * 180.0f / 3.14159265f;
        // atan2 gives -180 to 180, so a ray at 225 degrees comes back as -135 and is turned round.
        // The small margin keeps ray 0 from jumping to 360 when rounding makes it slightly
        // negative.
        if (degrees < -0.01f) {
            degrees += 360.0f;
        }
        EXPECT_NEAR(degrees, expected, 1e-3f) << "ray " << j;
    }
    EXPECT_EQ(rays.Size(), platform::Vector2(500, 500));
    EXPECT_EQ(mesh.Uv(), std::vector<platform::Vector2>(33));
}

TEST_F(RadialRaysMeshTest, AtLeastTwoRaysAndTheHalfRingAtTheGradientShift) {
    RadialRaysMesh& rays = RadialRaysMesh::Create();
    // One ray is raised to the minimum of two, giving 1 + 2 * 4 = 9 vertices.
    rays.SetRaysCount(1);
    EXPECT_EQ(rays.RaysCount(), 2);
    rays.SetGradientShift(0.35f);
    rays.SetRayLenght(150);
    rays.Load();
    EXPECT_EQ(rays.VerticesCount(), 9);
    // The odd indices are the half ring, at 0.35 * 150 = 52.5 from the centre. The size is twice
    // the ray length, 300.
    for (const int i : {1, 3, 5, 7}) {
        EXPECT_NEAR(rays.Mesh()->Vertices()[static_cast<std::size_t>(i)].Magnitude(), 52.5f, 1e-4f);
    }
    EXPECT_EQ(rays.Size(), platform::Vector2(300, 300));
}

TEST_F(RadialRaysMeshTest, ColoursChangeWithoutARebuildAndOnlyTheCentreFollowsTheAlpha) {
    RadialRaysMesh& rays = RadialRaysMesh::Create();
    rays.SetColor(Palette::FreeYellow);
    rays.Load();
    const std::vector<Vector3> built = rays.Mesh()->Vertices();
    // Reads the mesh anew on each call, so the checks after a recolour don't see old colours.
    const auto colors = [&] { return rays.Mesh()->Colors32(); };
    EXPECT_EQ(colors()[0], platform::Color32::FromColor(Palette::FreeYellow));
    // The alpha fades along a ray: the colour's own at the centre, 128 at the half ring, 0 at the
    // tips.
    EXPECT_EQ(colors()[1].a, 128);
    EXPECT_EQ(colors()[2].a, 0);

    rays.RunAction(std::make_shared<ActionOpacityTo>(0.2f, 0.5f));
    // The rays recolour in the frame after the action's last step.
    Frames(4);
    EXPECT_EQ(rays.Mesh()->Vertices(), built);
    EXPECT_EQ(colors()[0].a, platform::Color32::FromColor({1, 1, 1, 0.2f}).a);
    EXPECT_EQ(colors()[3].a, 128);
    EXPECT_EQ(colors()[4].a, 0);
    // Red, green and blue do follow the colour away from the centre; just the alpha there is
    // fixed.
    EXPECT_EQ(colors()[3].r, colors()[0].r);

    // A colour set after a rebuild request in the same frame still rebuilds, with it.
    rays.SetRaysCount(4);
    rays.SetColor(Palette::Red);
    // The pending level must not drop to a mere recolour, or the mesh would keep its 33 vertices
    // instead of 1 + 4 * 4 = 17.
    EXPECT_EQ(rays.Level(), RadialRaysMesh::Rebuild);
    Frames(1);
    EXPECT_EQ(rays.VerticesCount(), 17);
    EXPECT_EQ(colors()[0], platform::Color32::FromColor(Palette::Red));
}

}  // namespace
}  // namespace Alpha::test
