#pragma once

#include "platform/audio/AudioBackend.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The backend of headless runs and tests: plays nothing and records every voice's start,
// stop and end with the frame and audio time it happened at, so that a test can ask
// "did ui_click play at frame 12" and read how loud each live voice is.
class RecordingAudioBackend final : public AudioBackend {
public:
    enum class EventKind { Start, Stop, End };

    struct Event {
        EventKind kind;
        std::int64_t frame;
        double time;
        VoiceId voice;
        // The clip's resource path.
        std::string clip;
    };

    struct Voice {
        std::string clip;
        bool loop;
        VoiceMix mix;
    };

    VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop, const VoiceMix& mix) override;
    void SetVoiceMix(VoiceId voice, const VoiceMix& mix) override;
    void StopVoice(VoiceId voice) override;
    void ReleaseVoice(VoiceId voice) override;

    const std::vector<Event>& Events() const { return _events; }
    // The frames at which voices of the clip started, in order.
    std::vector<std::int64_t> FramesStarted(const std::string& clip) const;
    bool PlayedAt(const std::string& clip, std::int64_t frame) const;
    // Voices started and not yet stopped or ended, by id (so in start order).
    const std::map<VoiceId, Voice>& LiveVoices() const { return _live; }
    std::vector<VoiceId> LiveVoicesOf(const std::string& clip) const;
    // The mix of a live voice; raises KeyNotFoundError for any other id.
    const VoiceMix& MixOf(VoiceId voice) const;
    // Forgets the recorded events; live voices stay.
    void ClearEvents() { _events.clear(); }

private:
    void Record(EventKind kind, VoiceId voice, const std::string& clip);
    void End(EventKind kind, VoiceId voice);

    std::vector<Event> _events;
    std::map<VoiceId, Voice> _live;
    VoiceId _lastVoice = 0;
};

}  // namespace platform
