#include "platform/backend/sdl/audio/SdlAudioBackend.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace platform::test {
namespace {

// A tone, so that the device and the channel effect have real samples to work on.
std::shared_ptr<const AudioClip> Tone(const std::string& name, int frames) {
    std::vector<std::uint8_t> bytes = WavBytes(frames, 22050);
    for (int i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(8000.0 * std::sin(i * 0.1));
        bytes[44 + 2 * i] = static_cast<std::uint8_t>(sample);
        bytes[45 + 2 * i] = static_cast<std::uint8_t>(sample >> 8);
    }
    return AudioClip::Decode(name, std::move(bytes));
}

// Runs with SDL_AUDIODRIVER=dummy (set by CTest): a device that plays into nothing.
class SdlAudioBackendTest : public EngineTest {
protected:
    SdlAudioBackendTest() : backend(SdlAudioBackend::Open()) {}

    LogCapture captured;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, OpensAndPlaysOverlappingVoicesOnChunkChannels) {
    ASSERT_NE(backend, nullptr);
    const auto tone = Tone("Audio/SFX/tone", 2205);
    std::vector<AudioBackend::VoiceId> voices;
    // More voices than the first channels: the backend adds channels instead of cutting any.
    for (int i = 0; i < 20; ++i) {
        voices.push_back(
            backend->StartVoice(tone, i == 0, VoiceMix{0.5f, i % 2 == 0 ? 700.0f : VoiceMix::OpenCutoff}));
        ASSERT_NE(voices.back(), 0u);
    }
    EXPECT_EQ(backend->ChannelCount(), 32);
    backend->SetVoiceMix(voices[0], VoiceMix{2.0f, 400.0f});
    // Lets the device thread run the effects; nothing is measured.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    backend->StopVoice(voices[0]);
    backend->StopVoice(voices[0]);
    backend->ReleaseVoice(voices[1]);
    backend->SetVoiceMix(voices[1], VoiceMix{});
    EXPECT_TRUE(captured.Entries().empty()) << captured.Entries().front().message;
}

TEST_F(SdlAudioBackendTest, SourcesPlayThroughItAndAClipItCannotDecodeIsReportedOnce) {
    ASSERT_NE(backend, nullptr);
    AudioBackend::SetCurrent(backend.get());
    const auto mixer = AudioMixer::CreateDefault();
    AudioSource& music = SceneObject::Create("Music").AddComponent<AudioSource>();
    music.SetOutputAudioMixerGroup(mixer->FindGroup("Music1"));
    music.SetClip(Tone("Audio/BGM/tone", 22050));
    music.SetLoop(true);
    music.Play();
    mixer->FindSnapshot("Music1Lowpass")->TransitionTo(0.5f);
    Frames(3);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(captured.Entries().empty());

    // 8-bit "PCM" with a block size SDL refuses: our header check passes, SDL's decoder fails.
    std::vector<std::uint8_t> odd = WavBytes(100, 22050, 1, 12);
    const auto bad = AudioClip::Decode("Audio/SFX/odd", odd);
    EXPECT_EQ(backend->StartVoice(bad, false, VoiceMix{}), 0u);
    EXPECT_EQ(backend->StartVoice(bad, false, VoiceMix{}), 0u);
    EXPECT_EQ(captured.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(captured.Contains(LogLevel::Error, "'Audio/SFX/odd' cannot be decoded"));
    music.Stop();
    AudioBackend::SetCurrent(nullptr);
}

}  // namespace
}  // namespace platform::test
