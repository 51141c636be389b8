/*
 * Drives the native recorder on three levels: the Android variant, a probe derived from the base
 * class, and the component that sits on a camera. Recorder calls cross the Java bridge into a
 * registered helper class, whose handlers append them to one list and give the answers a test has
 * chosen. The tests then compare the recorder's return values and its InProgress state with that
 * list. The list is not reset within a test, so positions and counts in it depend on the calls
 * made before.
 */
#include "framework/core/media/NativeVideoRecorder.hpp"
#include "framework/core/media/NativeVideoRecorder_Android.hpp"
#include "framework/core/media/VideoRecorder.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "platform/native/JavaClassDefinition.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Texture.hpp"
#include "tests/framework/core/native/NativeServicesFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostra::testing {
namespace {

using Media::NativeVideoRecorder;
using Media::NativeVideoRecorder_Android;
using platform::Color32;

// A VideoRecorderHelper that records every call and answers as told.
struct RecordingHelper {
    bool startAnswer = true;
    bool stopAnswer = true;
    std::vector<platform::JavaCall> calls;

    // The handlers keep the address of this object, so it must not be copied or moved after
    // registering and must outlive the Java calls of the test.
    void Register() {
        // The answer given here is fixed at registration. The start and stop handlers are written
        // out instead, because they must read their flags at the moment of the call, which lets a
        // test change the answer halfway.
        auto record = [this](const char* method, platform::JavaValue answer) {
            return [this, method, answer](const std::vector<platform::JavaValue>& arguments) {
                calls.push_back({"helper", method, arguments});
                return answer;
            };
        };
        platform::JavaBridge::Instance().RegisterClass(
            platform::JavaClassDefinition("org.ostra.foundation.video.VideoRecorderHelper")
                .Method("startRecording",
                        [this](const std::vector<platform::JavaValue>& arguments) {
                            calls.push_back({"helper", "startRecording", arguments});
                            return platform::JavaValue(startAnswer);
                        })
                .Method("addFrameWithRawImageData", record("addFrameWithRawImageData", platform::JavaValue(true)))
                .Method("stopRecording",
                        [this](const std::vector<platform::JavaValue>& arguments) {
                            calls.push_back({"helper", "stopRecording", arguments});
                            return platform::JavaValue(stopAnswer);
                        })
                .Method("getLastOutputPath", record("getLastOutputPath", platform::JavaValue("/videos/last.mp4"))));
    }
};

class NativeVideoRecorderTest : public NativeServicesFixture {
protected:
    NativeVideoRecorderTest() {
        StartFramework();
        helper.Register();
    }

    RecordingHelper helper;
};

TEST_F(NativeVideoRecorderTest, TheAndroidVariantSendsAnAbsentPathForAnEmptyOne) {
    NativeVideoRecorder_Android recorder(2, 2);
    EXPECT_TRUE(recorder.StartRecording(""));
    ASSERT_EQ(helper.calls.size(), 1u);
    // The helper gets a null first argument, not an empty string.
    EXPECT_TRUE(helper.calls[0].arguments.at(0).IsNull());
    EXPECT_TRUE(recorder.InProgress());
    // The second start is refused before it reaches Java, which is why the call count below stays
    // at one.
    EXPECT_FALSE(recorder.StartRecording("/again.mp4")) << "already recording";
    EXPECT_EQ(helper.calls.size(), 1u);
}

TEST_F(NativeVideoRecorderTest, TheBaseDefaultPathIsTheInternalStorageFile) {
    // The dummy keeps the base's default path; its start fails but shows what it would send.
    struct PathProbe : Media::NativeVideoRecorder {
        PathProbe() : NativeVideoRecorder(2, 2) {}
        bool Supported() const override { return false; }
        // Receives the path after the base has replaced an empty one, and answers false so that
        // the recorder does not enter the recording state.
        bool StartRecordingImpl(const std::optional<std::string>& path) override {
            sent = path;
            return false;
        }
        bool StopRecordingImpl(Media::StopRecordingCallback) override { return false; }
        bool AppendFrameImpl(const std::vector<Color32>&, int, int) override { return false; }
        // Empty until the start hook runs, so the comparison below also proves that the hook was
        // reached.
        std::optional<std::string> sent;
    };
    PathProbe probe;
    EXPECT_FALSE(probe.StartRecording(""));
    EXPECT_EQ(probe.sent, std::optional<std::string>("/data/regime/vcr_temp.mp4"));
    EXPECT_FALSE(probe.InProgress());
}

TEST_F(NativeVideoRecorderTest, AFrameIsPackedTopRowFirstAsRgbBytes) {
    NativeVideoRecorder_Android recorder(2, 2);
    ASSERT_TRUE(recorder.StartRecording("/clip.mp4"));
    // Texture pixel coordinates count from the lower left: the bottom row is red, green.
    platform::Texture frame(2, 2);
    frame.SetPixel(0, 0, platform::Color(1, 0, 0, 1));
    frame.SetPixel(1, 0, platform::Color(0, 1, 0, 1));
    frame.SetPixel(0, 1, platform::Color(0, 0, 1, 0.5f));
    frame.SetPixel(1, 1, platform::Color(1, 1, 1, 1));
    EXPECT_TRUE(recorder.AppendFrame(frame, 2, 30));
    ASSERT_EQ(helper.calls.size(), 2u);
    // Index 1, because the start is call 0. This is a reference into the vector, so another
    // recorded call could leave it dangling.
    const platform::JavaCall& call = helper.calls[1];
    // The upper row (y = 1) comes first: blue 0,0,255 and white 255,255,255, then red 255,0,0 and
    // green 0,255,0. Alpha is dropped, so the half-transparent blue is sent at full strength, and
    // 4 pixels of 3 bytes give 12.
    EXPECT_EQ(call.arguments.at(0).AsBytes(),
              (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}));
    EXPECT_EQ(call.ToString(), "helper.addFrameWithRawImageData(byte[12], 2, 2, 2, 30)");

