#pragma once

#include "platform/audio/AudioBackend.hpp"

#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace platform {

// The audio device through SDL2_mixer. Every voice, music included, plays on a chunk channel
// of its own, so two pieces of music can cross-fade; channels are added when all are busy.
// Each channel runs a small effect on the audio thread that applies the voice's gain (so
// the mixer may raise a sound above its recorded level) and its low-pass filter. Clips are
// decoded by SDL_mixer (WAV, Ogg Vorbis) on their first start and kept while the clip lives.
// SDL's audio subsystem is held for as long as the backend lives: destroy it before
// anything calls SDL_Quit.
class SdlAudioBackend final : public AudioBackend {
public:
    // The device's sample frames per second, 16-bit stereo.
    static constexpr int DeviceFrequency = 44100;

    // Opens the default audio device (SDL_AUDIODRIVER chooses the driver; "dummy" plays
    // into nothing). Null, with SDL's reason logged, when no device opens.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop, const VoiceMix& mix) override;
    void SetVoiceMix(VoiceId voice, const VoiceMix& mix) override;
    void StopVoice(VoiceId voice) override;
    void ReleaseVoice(VoiceId voice) override;

    // Channels allocated so far.
    int ChannelCount() const { return static_cast<int>(_channels.size()); }

private:
    struct Channel;
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk;
    };

    SdlAudioBackend();
    // The channel effect, on the audio thread: gain and low-pass over 16-bit stereo frames.
    static void ApplyMix(int channel, void* stream, int length, void* channelState);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void DropExpiredChunks();
    int FreeChannel();
    Channel* ChannelOf(VoiceId voice);

    // Addresses stay put: the audio thread's effects point at them.
    std::vector<std::unique_ptr<Channel>> _channels;
    std::map<VoiceId, int> _voiceChannels;
    std::map<const AudioClip*, CachedChunk> _chunks;
    VoiceId _lastVoice = 0;
};

}  // namespace platform
