/*
 * Takes screenshots through the scene controller and checks their size, format and content. A
 * request is made with a callback, and the texture arrives through it when the next frame is
 * stepped. One request gives a world rectangle, whose size depends on the camera's scale, and the
 * other gives no rectangle and gets the full target.
 */
#include "game/root/SceneController.hpp"

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "tests/game/root/RecordingDelegate.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Alpha::test {
namespace {

// The root camera over a 300 x 500 off-screen target: the 640 x 1136 design fits by its
// height, 2.272 units a pixel.
class ScreenshotRenderTest : public platform::test::EngineTest {
protected:
    ScreenshotRenderTest() : target(300, 500), renderer(engine, target.Device()) {
        SceneController::Reset();
        RegisterRecordingRootCamera(engine, calls, poolsMade);
        engine.Scenes().CreateScene("Empty");
        controller = SceneController::Instance();
        // The scene is empty, so a captured pixel shows this red unless the capture itself is
        // wrong.
        controller->camera()->SetBackgroundColor(platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    ~ScreenshotRenderTest() override { SceneController::Reset(); }

    std::vector<std::string> calls;
    int poolsMade = 0;
    // The session comes before the target and the target before the renderer that uses its device;
    // destruction runs the other way round.
    platform::SdlSession sdl;
    platform::SdlSurfaceTarget target;
    platform::RenderSystem renderer;
    SceneController* controller = nullptr;
};

TEST_F(ScreenshotRenderTest, AWorldRectangleIsCapturedAtItsOnScreenSizeTruncated) {
    Frames(1);
    std::shared_ptr<platform::Texture> shot;
    controller->TakeScreenshot(ViewType::World, {0, 0, 100, 100}, [&shot](auto texture) { shot = std::move(texture); });
    EXPECT_EQ(shot, nullptr) << "taken at the end of the frame";
    Frames(1);
    ASSERT_NE(shot, nullptr);
    const platform::Vector3 far = controller->camera()->WorldToScreenPoint({100, 100, 0});
    const platform::Vector3 near = controller->camera()->WorldToScreenPoint({0, 0, 0});
    // The scale is 1136 / 500 = 2.272 units a pixel, so 100 units cover 100 / 2.272 = 44.01
    // pixels, and the texture drops the fraction to 44.
    EXPECT_NEAR(far.x - near.x, 44.01f, 0.01f) << "100 units at 2.272 a pixel";
    EXPECT_EQ(shot->Width(), 44);
    EXPECT_EQ(shot->Height(), 44);
    EXPECT_EQ(shot->Format(), platform::TextureFormat::RGB24);
    EXPECT_EQ(shot->GetPixels32()[0], (platform::Color32{255, 0, 0, 255})) << "the camera's background";

    std::shared_ptr<platform::Texture> whole;
    controller->TakeScreenshot([&whole](auto texture) { whole = std::move(texture); });
    Frames(1);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Width(), 300);
    EXPECT_EQ(whole->Height(), 500);
}

}  // namespace
}  // namespace Alpha::test
