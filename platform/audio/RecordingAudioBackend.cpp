/*
 * Stands in for a device by keeping a table of live voices and a log of events. StartVoice adds to
 * both, SetVoiceMix changes just the table, and StopVoice and ReleaseVoice go through End, which
 * logs the event and removes the voice. The queries read either the log or the table.
 */
#include "platform/audio/RecordingAudioBackend.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/audio_clock.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>

namespace platform {

AudioBackend::VoiceId RecordingAudioBackend::StartVoice(const std::shared_ptr<const AudioClip>& clip,
                                                        bool loop, const VoiceMix& mix) {
    if (!clip) {
        return 0;
    }
    // Counting up before use makes the first id 1, so 0 stays free to mean no voice. The counter
    // is not reset by ClearEvents, so ids keep rising in start order.
    const VoiceId voice = ++_lastVoice;
    _live.emplace(voice, Voice{clip->Name(), loop, mix});
    Record(EventKind::Start, voice, clip->Name());
    return voice;
}

void RecordingAudioBackend::SetVoiceMix(VoiceId voice, const VoiceMix& mix) {
    if (const auto it = _live.find(voice); it != _live.end()) {
        it->second.mix = mix;
    }
}

void RecordingAudioBackend::StopVoice(VoiceId voice) {
    End(EventKind::Stop, voice);
}

void RecordingAudioBackend::ReleaseVoice(VoiceId voice) {
    End(EventKind::End, voice);
}

// Two starts in one frame give that frame twice, and starts from before ClearEvents are no longer
// found.
std::vector<std::int64_t> RecordingAudioBackend::FramesStarted(const std::string& clip) const {
    std::vector<std::int64_t> frames;
    for (const Event& event : _events) {
        if (event.kind == EventKind::Start && event.clip == clip) {
            frames.push_back(event.frame);
        }
    }
    return frames;
}

bool RecordingAudioBackend::PlayedAt(const std::string& clip, std::int64_t frame) const {
    const std::vector<std::int64_t> frames = FramesStarted(clip);
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

std::vector<AudioBackend::VoiceId> RecordingAudioBackend::LiveVoicesOf(const std::string& clip) const {
    std::vector<VoiceId> voices;
    for (const auto& [id, voice] : _live) {
        if (voice.clip == clip) {
            voices.push_back(id);
        }
    }
    return voices;
}

const VoiceMix& RecordingAudioBackend::MixOf(VoiceId voice) const {
    const auto it = _live.find(voice);
    if (it == _live.end()) {
        throw KeyNotFoundError("No live voice " + std::to_string(voice));
    }
    // The reference points into the table, so it is valid just until the voice stops or ends.
    return it->second.mix;
}

void RecordingAudioBackend::Record(EventKind kind, VoiceId voice, const std::string& clip) {
    _events.push_back(Event{kind, AudioFrame(), AudioTime(), voice, clip});
}

void RecordingAudioBackend::End(EventKind kind, VoiceId voice) {
    const auto it = _live.find(voice);
    // An id that is unknown or already ended is ignored, so a voice logs at most one Stop or End.
    if (it == _live.end()) {
        return;
    }
    // The event is logged before the erase because the clip's name is read from the entry.
    Record(kind, voice, it->second.clip);
    _live.erase(it);
}

}  // namespace platform
