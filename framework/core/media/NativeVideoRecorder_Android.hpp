#pragma once

#include "framework/core/media/NativeVideoRecorder.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace Ostra::Media {

// The recorder over "org.ostra.foundation.video.VideoRecorderHelper": raw RGB frames, top
// row first, 3 bytes per pixel, handed to Java. Not made by Create in this configuration.
//   start:  startRecording(path or null, width, height, -1 bit rate, 30, -1 key-frame interval)
//   frame:  addFrameWithRawImageData(byte[] frame, width, height, framesCount, framesPerSecond)
//   stop:   stopRecording(); when it succeeds and a callback is given, getLastOutputPath()
//           for the callback, at once
class NativeVideoRecorder_Android : public NativeVideoRecorder {
public:
    NativeVideoRecorder_Android(int frameWidth, int frameHeight) : NativeVideoRecorder(frameWidth, frameHeight) {}

    bool Supported() const override { return true; }

    // The pixels (rows from the bottom up) as the frame bytes Java takes: top row first,
    // red, green and blue of each pixel. ArgumentError unless there are width x height pixels.
    static void PackFrame(const std::vector<platform::Color32>& pixels, int width, int height,
                          std::vector<std::uint8_t>& frame);

protected:
    bool StartRecordingImpl(const std::optional<std::string>& outputFilePath) override;
    bool StopRecordingImpl(StopRecordingCallback callback) override;
    bool AppendFrameImpl(const std::vector<platform::Color32>& pixels, int framesCount, int framesPerSecond) override;
    // None: the Java side picks its own file.
    std::optional<std::string> GetDefaultPath() override { return std::nullopt; }

private:
    static constexpr std::int32_t _bitrate = -1;
    static constexpr std::int32_t _iframeInterval = -1;
    static constexpr std::int32_t FramesPerSecond = 30;

    // Width x height x 3 bytes while recording.
    std::optional<std::vector<std::uint8_t>> _frameData;
};

}  // namespace Ostra::Media
