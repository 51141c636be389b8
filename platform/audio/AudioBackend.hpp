#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

// How loud and how muffled one voice sounds: the source's volume and mute times its mixer
// group's level, and the group's low-pass cutoff.
struct VoiceMix {
    // Linear gain, 0 silent, 1 the clip as recorded; the mixer may ask for more than 1.
    float gain = 1.0f;
    // Low-pass cutoff in Hz; OpenCutoff or above means no filtering.
    float cutoff = OpenCutoff;

    static constexpr float OpenCutoff = 22000.0f;

    friend bool operator==(const VoiceMix&, const VoiceMix&) = default;
};

// The sound output under the audio sources: it plays voices (one playing instance of a
// clip each) and does nothing else. The sources decide when a voice starts and ends by
// audio time, so a backend never reports back. Two implementations: the SDL_mixer device
// and the recording backend of headless runs. Main thread only.
class AudioBackend {
public:
    // 0 names no voice (a voice that could not start).
    using VoiceId = std::uint64_t;

    virtual ~AudioBackend();

    // The backend the audio sources play through, or null (sources then stay silent but
    // keep their playing state). A backend stops being Current when it is destroyed.
    static AudioBackend* Current() { return s_current; }
    static void SetCurrent(AudioBackend* backend) { s_current = backend; }

    // Starts the clip now; `loop` repeats it until stopped.
    virtual VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop,
                               const VoiceMix& mix) = 0;
    virtual void SetVoiceMix(VoiceId voice, const VoiceMix& mix) = 0;
    // Cuts the voice off now.
    virtual void StopVoice(VoiceId voice) = 0;
    // The voice has reached the end of its clip by audio time: the backend lets it finish on
    // its own and forgets the id.
    virtual void ReleaseVoice(VoiceId voice) = 0;

private:
    static inline AudioBackend* s_current = nullptr;
};

}  // namespace platform