    std::vector<std::uint8_t> bytes;
    // Three pixels cannot fill a 2 x 2 frame, which needs four, so packing throws.
    EXPECT_THROW(NativeVideoRecorder_Android::PackFrame(std::vector<Color32>(3), 2, 2, bytes), platform::ArgumentError);
}

TEST_F(NativeVideoRecorderTest, AFailedStopCallsNoCallbackAndASuccessfulOneGivesThePath) {
    NativeVideoRecorder_Android recorder(2, 2);
    ASSERT_TRUE(recorder.StartRecording("/clip.mp4"));
    helper.stopAnswer = false;
    int called = 0;
    // A refused stop still ends the recording. The last logged call is stopRecording, which shows
    // that the output path was not asked for.
    EXPECT_FALSE(recorder.StopRecording([&](const std::string&) { ++called; }));
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(recorder.InProgress());
    EXPECT_EQ(helper.calls.back().method, "stopRecording");

    helper.stopAnswer = true;
    // A failed stop does not block the next start on the same recorder.
    ASSERT_TRUE(recorder.StartRecording("/clip.mp4"));
    std::string path;
    EXPECT_TRUE(recorder.StopRecording([&](const std::string& output) { path = output; }));
    EXPECT_EQ(path, "/videos/last.mp4");
    EXPECT_FALSE(recorder.StopRecording(nullptr)) << "not recording";
}

TEST_F(NativeVideoRecorderTest, ADisposedRecorderRefusesEveryRecordingOperation) {
    // Create returns the dummy here, as the unsupported answer shows.
    std::unique_ptr<NativeVideoRecorder> recorder = NativeVideoRecorder::Create(8, 8);
    EXPECT_FALSE(recorder->Supported());
    EXPECT_FALSE(recorder->StartRecording("/clip.mp4")) << "the dummy never records";
    recorder->Dispose();
    EXPECT_TRUE(recorder->Disposed());
    const platform::Texture frame(8, 8);
    // Each operation gets its own pass, because the exception from one would skip the others in a
    // shared block.
    for (int operation = 0; operation < 3; ++operation) {
        try {
            if (operation == 0) {
                recorder->StartRecording("/clip.mp4");
            } else if (operation == 1) {
                recorder->AppendFrame(frame, 1, 30);
            } else {
                recorder->StopRecording(nullptr);
            }
            ADD_FAILURE() << "operation " << operation << " ran on a disposed recorder";
        } catch (const platform::ObjectDisposedError& error) {
            // The error carries the name of the base class, not of the variant that was created.
            EXPECT_EQ(error.ObjectName(), "NativeVideoRecorder");
        }
    }
}

TEST_F(NativeVideoRecorderTest, WithTheDummyTheComponentRefusesToStartAndLeavesNoRenderTexture) {
    platform::SceneObject& object = platform::SceneObject::Create("Recorder");
    platform::Camera& camera = object.AddComponent<platform::Camera>();
    auto& recorder = object.AddComponent<Media::VideoRecorder>();
    // The default width, as no frame size has been set.
    EXPECT_EQ(recorder.FrameWidth(), 512);
    EXPECT_FALSE(recorder.StartRecording("/clip.mp4"));
    EXPECT_FALSE(recorder.InProgress());
    // The failed start must not leave the camera bound to a texture, since it would then stop
    // drawing onto the screen.
    EXPECT_EQ(camera.TargetTexture(), nullptr);
    EXPECT_FALSE(recorder.AppendFrame(1, 30));
    EXPECT_FALSE(recorder.StopRecording(nullptr));
}

}  // namespace
}  // namespace Ostra::testing
