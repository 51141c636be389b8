/*
 * Runs the recorder component with a real render system and checks the pixels that arrive at the
 * Java side. Starting gives the camera a target texture, appending a frame draws the camera into
 * it and sends the packed bytes over the bridge, and stopping takes the texture away if the helper
 * agrees. The fixture's handlers collect the bytes and decide how the stop is answered.
 */
#include "framework/core/media/NativeVideoRecorder_Android.hpp"
#include "framework/core/media/VideoRecorder.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/native/JavaClassDefinition.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Texture.hpp"
#include "tests/framework/core/native/NativeServicesFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

// The recorder component over the Android variant, which the product never makes.
class AndroidVideoRecorder : public Media::VideoRecorder {
protected:
    // The component obtains its native recorder through this factory, so overriding it is enough
    // to route frames to the bridge. With the default dummy the start would fail.
    std::unique_ptr<Media::NativeVideoRecorder> CreateRecorder(int frameWidth, int frameHeight) override {
        return std::make_unique<Media::NativeVideoRecorder_Android>(frameWidth, frameHeight);
    }
};

class VideoRecorderRenderTest : public NativeServicesFixture {
protected:
    VideoRecorderRenderTest() {
        StartFramework();
        platform::JavaBridge::Instance().RegisterClass(
            platform::JavaClassDefinition("org.ostra.foundation.video.VideoRecorderHelper")
                .Method("startRecording", [](const auto&) { return platform::JavaValue(true); })
                .Method("addFrameWithRawImageData",
                        [this](const std::vector<platform::JavaValue>& arguments) {
                            frames.push_back(arguments.at(0).AsBytes());
                            return platform::JavaValue(true);
                        })
                .Method("stopRecording", [this](const auto&) { return platform::JavaValue(stopAnswer); })
                .Method("getLastOutputPath", [](const auto&) { return platform::JavaValue("/videos/take.mp4"); }));
    }

    std::vector<std::vector<std::uint8_t>> frames;
    // Read when the stop arrives, so a test can change it between two recordings.
    bool stopAnswer = true;
};

TEST_F(VideoRecorderRenderTest, EachFrameIsTheCameraDrawnOffScreenAndTheStopClearsTheRecording) {
    // The session is declared before the target and the render system so that it is destroyed
    // after them.
    const platform::SdlSession sdl;
    platform::SdlSurfaceTarget screen(64, 48);
    platform::RenderSystem renderSystem(*engine, screen.Device());
    platform::SceneObject& object = platform::SceneObject::Create("RecorderCamera");
    platform::Camera& camera = object.AddComponent<platform::Camera>();
    camera.SetBackgroundColor(platform::Color(1, 0, 0, 1));
    auto& recorder = object.AddComponent<AndroidVideoRecorder>();
    // Set before the start, so that the texture is made in this size.
    recorder.SetFrameSize(4, 2);

    ASSERT_TRUE(recorder.StartRecording("/clip.mp4"));
    ASSERT_TRUE(camera.TargetTexture());
    EXPECT_EQ(camera.TargetTexture()->Width(), 4);
    Step();
    // The camera clears to red, so a red screen pixel would mean it had drawn there despite its
    // target texture.
    EXPECT_NE(renderSystem.ReadScreenPixels({0, 0, 1, 1}).GetPixel(0, 0), (platform::Color32{255, 0, 0, 255}))
        << "a camera with a target texture never draws onto the screen";

    EXPECT_TRUE(recorder.AppendFrame(1, 30));
    EXPECT_FALSE(camera.Enabled()) << "the camera only draws when a frame is asked for";
    ASSERT_EQ(frames.size(), 1u);
    std::vector<std::uint8_t> red;
    // Nothing but the background is in view: 4 x 2 red pixels of 3 bytes make 24 bytes.
    for (int i = 0; i < 4 * 2; ++i) {
        red.insert(red.end(), {255, 0, 0});
    }
    EXPECT_EQ(frames[0], red);

    stopAnswer = false;
    EXPECT_FALSE(recorder.StopRecording(nullptr));
    EXPECT_TRUE(camera.TargetTexture()) << "a failed stop leaves the textures in place";
    EXPECT_FALSE(recorder.InProgress());

    stopAnswer = true;
    // Starting again works although the failed stop left its textures behind.
    ASSERT_TRUE(recorder.StartRecording("/clip.mp4"));
    std::string path;
    EXPECT_TRUE(recorder.StopRecording([&](const std::string& output) { path = output; }));
    EXPECT_EQ(path, "/videos/take.mp4");
    // Only the accepted stop releases the camera, and later frames are then refused.
    EXPECT_EQ(camera.TargetTexture(), nullptr);
    EXPECT_FALSE(recorder.AppendFrame(1, 30));
}

}  // namespace
}  // namespace Ostra::testing
