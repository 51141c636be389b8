/*
 * Checks a camera's view rectangle, point conversions and layer mask, with expected values that
 * follow from the fixture's 400 by 200 screen and camera position.
 */
#include "platform/render/Camera.hpp"

#include "platform/engine/SceneObject.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

namespace platform::test {
namespace {

class CameraTest : public EngineTest {
protected:
    CameraTest() {
        engine.Scenes().CreateScene("Test");
        engine.Screen().SetSize(400, 200);
        SceneObject& object = SceneObject::Create("Camera");
        object.transform().SetPosition({10.0f, 20.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
    }

    Camera* camera = nullptr;
};

TEST_F(CameraTest, ViewFollowsTheScreenAspectAroundThePosition) {
    // 10 units high, twice as wide as the 2:1 screen.
    EXPECT_EQ(camera->ViewRect(), (Rect{0.0f, 15.0f, 20.0f, 10.0f}));
    // The right half is 200 by 200 pixels, so at aspect 1 the view narrows to 10 units, still
    // centred on x = 10.
    camera->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera->PixelRect(), (Rect{200.0f, 0.0f, 200.0f, 200.0f}));
    EXPECT_EQ(camera->ViewRect(), (Rect{5.0f, 15.0f, 10.0f, 10.0f}));
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    const Vector3 screen = camera->WorldToScreenPoint({5.0f, 20.0f, 0.0f});
    // x = 5 is a quarter along the 20-unit view, giving 400 / 4 = 100; z is the depth from the
    // camera, 0 - (-10) = 10.
    EXPECT_EQ(screen, (Vector3{100.0f, 100.0f, 10.0f}));
    EXPECT_EQ(camera->ScreenToWorldPoint(screen), (Vector3{5.0f, 20.0f, 0.0f}));
    EXPECT_EQ(camera->WorldToViewportPoint({20.0f, 25.0f, 0.0f}), (Vector3{1.0f, 1.0f, 10.0f}));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    camera->SetCullingMask(1u << 8);
    EXPECT_TRUE(camera->SeesLayer(8));
    EXPECT_FALSE(camera->SeesLayer(0));
    // Neither -1 nor 32 has a bit in a 32-bit mask.
    EXPECT_FALSE(camera->SeesLayer(-1));
    EXPECT_FALSE(camera->SeesLayer(32));
}

}  // namespace
}  // namespace platform::test
