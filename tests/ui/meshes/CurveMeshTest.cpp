/*
 * Checks the ribbon mesh drawn along a curve between two points, each with a handle vector.
 * Setters mark what has changed, and an update then either rebuilds the geometry or only writes
 * material values. The geometry comes from a walk along the curve that reports joints, each of
 * which becomes a pair of vertices. The tests look at the walk, at single interpolated points and
 * at the finished vertex data.
 */
#include "game/root/MathEx.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/material_assets.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/meshes/CurveMesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class CurveMeshTest : public ControlTest {
protected:
    CurveMeshTest() { platform::RegisterMaterialAssets(engine.Resources()); }

    CurveMesh& Curve() { return Make<CurveMesh>("Curve"); }

    // The joints the walk reports between its two ends.
    static int InnerJoints(CurveMesh& curve) {
        int joints = 0;
        // The walk takes a step length, not a count. It calls the first function for each joint,
        // the two ends included, hence the 2 subtracted below; the second function is not needed
        // for counting.
        curve.BuildCurve(
            1.0f / static_cast<float>(curve.SegmentsCount()), [&](Vector2, float, float) { ++joints; },
            [](Vector2, Vector2) {});
        return joints - 2;
    }
};

TEST_F(CurveMeshTest, TwentyStepsGiveFortyTwoVerticesAndAlphasFromZeroToOne) {
    CurveMesh& curve = Curve();
    curve.SetVector1({0, 50});
    curve.UpdateView();
    // Twenty steps have 21 joints with two vertices each, 42 in all, and 20 quads of two triangles
    // need 120 indices.
    EXPECT_EQ(curve.Vertices().size(), 42u);
    EXPECT_EQ(curve.Uvs().size(), 42u);
    ASSERT_EQ(curve.Colors().size(), 42u);
    EXPECT_EQ(curve.Triangles().size(), 120u);
    EXPECT_EQ(curve.Colors()[0].a, 0.0f);
    EXPECT_EQ(curve.Colors()[1].a, 0.0f);
    // The alpha at the far end is compared with a tolerance, unlike the exact 0 at the start.
    EXPECT_NEAR(curve.Colors()[40].a, 1.0f, 1e-5f);
    EXPECT_NEAR(curve.Colors()[41].a, 1.0f, 1e-5f);
    // Vertices 0 and 1 belong to the first joint, 2 and 3 to the second; the two triangles share
    // the diagonal from 0 to 3.
    EXPECT_EQ(std::vector<int>(curve.Triangles().begin(), curve.Triangles().begin() + 6),
              (std::vector<int>{0, 2, 3, 0, 3, 1}));
    // u counts dash periods along the ribbon, v runs across it.
    EXPECT_EQ(curve.Uvs()[0], Vector2(0, 0));
    EXPECT_EQ(curve.Uvs()[1], Vector2(0, 1));
    // The ends are 100 units apart, so a bent ribbon is longer than that and must hold more
    // periods than the straight distance would.
    EXPECT_GT(curve.Uvs()[40].x, 100.0f / curve.SegmentWidth());
    const auto mesh = curve.Filter()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Vertices(), curve.Vertices());
    EXPECT_TRUE(mesh->IsDynamic());
    EXPECT_EQ(curve.Renderer()->SharedMaterial()->Shader(), CurveMesh::MaterialAsset);
}

TEST_F(CurveMeshTest, OneStepGivesTwoJointsAndTheStepCountNeverFallsBelowOne) {
    CurveMesh& curve = Curve();
    // Zero and negative counts are raised to 1, which also keeps the step length of 1 / count
    // finite.
    for (const int count : {1, 0, -4}) {
        curve.SetSegmentsCount(count);
        EXPECT_EQ(curve.SegmentsCount(), 1);
        curve.RebuildMesh(true);
        EXPECT_EQ(curve.Vertices().size(), 4u);
        EXPECT_EQ(curve.Triangles(), (std::vector<int>{0, 2, 3, 0, 3, 1}));
    }
}

TEST_F(CurveMeshTest, TheWalkAccumulatesItsStepInSinglePrecision) {
    CurveMesh& curve = Curve();
    // Fifty additions of 0.02 in single precision end just below 1, leaving room for one more
    // joint before the end: 50 inner joints, not 49. Computing each position from an index would
    // change this count and the mesh with it.
    for (const auto& [steps, inner] : {std::pair{20, 19}, std::pair{30, 29}, std::pair{50, 50}}) {
        curve.SetSegmentsCount(steps);
        EXPECT_EQ(InnerJoints(curve), inner) << steps << " steps";
    }
}

