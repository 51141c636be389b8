/*
 * Records a camera into a video by way of two textures: the camera draws into the first, its
 * pixels are copied into the second, and that one goes to the native recorder. StartRecording sets
 * this up, AppendFrame runs it once per call, and Clear takes it down after a failed start, a
 * successful stop or the component's destruction. The camera's target texture and enabled flag are
 * changed along the way.
 */
#include "framework/core/media/VideoRecorder.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Texture.hpp"

namespace Ostra::Media {

platform::Camera* VideoRecorder::FrameSource() {
    // An empty handle is looked up again on each call, so a camera added later is still found.
    if (!_frameSource) {
        _frameSource = Object().GetComponent<platform::Camera>();
    }
    return _frameSource.Get();
}

bool VideoRecorder::StartRecording(const std::string& path) {
    if (InProgress()) {
        return false;
    }
    _recorder = CreateRecorder(_frameWidth, _frameHeight);
    if (!_recorder->StartRecording(path)) {
        Clear();
        return false;
    }
    _rt = std::make_shared<platform::Texture>(_frameWidth, _frameHeight, platform::TextureFormat::RGBA32);
    _captureTexture = std::make_shared<platform::Texture>(_frameWidth, _frameHeight, platform::TextureFormat::RGB24);
    _captureRect = {0, 0, _frameWidth, _frameHeight};
    if (platform::Camera* camera = FrameSource()) {
        camera->SetTargetTexture(_rt);
    }
    return true;
}

bool VideoRecorder::AppendFrame(int framesCount, int framesPerSecond) {
    if (!InProgress()) {
        return false;
    }
    platform::Camera* camera = FrameSource();
    platform::RenderSystem* renderSystem = platform::RenderSystem::Current();
    // Tested before the camera is enabled, so this return leaves its flag untouched.
    if (camera == nullptr || renderSystem == nullptr) {
        return false;
    }
    camera->SetEnabled(true);
    bool appended = false;
    // When nothing was drawn no frame is appended, but the camera is still disabled below.
    if (renderSystem->RenderToTargetTexture(*camera)) {
        _captureTexture->MutablePixels().Blit(_rt->Pixels(), _captureRect.x, _captureRect.y);
        _captureTexture->Apply();
        appended = _recorder->AppendFrame(*_captureTexture, framesCount, framesPerSecond);
    }
    camera->SetEnabled(false);
    return appended;
}

bool VideoRecorder::StopRecording(StopRecordingCallback callback) {
    if (!InProgress()) {
        return false;
    }
    const std::shared_ptr<NativeVideoRecorder> recorder = _recorder;
    return recorder->StopRecording([this, callback = std::move(callback)](const std::string& outputFilePath) {
        // Clearing comes before the caller's callback, so the callback may start a new recording
        // without having its recorder and textures wiped afterwards.
        Clear();
        if (callback) {
            callback(outputFilePath);
        }
    });
}

std::unique_ptr<NativeVideoRecorder> VideoRecorder::CreateRecorder(int frameWidth, int frameHeight) {
    return NativeVideoRecorder::Create(frameWidth, frameHeight);
}

void VideoRecorder::Clear() {
    // The camera lets go of _rt before the texture is destroyed below.
    if (platform::Camera* camera = FrameSource()) {
        camera->SetTargetTexture(nullptr);
        camera->SetEnabled(false);
    }
    if (_recorder) {
        _recorder->Dispose();
        _recorder.reset();
    }
    for (std::shared_ptr<platform::Texture>* texture : {&_rt, &_captureTexture}) {
        // Every part is tested for presence, so Clear may run with nothing recorded or a second
        // time, as when OnDestroy follows a finished stop.
        if (*texture) {
            (*texture)->Destroy();
            texture->reset();
        }
    }
}

}  // namespace Ostra::Media
