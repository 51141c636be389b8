#pragma once

#include "platform/audio/AudioBackend.hpp"

#include <string>
#include <vector>

namespace app {

// Stands between the audio sources and the program's sound output for a scripted run and
// notes the name of every clip started, so that a script can ask which sounds played.
// Everything else passes through to the output it replaced (a run without one stays
// silent). While it lives it is the current backend; on its end the replaced one is
// again, and voices started through it are forgotten by their sources.
class StartedClips final : public platform::AudioBackend {
public:
    StartedClips();
    ~StartedClips() override;
    StartedClips(const StartedClips&) = delete;
    StartedClips& operator=(const StartedClips&) = delete;

    // The clips (resource paths) started since the last call, in order; forgets them.
    std::vector<std::string> Take();

    VoiceId StartVoice(const std::shared_ptr<const platform::AudioClip>& clip, bool loop,
                       const platform::VoiceMix& mix) override;
    void SetVoiceMix(VoiceId voice, const platform::VoiceMix& mix) override;
    void StopVoice(VoiceId voice) override;
    void ReleaseVoice(VoiceId voice) override;

private:
    platform::AudioBackend* _output;
    std::vector<std::string> _started;
    // The ids of a run without an output.
    VoiceId _nextSilent = 1;
};

}  // namespace app
