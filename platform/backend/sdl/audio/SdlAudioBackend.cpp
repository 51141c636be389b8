/*
 * Plays clips through SDL_mixer, with gain and a low-pass filter applied per channel by an effect
 * callback. Starting a voice decodes its clip or finds it in the cache, takes an idle channel,
 * sets the mix and registers the effect before playing. Later calls name the voice by its id,
 * which is mapped to a channel and checked against the voice that channel holds. The main thread
 * and the audio callback share only the Channel objects, whose gain and coefficient are atomics.
 */
#include "platform/backend/sdl/audio/SdlAudioBackend.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/io/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {
namespace {

constexpr int InitialChannels = 16;
constexpr int DeviceChannels = 2;
constexpr int BufferFrames = 1024;

// The one-pole low-pass coefficient for a cutoff; 1 passes everything.
float LowpassCoefficient(float cutoff) {
    if (cutoff >= VoiceMix::OpenCutoff) {
        return 1.0f;
    }
    // The cutoff is raised to at least 1, so the coefficient stays above 0 and the filter keeps
    // moving. A cutoff of a tenth of the device frequency gives 1 - exp(-0.628), about 0.47.
    const double fraction = std::max(cutoff, 1.0f) / SdlAudioBackend::DeviceFrequency;
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * fraction));
}

}  // namespace

// One mixer channel. The main thread writes the atomics at any time; the filter memory is
// reset only while the channel is idle and its effect unregistered (registering takes
// SDL_mixer's audio lock, which publishes the reset to the audio thread).
struct SdlAudioBackend::Channel {
    // 0 while no voice owns the channel, though the sound of a released voice may still be playing
    // on it.
    VoiceId voice = 0;
    std::atomic<float> gain = 1.0f;
    std::atomic<float> coefficient = 1.0f;
    float memory[DeviceChannels] = {};

