/*
 * Checks an overlay that covers the screen around a rectangular hole. Its vertices are relative to
 * its position: a 4 x 4 grid for the hole and its band, then four for the screen's corners. Build
 * needs the screen size first, and takes it from the camera where it was left at 0. The remaining
 * tests follow the move action step by step, check the colliders that block everything but the
 * hole, and fix which operations the overlay refuses.
 */
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/material_assets.hpp"
#include "tests/ui/controls/ControlTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/meshes/ShurikenMesh.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Alpha::test {
namespace {

using platform::Vector2;
using platform::Vector3;

class ShurikenMeshTest : public ControlTest {
protected:
    ShurikenMeshTest() { platform::RegisterMaterialAssets(engine.Resources()); }

    // An overlay on a 1280 x 720 screen.
    ShurikenMesh& Overlay(Vector3 position, Vector2 size, float bound) {
        ShurikenMesh& overlay = Make<ShurikenMesh>("Mist");
        // Set before Build, which places the outer corners from these values.
        overlay.ScreenWidth = 1280;
        overlay.ScreenHeight = 720;
        overlay.Build(position, size, platform::Color::Black(), bound);
        return overlay;
    }
};

TEST_F(ShurikenMeshTest, TheGridLinesLieAtTheHoleAndItsBand) {
    ShurikenMesh& overlay = Overlay({640, 360, 0}, {100, 100}, 10);
    const auto& vertices = overlay.Mesh()->Vertices();
    ASSERT_EQ(vertices.size(), 20u);
    // Half the hole is 50 and the band adds 10 on each side. The lines are the same for columns
    // and rows because the hole is square.
    const float lines[4] = {-60, -50, 50, 60};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(vertices[static_cast<std::size_t>(4 * row + column)], Vector3(lines[column], lines[row], 0));
        }
    }
    EXPECT_EQ(overlay.Mesh()->Name(), "ShurikenMesh");
    EXPECT_EQ(overlay.Mesh()->Triangles().size(), 78u);
    EXPECT_EQ(overlay.Renderer()->Material()->Shader(), ShurikenMesh::MaterialAsset);
    EXPECT_EQ(overlay.Color(), platform::Color::Black());
    EXPECT_EQ(overlay.Renderer()->SortingOrder(), 0);
}

TEST_F(ShurikenMeshTest, TheRingLiesOnTheScreensCorners) {
    ShurikenMesh& overlay = Overlay({640, 360, 0}, {300, 200}, 20);
    const auto& vertices = overlay.Mesh()->Vertices();
    // Each corner is the screen's corner minus the position: 0 - 640 = -640 and 1280 - 640 = 640.
    // Adding the position back gives screen coordinates again.
    EXPECT_EQ(vertices[16], Vector3(-640, -360, 0));
    EXPECT_EQ(vertices[17], Vector3(640, -360, 0));
    EXPECT_EQ(vertices[18], Vector3(640, 360, 0));
    EXPECT_EQ(vertices[19], Vector3(-640, 360, 0));
    EXPECT_EQ(vertices[16] + overlay.Position(), Vector3(0, 0, 0));
    EXPECT_EQ(vertices[18] + overlay.Position(), Vector3(1280, 720, 0));

    // Edges left at 0 come from the camera's visible rectangle.
    ShurikenMesh& fitted = Make<ShurikenMesh>("Vignette");
    fitted.Build({320, 568, 0}, {448, 795}, platform::Color::Black(), 60);
    EXPECT_EQ(fitted.ScreenWidth, Help::TargetScreenMax().x);
    EXPECT_EQ(fitted.ScreenHeight, Help::TargetScreenMax().y);
    EXPECT_EQ(fitted.ScreenLeft, Help::TargetScreenZero().x);
}

