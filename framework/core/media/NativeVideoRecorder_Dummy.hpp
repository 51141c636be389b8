#pragma once

#include "framework/core/media/NativeVideoRecorder.hpp"

namespace Ostra::Media {

// The recorder where there is no encoder: every operation answers false.
class NativeVideoRecorder_Dummy : public NativeVideoRecorder {
public:
    NativeVideoRecorder_Dummy(int frameWidth, int frameHeight) : NativeVideoRecorder(frameWidth, frameHeight) {}

    bool Supported() const override { return false; }

protected:
    bool StartRecordingImpl(const std::optional<std::string>&) override { return false; }
    bool StopRecordingImpl(StopRecordingCallback) override { return false; }
    bool AppendFrameImpl(const std::vector<platform::Color32>&, int, int) override { return false; }
};

}  // namespace Ostra::Media