    void SetMix(const VoiceMix& mix) {
        // Relaxed order is enough: each value stands alone, and a buffer mixed with the new gain
        // and the old coefficient does no harm.
        gain.store(std::max(mix.gain, 0.0f), std::memory_order_relaxed);
        coefficient.store(LowpassCoefficient(mix.cutoff), std::memory_order_relaxed);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("SDL audio: the audio subsystem does not start: ") + SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Warning(std::string("SDL audio: Ogg Vorbis support is missing: ") + Mix_GetError());
    }
    // No changes allowed: the channel effect works on exactly this format.
    if (Mix_OpenAudioDevice(DeviceFrequency, AUDIO_S16SYS, DeviceChannels, BufferFrames, nullptr, 0) != 0) {
        Log::Error(std::string("SDL audio: no audio device opens: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::SdlAudioBackend() {
    Mix_AllocateChannels(InitialChannels);
    for (int i = 0; i < InitialChannels; ++i) {
        // Held by pointer because the registered effect keeps the Channel's address, which must
        // not move when the vector grows.
        _channels.push_back(std::make_unique<Channel>());
    }
}

SdlAudioBackend::~SdlAudioBackend() {
    // Halted first, so that nothing plays from the chunks while they are freed; the chunks go
    // before the device closes.
    Mix_HaltChannel(-1);
    for (const auto& [clip, cached] : _chunks) {
        if (cached.chunk != nullptr) {
            Mix_FreeChunk(cached.chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::VoiceId SdlAudioBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                                  const VoiceMix& mix) {
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (chunk == nullptr) {
        return 0;
    }
    const int index = FreeChannel();
    Channel& channel = *_channels[static_cast<std::size_t>(index)];
    std::fill(std::begin(channel.memory), std::end(channel.memory), 0.0f);
    channel.SetMix(mix);
    // Registered before the start, so that no buffer of the voice escapes the effect;
    // SDL_mixer drops a channel's effects when it stops.
    if (Mix_RegisterEffect(index, &SdlAudioBackend::ApplyMix, nullptr, &channel) == 0 ||
        Mix_PlayChannel(index, chunk, loop ? -1 : 0) != index) {
        Log::Error("SDL audio: '" + clip->Name() + "' does not play: " + Mix_GetError());
        // Takes the effect off again where it was registered but the play call failed, leaving the
        // channel idle with voice still 0.
        Mix_UnregisterAllEffects(index);
        return 0;
    }
    // Ids count upwards rather than reusing the channel's index, so an old id does not reach a
    // later voice on the same channel.
    const VoiceId voice = ++_lastVoice;
    channel.voice = voice;
    _voiceChannels[voice] = index;
    return voice;
}

void SdlAudioBackend::SetVoiceMix(VoiceId voice, const VoiceMix& mix) {
    if (Channel* channel = ChannelOf(voice)) {
        channel->SetMix(mix);
    }
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
    if (ChannelOf(voice) != nullptr) {
        const int index = _voiceChannels.at(voice);
        Mix_HaltChannel(index);
        _channels[static_cast<std::size_t>(index)]->voice = 0;
    }
    _voiceChannels.erase(voice);
}

// Gives up control without halting: the sound plays on to its end, and FreeChannel passes the
// channel over until then. A voice that ends by itself still needs this call or StopVoice, or its
// channel stays taken.
void SdlAudioBackend::ReleaseVoice(VoiceId voice) {
    if (Channel* channel = ChannelOf(voice)) {
        channel->voice = 0;
    }
    _voiceChannels.erase(voice);
}

void SdlAudioBackend::ApplyMix(int, void* stream, int length, void* channelState) {
    Channel& channel = *static_cast<Channel*>(channelState);
    const float gain = channel.gain.load(std::memory_order_relaxed);
    const float a = channel.coefficient.load(std::memory_order_relaxed);
    auto* samples = static_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    for (int i = 0; i < count; ++i) {
        // Samples alternate between left and right, so each side has its own memory, carried from
        // buffer to buffer. With a coefficient of 0.5, samples of 1000 on a silent side come out
        // as 500, then 750.
        float& memory = channel.memory[i % DeviceChannels];
        memory += a * (static_cast<float>(samples[i]) - memory);
        // Gain is applied after the filter and not stored in its memory. Clamping keeps the cast
        // in range: 20000 at gain 2 becomes 32767.
        samples[i] = static_cast<Sint16>(std::clamp(memory * gain, -32768.0f, 32767.0f));
    }
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // Must come before the lookup: the cache is keyed by address, and a new clip may lie where a
    // destroyed one did and would otherwise get its chunk.
    DropExpiredChunks();
    if (const auto it = _chunks.find(clip.get()); it != _chunks.end()) {
        return it->second.chunk;
    }
    const std::vector<std::uint8_t>& bytes = clip->EncodedBytes();
    // The final 1 has SDL_mixer close the memory stream, whether or not decoding succeeds.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        // Kept as none, so that a clip SDL cannot decode is reported once.
        Log::Error("SDL audio: '" + clip->Name() + "' cannot be decoded: " + Mix_GetError());
    }
    _chunks.emplace(clip.get(), CachedChunk{clip, chunk});
    return chunk;
}

void SdlAudioBackend::DropExpiredChunks() {
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        if (it->second.clip.expired()) {
            // Halts any channel still playing the tail of the chunk.
            if (it->second.chunk != nullptr) {
                Mix_FreeChunk(it->second.chunk);
            }
            it = _chunks.erase(it);
        } else {
            ++it;
        }
    }
}

int SdlAudioBackend::FreeChannel() {
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        // Both tests are needed: a released voice may still be sounding, and a finished one may
        // still be owned.
        if (_channels[i]->voice == 0 && Mix_Playing(static_cast<int>(i)) == 0) {
            return static_cast<int>(i);
        }
    }
    // With all 16 channels taken, the mixer grows to 32 and channel 16 is returned; _channels
    // grows alike so that indices keep matching.
    const int first = static_cast<int>(_channels.size());
    Mix_AllocateChannels(first * 2);
    for (int i = first; i < first * 2; ++i) {
        _channels.push_back(std::make_unique<Channel>());
    }
    return first;
}

SdlAudioBackend::Channel* SdlAudioBackend::ChannelOf(VoiceId voice) {
    const auto it = _voiceChannels.find(voice);
    if (it == _voiceChannels.end()) {
        return nullptr;
    }
    Channel* channel = _channels[static_cast<std::size_t>(it->second)].get();
    // The map entry alone does not suffice: the channel must still hold this very voice.
    return channel->voice == voice ? channel : nullptr;
}

}  // namespace platform
