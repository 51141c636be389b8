/*
 * Puts itself in place of the current audio backend, notes the name of each clip started, and
 * passes the calls on to the backend it replaced, if there was one.
 */
#include "app/StartedClips.hpp"

#include "platform/audio/AudioClip.hpp"

#include <utility>

namespace app {

StartedClips::StartedClips() : _output(AudioBackend::Current()) {
    AudioBackend::SetCurrent(this);
}

StartedClips::~StartedClips() {
    // A backend installed later stays current.
    if (AudioBackend::Current() == this) {
        AudioBackend::SetCurrent(_output);
    }
}

std::vector<std::string> StartedClips::Take() {
    // Empties the list, so the next call returns only clips started since this one.
    return std::exchange(_started, {});
}

platform::AudioBackend::VoiceId StartedClips::StartVoice(const std::shared_ptr<const platform::AudioClip>& clip,
                                                         bool loop, const platform::VoiceMix& mix) {
    // A null clip leaves no name but still gets a voice id below.
    if (clip) {
        _started.push_back(clip->Name());
    }
    return _output != nullptr ? _output->StartVoice(clip, loop, mix) : _nextSilent++;
}

void StartedClips::SetVoiceMix(VoiceId voice, const platform::VoiceMix& mix) {
    if (_output != nullptr) {
        _output->SetVoiceMix(voice, mix);
    }
}

void StartedClips::StopVoice(VoiceId voice) {
    if (_output != nullptr) {
        _output->StopVoice(voice);
    }
}

void StartedClips::ReleaseVoice(VoiceId voice) {
    if (_output != nullptr) {
        _output->ReleaseVoice(voice);
    }
}

}  // namespace app
