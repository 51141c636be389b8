#pragma once

#include "framework/core/media/NativeVideoRecorder.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>
#include <string>

namespace platform {
class Camera;
class Texture;
}  // namespace platform

namespace Ostra::Media {

// Records what the camera on its object sees: on each AppendFrame the camera draws once into
// an off-screen texture of the frame size, which is read back and handed to a native
// recorder. Outside AppendFrame the camera stays disabled while a recording runs. With the
// dummy recorder of this configuration StartRecording answers false and leaves nothing
// behind. Main thread only.
class VideoRecorder : public platform::Component {
public:
    static constexpr int DefaultFrameSize = 512;

    int FrameWidth() const { return _frameWidth; }
    int FrameHeight() const { return _frameHeight; }
    // For the next recording.
    void SetFrameSize(int width, int height) {
        _frameWidth = width;
        _frameHeight = height;
    }
    // The camera on the same object, looked up on first use and kept; null when there is none.
    platform::Camera* FrameSource();

    bool InProgress() const { return _recorder && _recorder->InProgress(); }
    // False while recording. A native recorder that fails to start is dropped at once.
    bool StartRecording(const std::string& path);
    // False when not recording, when the camera cannot draw off-screen (no render system,
    // or no camera), or as the native recorder answers.
    bool AppendFrame(int framesCount, int framesPerSecond);
    // False when not recording; else the native stop's answer. A stop that succeeds drops
    // the recording (textures and recorder) and then calls the callback with the file's
    // path; one that fails leaves the textures in place, no longer recording.
    bool StopRecording(StopRecordingCallback callback);

protected:
    // The native recorder of a new recording (NativeVideoRecorder::Create).
    virtual std::unique_ptr<NativeVideoRecorder> CreateRecorder(int frameWidth, int frameHeight);

    void OnDestroy() override { Clear(); }

private:
    void Clear();

    int _frameWidth = DefaultFrameSize;
    int _frameHeight = DefaultFrameSize;
    platform::WeakHandle<platform::Camera> _frameSource;
    // Shared so that a stop whose callback clears the recording keeps the recorder alive
    // until its own call returns.
    std::shared_ptr<NativeVideoRecorder> _recorder;
    std::shared_ptr<platform::Texture> _rt;
    std::shared_ptr<platform::Texture> _captureTexture;
    platform::RectInt _captureRect{};
};

}  // namespace Ostra::Media