TEST_F(CurveMeshTest, MaterialValuesNeverRebuildTheGeometry) {
    CurveMesh& curve = Curve();
    curve.SetVector1({0, -50});
    // The first frame builds the mesh and clears the flags, so what is marked afterwards comes
    // from the setters below.
    Frames(1);
    const auto mesh = curve.Filter()->SharedMesh();
    // A copy, so that a later rebuild could not change both sides of the comparison.
    const std::vector<Vector3> built = curve.Vertices();
    curve.SetSegmentShift(0.4f);
    curve.SetColorFactor(0.6f);
    curve.SetOpacity(0.5f);
    EXPECT_EQ(curve.Dirty(), CurveMesh::UpdateMaterialFlag);
    Frames(1);
    EXPECT_EQ(curve.Dirty(), CurveMesh::None);
    // The same mesh object must still be in place, not an equal replacement.
    EXPECT_EQ(curve.Filter()->SharedMesh(), mesh);
    EXPECT_EQ(curve.Vertices(), built);
    const auto material = curve.Renderer()->SharedMaterial();
    EXPECT_FLOAT_EQ(material->GetFloat("_shift"), 0.4f);
    EXPECT_FLOAT_EQ(material->GetFloat("_colorFactor"), 0.6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_opacity"), 0.5f);
    // Equal values mark nothing; a geometric one marks the rebuild.
    curve.SetSegmentShift(0.4f);
    // Point 0 is already at (-50, 0), so this geometric setter marks nothing either.
    curve.SetPoint0({-50, 0});
    EXPECT_EQ(curve.Dirty(), CurveMesh::None);
    curve.SetSegmentHeight(8);
    EXPECT_EQ(curve.Dirty(), CurveMesh::RebuildMeshFlag);
}

TEST_F(CurveMeshTest, TheEndsPointAlongTheirHandles) {
    CurveMesh& curve = Curve();
    curve.SetVector0({0, 180});
    curve.SetVector1({0, 180});
    Vector2 point;
    float angle = 0;
    curve.Interpolate(0, point, angle);
    // The curve leaves point 0 along its handle, straight up, at π/2.
    EXPECT_FLOAT_EQ(angle, MathEx::M_PI_2);
    EXPECT_EQ(point, Vector2(-50, 0));
    curve.Interpolate(1, point, angle);
    // It arrives at point 1 against that handle: the handle points up, so the curve comes in
    // heading down, at 3π/2.
    EXPECT_FLOAT_EQ(angle, 3 * MathEx::M_PI_2);
    EXPECT_EQ(point, Vector2(50, 0));
    // Factors outside 0..1 act as the nearer end.
    EXPECT_EQ(curve.Interpolate(-2), Vector2(-50, 0));
    EXPECT_EQ(curve.Interpolate(3), Vector2(50, 0));
    // Halfway along the symmetric arch the curve runs along +x.
    curve.Interpolate(0.5f, point, angle);
    // A heading along +x may come out as just above 0 or just below 2π. Adding 0.1 before taking
    // the remainder brings both close to 0.1, so one comparison serves.
    EXPECT_NEAR(std::fmod(angle + 0.1f, MathEx::M_PI_X_2), 0.1f, 1e-3f);
}

TEST_F(CurveMeshTest, TheNormalStaysOnTheLeftAcrossTheWrap) {
    // Heading right, first slightly down (angle just under 2π), then slightly up.
    CurveMesh& curve = Curve();
    curve.SetPoint0({0, 0});
    curve.SetPoint1({200, 0});
    // The headings at the two ends are about 6.18 and 0.10 radians. Their plain average is near π,
    // which would turn the ribbon's normal over in the middle.
    curve.SetVector0({100, -10});
    curve.SetVector1({-100, -10});
    curve.SetSegmentsCount(2);
    std::vector<float> angles;
    // A step of 0.5 is exact in binary, so the walk gives exactly three joints: start, middle and
    // end.
    curve.BuildCurve(0.5f, [&](Vector2, float a, float) { angles.push_back(a); }, [](Vector2, Vector2) {});
    ASSERT_EQ(angles.size(), 3u);
    for (const float a : angles) {
        // The walk reports the angle of the normal, not of the heading. For a tilt of about 0.1
        // its sine is 0.995, while a flipped normal would give nearly -1.
        EXPECT_GT(std::sin(a), 0.99f) << a;
    }
}

TEST_F(CurveMeshTest, ZeroHandlesTakeTheChordsDirectionAndNoVertexIsNaN) {
    CurveMesh& curve = Curve();
    // A zero handle has no direction of its own, so the line between the two points supplies it.
    curve.SetVector0({0, 0});
    curve.SetSegmentsCount(4);
    curve.UpdateView();
    for (const Vector3& v : curve.Vertices()) {
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y)) << v.x << ", " << v.y;
    }
    // A straight ribbon along x, half its height to each side.
    EXPECT_EQ(curve.Vertices().front(), Vector3(-50, 2, 0));
    EXPECT_EQ(curve.Vertices().back(), Vector3(50, -2, 0));
    Vector2 point;
    // Starts away from 0, so the check passes only if Interpolate really writes the angle.
    float angle = 1;
    curve.Interpolate(1, point, angle);
    EXPECT_FLOAT_EQ(angle, 0.0f);

    // A curve collapsed to a point still gives numbers.
    curve.SetPoint1({-50, 0});
    curve.UpdateView();
    for (const Vector3& v : curve.Vertices()) {
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
    }
}

}  // namespace
}  // namespace Alpha::test
