/*
 * Checks how a canvas is placed relative to its camera, and how a scaler turns a screen size into
 * a scale factor.
 */
#include "platform/render/Camera.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/CanvasScaler.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

class CanvasTest : public EngineTest {};

TEST_F(CanvasTest, ACanvasStandsInFrontOfItsCameraAndFollowsIt) {
    SceneObject& cameraObject = SceneObject::Create("Camera");
    cameraObject.transform().SetPosition({5.0f, 6.0f, -100.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    SceneObject& root = SceneObject::Create("Root");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(-15.0f);
    // No frame has run yet, so the setters alone must place the canvas: z = -100 + (-15) = -115.
    EXPECT_EQ(root.transform().Position(), (Vector3{5.0f, 6.0f, -115.0f}));

    cameraObject.transform().SetPosition({1.0f, 2.0f, -50.0f});
    // Moving the camera does not go through the canvas, so a frame is run before the new position
    // is checked.
    Frames(1);
    EXPECT_EQ(root.transform().Position(), (Vector3{1.0f, 2.0f, -65.0f}));

    // Only the camera mode places it.
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    cameraObject.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(root.transform().Position(), (Vector3{1.0f, 2.0f, -65.0f}));
}

TEST_F(CanvasTest, AnExpandingScalerKeepsTheWholeReferenceAreaVisible) {
    CanvasScaler& scaler = SceneObject::Create("Root").AddComponent<CanvasScaler>();
    // The mode is still the default here, which ignores the screen size.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({540.0f, 1920.0f}), 1.0f);
    scaler.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.ScreenMatchMode = CanvasScreenMatchMode::Expand;
    scaler.ReferenceResolution = {1080.0f, 1920.0f};
    // Expand takes the smaller ratio: min(540 / 1080, 1920 / 1920) = 0.5, and min(2, 1) = 1 for
    // the wide screen.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({540.0f, 1920.0f}), 0.5f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({2160.0f, 1920.0f}), 1.0f);
    scaler.ScreenMatchMode = CanvasScreenMatchMode::Shrink;
    // Shrink takes the larger ratio, max(2, 1) = 2.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor({2160.0f, 1920.0f}), 2.0f);
}

}  // namespace
}  // namespace platform::test