TEST_F(ShurikenMeshTest, MoveToSwellsAtHalfTimeAndSettlesAtTheEnd) {
    // The action lasts 1 second, so after its start it takes two steps: the middle and the end.
    engine.Time().SetFixedStep(0.5f);
    ShurikenMesh& overlay = Overlay({640, 360, 0}, {100, 100}, 10);
    auto& box = overlay.Object().AddComponent<platform::BoxCollider2D>();
    box.SetOffset({5, 5});
    // Target position, target size, duration, band width and swell. A band of -1 means keep the
    // present one.
    overlay.RunAction(std::make_shared<ShurikenMesh::ActionMoveTo>(Vector3{740, 400, 0}, Vector3{300, 200, 0}, 1.0f,
                                                                     -1.0f, 0.5f));
    // The fields take their target as soon as the action is run, before any frame moves the
    // vertices.
    EXPECT_EQ(overlay.Width, 300);
    EXPECT_EQ(overlay.Bound, 10) << "bounds -1 keeps the band";
    // The first step of an interval applies its start.
    Frames(2);
    // Vertex 15 goes from (60, 60) to (180, 120): halfway plus the swell of (0.5, 0.5).
    EXPECT_EQ(overlay.Mesh()->Vertices()[15], Vector3(120.5f, 90.5f, 0));
    // The target's outer lines lie at 0.6 of the size, 180 and 120, and the inner ones a band of
    // 10 inside them. So vertex 5 goes from (-50, -50) to (-170, -110), is half way at (-110,
    // -80), and gets half the swell outwards, 0.25 on each axis.
    EXPECT_EQ(overlay.Mesh()->Vertices()[5], Vector3(-110.25f, -80.25f, 0));
    EXPECT_EQ(overlay.Position(), Vector3(690, 380, 0));
    // The position has moved by (50, 20), so the offset gives up the same amount: 5 - 50 = -45 and
    // 5 - 20 = -15.
    EXPECT_EQ(box.Offset(), Vector2(-45, -15)) << "the collider stays where it was on the screen";
    Frames(1);
    EXPECT_EQ(overlay.Mesh()->Vertices()[15], Vector3(180, 120, 0));
    EXPECT_EQ(overlay.Mesh()->Vertices()[16], Vector3(740 - 1280, 400 - 720, 0));
    EXPECT_EQ(overlay.Position(), Vector3(740, 400, 0));
    EXPECT_EQ(box.Offset(), Vector2(-95, -35));

    // A new band width is taken.
    overlay.RunAction(std::make_shared<ShurikenMesh::ActionMoveTo>(Vector3{740, 400, 0}, Vector3{300, 200, 0}, 1.0f,
                                                                     30.0f, 0.0f));
    // One frame for the start and two for the steps. The inner corner ends at 180 - 30 = 150 and
    // 120 - 30 = 90.
    Frames(3);
    EXPECT_EQ(overlay.Bound, 30);
    EXPECT_EQ(overlay.Mesh()->Vertices()[5], Vector3(-150, -90, 0));
}

TEST_F(ShurikenMeshTest, TheHoleCollidersCoverTheScreenButTheHole) {
    ShurikenMesh& overlay = Overlay({500, 300, 0}, {200, 100}, 10);
    const auto boxes = overlay.CreateHoleCollider();
    // In the order left, top, right, bottom. The hole spans 400 to 600 across and 250 to 350 up,
    // which leaves 400 on the left, 1280 - 600 = 680 on the right, 720 - 350 = 370 above and 250
    // below.
    const Vector2 sizes[4] = {{400, 720}, {1280, 370}, {680, 720}, {1280, 250}};
    // Centre of each box minus the position. The left box is centred at (200, 360), so its offset
    // is (200 - 500, 360 - 300) = (-300, 60).
    const Vector2 offsets[4] = {{-300, 60}, {140, 235}, {440, 60}, {140, -175}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(boxes[static_cast<std::size_t>(i)]->IsTrigger());
        EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->Size(), sizes[i]) << "box " << i;
        EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->Offset(), offsets[i]) << "box " << i;
    }
    // Made top, left, right, bottom.
    EXPECT_EQ(overlay.Object().GetComponents<platform::BoxCollider2D>().front(), boxes[1]);
    EXPECT_EQ(overlay.CreateFullCollider().Offset(), Vector2(140, 60));
    // Takes effect at once: no frame passes before the list is found empty, full collider
    // included.
    overlay.ClearColidersImmediate();
    EXPECT_TRUE(overlay.Object().GetComponents<platform::BoxCollider2D>().empty());
}

TEST_F(ShurikenMeshTest, OnlyPositionAndColourAreAnimated) {
    ShurikenMesh& overlay = Overlay({640, 360, 0}, {100, 100}, 10);
    EXPECT_THROW(overlay.Scale(), platform::NotImplementedError);
    EXPECT_THROW(overlay.Rotation(), platform::NotImplementedError);
    EXPECT_THROW(overlay.SetVisible(false), platform::NotImplementedError);
    EXPECT_THROW(overlay.ActionsLocalMode(), platform::NotImplementedError);
    KSprite& sprite = Make<KSprite>("Sprite");
    ShurikenMesh::ActionMoveTo move({0, 0, 0}, {1, 1, 0}, 1, 0, 0);
    EXPECT_THROW(move.Start(sprite), platform::InvalidCastError);

    // The indexer edits the geometry, which reaches the mesh when given.
    overlay[0] = {-70, -70, 0};
    EXPECT_EQ(overlay.Mesh()->Vertices()[0], Vector3(-60, -60, 0));
    // With false the edited vertices are passed on as they are; with true they are computed afresh
    // and the edit is lost.
    overlay.RecalculateVertices(false);
    EXPECT_EQ(overlay.Mesh()->Vertices()[0], Vector3(-70, -70, 0));
    overlay.RecalculateVertices(true);
    // With no band the inner line falls on the outer one, so vertex 1 sits at -60 rather than -50.
    EXPECT_EQ(overlay.Mesh()->Vertices()[1], Vector3(-60, -60, 0)) << "regenerated without a band";

    // Replaces the black at once with transparent white, then animates the alpha up to 0.6.
    overlay.FadeIn();
    EXPECT_EQ(overlay.Color(), Palette::WhiteTransparent);
    Frames(4);
    EXPECT_EQ(overlay.Color(), (platform::Color{1, 1, 1, 0.6f}));
}

}  // namespace
}  // namespace Alpha::test
