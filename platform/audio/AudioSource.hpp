#pragma once

#include "platform/audio/AudioBackend.hpp"
#include "platform/engine/Component.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class AudioClip;
class AudioMixerGroup;

// A component that plays sound through the current audio backend: its own clip (Play,
// PlayDelayed, looping or once) and any number of overlapping one-shots (PlayOneShot), all
// at the source's volume, mute and mixer group. Playback follows audio time
// (audio_clock.hpp): a clip of 2 s started at 10 s is playing until 12 s whatever the
// device does. Mixer changes reach the voices once per frame, in Update. Disabling the
// source, or its object leaving the active hierarchy, stops everything it plays. Audible
// voices (not muted, volume above 0) are reported to their group's mixer, which ducks other
// groups under them.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Changing the clip stops the source's own playback (one-shots go on).
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // 0 to 1; values outside are clamped.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // A muted source goes on playing, silently.
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // Read when the clip starts: a change applies from the next Play.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Null sends the sound straight to the output.
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Starts the clip now, from its beginning (again, when it was playing).
    void Play();
    // Starts the clip after `seconds` of audio time; 0 or less is Play. Replaces what the
    // source's own playback was doing.
    void PlayDelayed(float seconds);
    // Plays `clip` once over whatever the source plays, at `volumeScale` times its volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip, a pending delayed start and every one-shot.
    void Stop();
    // True while the source's own clip plays or waits for its delayed start (one-shots
    // do not count).
    bool isPlaying() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        AudioBackend* backend;
        AudioBackend::VoiceId id;
        // Audio time of the start.
        double start;
        bool loop;
        float volumeScale;
        VoiceMix mix;
        // The group the voice is reported to as sounding (for the mixer's ducking), or null.
        std::shared_ptr<AudioMixerGroup> soundingIn;
    };

    bool CanPlay() const;
    Voice StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale) const;
    VoiceMix MixFor(float volumeScale) const;
    static bool Ended(const Voice& voice, double now);
    static AudioBackend* BackendOf(const Voice& voice);
    static void Cut(Voice& voice);
    // Reports the voice to its group's mixer as sounding while it is audible, and as
    // silent once it is not (or has ended: `ending`).
    void ReportSounding(Voice& voice, bool ending = false) const;
    void StopMain();
    void RefreshMix();

    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    float _volume = 1.0f;
    bool _mute = false;
    bool _loop = false;
    std::optional<Voice> _main;
    std::optional<double> _pendingStart;
    std::vector<Voice> _oneShots;
};

}  // namespace platform
