#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"
#include "tests/platform/engine/EngineTestSupport.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::test {

// The bytes of a WAV file: a format chunk of `formatTag`, then `frames` frames of silence.
inline std::vector<std::uint8_t> WavBytes(int frames, int rate = 1000, int channels = 1, int bits = 16,
                                          std::uint16_t formatTag = 1) {
    std::vector<std::uint8_t> bytes;
    const auto put = [&bytes](std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    const auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    const std::uint32_t blockAlign = channels * bits / 8;
    const std::uint32_t dataBytes = frames * blockAlign;
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(formatTag, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * blockAlign, 4);
    put(blockAlign, 2);
    put(bits, 2);
    tag("data");
    put(dataBytes, 4);
    bytes.resize(bytes.size() + dataBytes);
    return bytes;
}

// A silent mono clip named `name` lasting `seconds` (at 1000 frames per second).
inline std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Decode(name, WavBytes(static_cast<int>(seconds * 1000.0f)));
}

// An engine in 0.25 s frames with a recording backend as the current audio output.
class AudioTest : public EngineTest {
protected:
    AudioTest() { AudioBackend::SetCurrent(&backend); }
    ~AudioTest() override { AudioBackend::SetCurrent(nullptr); }

    RecordingAudioBackend backend;
};

}  // namespace platform::test
