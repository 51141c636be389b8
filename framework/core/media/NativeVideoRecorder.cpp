/*
 * Keeps the recording state that the platform recorders share: the public calls check the disposed
 * and in-progress flags, then hand the work to the virtual ...Impl operations. Frames are accepted
 * only between a successful StartRecording and the next StopRecording, and each is first flattened
 * into a list of colours.
 */
#include "framework/core/media/NativeVideoRecorder.hpp"

#include "framework/core/OstraFoundation.hpp"
#include "framework/core/media/NativeVideoRecorder_Dummy.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"
#include "platform/render/Texture.hpp"

namespace Ostra::Media {

namespace {

constexpr const char* DefaultFileName = "vcr_temp.mp4";

// The texture's colours in reading order: rows from the bottom of the picture up.
std::vector<platform::Color32> BottomUpPixels(const platform::Texture& texture) {
    const platform::Image& image = texture.Pixels();
    std::vector<platform::Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()));
    // Row 0 of the image is the top of the picture, so a 2 x 2 image is read as (0,1), (1,1),
    // (0,0), (1,0).
    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x) {
            pixels.push_back(image.GetPixel(x, y));
        }
    }
    return pixels;
}

}  // namespace

std::unique_ptr<NativeVideoRecorder> NativeVideoRecorder::Create(int frameWidth, int frameHeight) {
    return std::make_unique<NativeVideoRecorder_Dummy>(frameWidth, frameHeight);
}

void NativeVideoRecorder::Dispose() {
    // The virtual overload runs before the flag is set, so an override still sees Disposed()
    // false.
    Dispose(true);
    _disposed = true;
}

bool NativeVideoRecorder::StartRecording(const std::string& outputFilePath) {
    ThrowIfDisposed();
    if (_inProgress) {
        return false;
    }
    // GetDefaultPath is virtual and may give none, which is passed on as it is.
    _inProgress = StartRecordingImpl(outputFilePath.empty() ? GetDefaultPath() : outputFilePath);
    return _inProgress;
}

bool NativeVideoRecorder::AppendFrame(const platform::Texture& texture, int framesCount, int framesPerSecond) {
    ThrowIfDisposed();
    if (!_inProgress) {
        return false;
    }
    return AppendFrameImpl(BottomUpPixels(texture), framesCount, framesPerSecond);
}

bool NativeVideoRecorder::StopRecording(StopRecordingCallback callback) {
    ThrowIfDisposed();
    if (!_inProgress) {
        return false;
    }
    // Cleared before the platform call, so a callback run from within it already sees InProgress()
    // false.
    _inProgress = false;
    return StopRecordingImpl(std::move(callback));
}

std::optional<std::string> NativeVideoRecorder::GetDefaultPath() {
    return platform::JoinPath(OstraFoundation::Instance().InternalStoragePath(), DefaultFileName);
}

void NativeVideoRecorder::ThrowIfDisposed() const {
    if (_disposed) {
        throw platform::ObjectDisposedError("NativeVideoRecorder");
    }
}

}  // namespace Ostra::Media
