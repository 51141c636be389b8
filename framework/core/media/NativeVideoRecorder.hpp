#pragma once

#include "platform/engine/Color32.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

namespace Ostra::Media {

// Gets the finished file's path (empty when the platform gave none).
using StopRecordingCallback = std::function<void(const std::string& outputFilePath)>;

// Writes frames into a video file through the platform's encoder. One recorder per
// recording, made by Create; here that is always the dummy, so every start fails cleanly.
// Once disposed, every recording operation raises ObjectDisposedError naming
// "NativeVideoRecorder". Main thread only.
class NativeVideoRecorder {
public:
    // A new recorder of that frame size: the dummy variant in this configuration.
    static std::unique_ptr<NativeVideoRecorder> Create(int frameWidth, int frameHeight);

    virtual ~NativeVideoRecorder() = default;
    NativeVideoRecorder(const NativeVideoRecorder&) = delete;
    NativeVideoRecorder& operator=(const NativeVideoRecorder&) = delete;

    int FrameWidth() const { return _frameWidth; }
    int FrameHeight() const { return _frameHeight; }
    bool InProgress() const { return _inProgress; }
    bool Disposed() const { return _disposed; }

    // Marks the recorder disposed; nothing native is released.
    void Dispose();
    virtual bool Supported() const = 0;

    // False while recording. An empty path takes GetDefaultPath(); InProgress becomes the
    // platform's answer, which is returned.
    bool StartRecording(const std::string& outputFilePath);
    // False when not recording; else the texture's pixels (rows from the bottom up) as one
    // or more frames.
    bool AppendFrame(const platform::Texture& texture, int framesCount, int framesPerSecond);
    // False when not recording; else ends the recording (InProgress false whatever the
    // platform answers) and returns the platform's answer. The callback runs only when the
    // stop succeeded.
    bool StopRecording(StopRecordingCallback callback);

protected:
    NativeVideoRecorder(int frameWidth, int frameHeight) : _frameWidth(frameWidth), _frameHeight(frameHeight) {}

    virtual void Dispose(bool /*disposing*/) {}
    // `outputFilePath`: none when neither the caller nor GetDefaultPath gave one.
    virtual bool StartRecordingImpl(const std::optional<std::string>& outputFilePath) = 0;
    virtual bool StopRecordingImpl(StopRecordingCallback callback) = 0;
    // Width x height colours (red, green, blue, alpha), rows from the bottom of the image up.
    virtual bool AppendFrameImpl(const std::vector<platform::Color32>& pixels, int framesCount, int framesPerSecond) = 0;
    // The framework's internal storage path joined with "vcr_temp.mp4".
    virtual std::optional<std::string> GetDefaultPath();
    virtual bool AppendPngFrameImpl(const std::vector<std::uint8_t>& /*data*/, int /*framesCount*/,
                                    int /*framesPerSecond*/) {
        return false;
    }

private:
    void ThrowIfDisposed() const;

    int _frameWidth;
    int _frameHeight;
    bool _inProgress = false;
    bool _disposed = false;
};

}  // namespace Ostra::Media
