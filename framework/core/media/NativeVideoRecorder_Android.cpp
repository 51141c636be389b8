/*
 * Drives the Java video helper through static calls that name no recorder, so every instance
 * addresses the same helper and holds only a frame buffer of its own. The buffer is made at the
 * start, refilled by each frame and released at the stop. Frames arrive bottom row first with
 * alpha; PackFrame flips the rows and drops the alpha.
 */
#include "framework/core/media/NativeVideoRecorder_Android.hpp"

#include "platform/io/errors.hpp"
#include "platform/native/JavaClass.hpp"

namespace Ostra::Media {

namespace {

const platform::JavaClass& HelperClass() {
    // Built on the first call and then shared by all recorders.
    static const platform::JavaClass helper("org.ostra.foundation.video.VideoRecorderHelper");
    return helper;
}

}  // namespace

void NativeVideoRecorder_Android::PackFrame(const std::vector<platform::Color32>& pixels, int width, int height,
                                            std::vector<std::uint8_t>& frame) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    // Signs are tested on the ints because the casts wrap: -1 x -1 would multiply to 1 and pass
    // for a single pixel.
    if (width < 0 || height < 0 || pixels.size() != w * h) {
        throw platform::ArgumentError("The frame has " + std::to_string(pixels.size()) + " pixels, not " +
                                          std::to_string(width) + " x " + std::to_string(height),
                                      "pixels");
    }
    // A buffer already of this size is reused without a new allocation.
    frame.resize(w * h * 3);
    std::size_t out = 0;
    for (std::size_t row = 0; row < h; ++row) {
        // With w = 4 and h = 3, output row 0 reads from index 8, the last source row, and output
        // row 2 from index 0.
        const std::size_t source = (h - 1 - row) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const platform::Color32& pixel = pixels[source + x];
            frame[out++] = pixel.r;
            frame[out++] = pixel.g;
            frame[out++] = pixel.b;
        }
    }
}

bool NativeVideoRecorder_Android::StartRecordingImpl(const std::optional<std::string>& outputFilePath) {
    _frameData.emplace(static_cast<std::size_t>(FrameWidth()) * static_cast<std::size_t>(FrameHeight()) * 3);
    return HelperClass()
        .CallStatic("startRecording", outputFilePath ? platform::JavaValue(*outputFilePath) : platform::JavaValue(),
                    FrameWidth(), FrameHeight(), _bitrate, FramesPerSecond, _iframeInterval)
        .AsBool();
}

bool NativeVideoRecorder_Android::AppendFrameImpl(const std::vector<platform::Color32>& pixels, int framesCount,
                                                  int framesPerSecond) {
    // A missing buffer is made empty here, since PackFrame sizes it.
    std::vector<std::uint8_t>& frame = _frameData ? *_frameData : _frameData.emplace();
    PackFrame(pixels, FrameWidth(), FrameHeight(), frame);
    return HelperClass()
        .CallStatic("addFrameWithRawImageData", frame, FrameWidth(), FrameHeight(), framesCount, framesPerSecond)
        .AsBool();
}

bool NativeVideoRecorder_Android::StopRecordingImpl(StopRecordingCallback callback) {
    _frameData.reset();
    const bool stopped = HelperClass().CallStatic("stopRecording").AsBool();
    if (stopped && callback) {
        // Asked for only after a successful stop; a null path becomes an empty string, and the
        // callback runs before this method returns.
        const platform::JavaValue path = HelperClass().CallStatic("getLastOutputPath");
        callback(path.IsNull() ? std::string() : path.AsString());
    }
    return stopped;
}

}  // namespace Ostra::Media
