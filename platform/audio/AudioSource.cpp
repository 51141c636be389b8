/*
 * Turns each play request into a Voice that remembers its backend, start time, last mix and the
 * group it is reported to. The source's own clip lives in _main and one-shots in _oneShots. Update
 * starts a due delayed clip, releases voices whose time is up and then refreshes the mix of the
 * rest. Whether a voice has ended is judged by audio time alone, so the logic also runs with no
 * backend.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/audio/audio_clock.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>
#include <utility>

namespace platform {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // This also drops a pending delayed start. Update relies on that: a pending start implies a
    // clip that is not null.
    StopMain();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshMix();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    RefreshMix();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    // Voices still hold the old group through soundingIn, so the refresh can sign them off there
    // before reporting them to the new one.
    _group = std::move(group);
    RefreshMix();
}

void AudioSource::Play() {
    if (!CanPlay()) {
        return;
    }
    StopMain();
    if (_clip) {
        _main = StartVoice(_clip, _loop, 1.0f);
    }
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0.0f) {
        Play();
        return;
    }
    if (!CanPlay()) {
        return;
    }
    StopMain();
    if (_clip) {
        _pendingStart = AudioTime() + seconds;
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay()) {
        return;
    }
    // The scale has no upper limit, so a one-shot may be louder than the source's volume.
    _oneShots.push_back(StartVoice(std::move(clip), false, std::max(volumeScale, 0.0f)));
}

void AudioSource::Stop() {
    StopMain();
    // Clearing the list alone would leave the voices running in the backend and counted as
    // sounding in the mixer.
    for (Voice& voice : _oneShots) {
        Cut(voice);
    }
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    return _pendingStart.has_value() || (_main && !Ended(*_main, AudioTime()));
}

void AudioSource::Update() {
    const double now = AudioTime();
    if (_pendingStart && now >= *_pendingStart) {
        _pendingStart.reset();
        // The loop flag is read now, not when PlayDelayed was called. The voice's start is the
        // audio time of this update, so a late frame shifts the clip rather than shortening it.
        _main = StartVoice(_clip, _loop, 1.0f);
    }
    const auto release = [this, now](Voice& voice) {
        if (!Ended(voice, now)) {
            return false;
        }
        // The report is withdrawn before the voice is dropped; otherwise the mixer's count would
        // stay up and the duck would never lift.
        ReportSounding(voice, true);
        if (AudioBackend* backend = BackendOf(voice)) {
            backend->ReleaseVoice(voice.id);
        }
        return true;
    };
    if (_main && release(*_main)) {
        _main.reset();
    }
    std::erase_if(_oneShots, release);
    RefreshMix();
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay() const {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return false;
    }
    return true;
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<const AudioClip> clip, bool loop,
                                           float volumeScale) const {
    Voice voice{std::move(clip), AudioBackend::Current(), 0, AudioTime(), loop, volumeScale, MixFor(volumeScale), {}};
    // Without a backend the id stays 0, which BackendOf reads as no device voice, and the voice is
    // still timed as usual.
    if (voice.backend != nullptr) {
        voice.id = voice.backend->StartVoice(voice.clip, loop, voice.mix);
    }
    ReportSounding(voice);
    return voice;
}

VoiceMix AudioSource::MixFor(float volumeScale) const {
    VoiceMix mix;
    // A volume of 0.5, a scale of 0.8 and a group gain of 0.25 give 0.1.
    mix.gain = _mute ? 0.0f : _volume * volumeScale * (_group ? _group->Gain() : 1.0f);
    mix.cutoff = _group ? _group->Cutoff() : VoiceMix::OpenCutoff;
    return mix;
}

bool AudioSource::Ended(const Voice& voice, double now) {
    return !voice.loop && now - voice.start >= voice.clip->Length();
}

AudioBackend* AudioSource::BackendOf(const Voice& voice) {
    // A voice whose backend has been replaced or destroyed has nobody left to talk to.
    AudioBackend* current = AudioBackend::Current();
    // The stored backend pointer is just compared, never followed, since its object may be gone.
    return voice.id != 0 && voice.backend == current ? current : nullptr;
}

void AudioSource::Cut(Voice& voice) {
    if (AudioBackend* backend = BackendOf(voice)) {
        backend->StopVoice(voice.id);
    }
    // The mixer is told even when the backend has gone, because its count does not depend on the
    // device.
    if (voice.soundingIn) {
        voice.soundingIn->Mixer().VoiceSounding(*voice.soundingIn, false);
        voice.soundingIn.reset();
    }
}

void AudioSource::ReportSounding(Voice& voice, bool ending) const {
    // The group's own gain is not considered, so a voice in a silenced group still counts as
    // sounding and ducks others.
    const bool audible = !ending && !_mute && _volume * voice.volumeScale > 0.0f;
    const std::shared_ptr<AudioMixerGroup> wanted = audible ? _group : nullptr;
    // This runs on every refresh, so an unchanged state must return here or the voice would be
    // counted again each frame.
    if (wanted == voice.soundingIn) {
        return;
    }
    if (voice.soundingIn) {
        voice.soundingIn->Mixer().VoiceSounding(*voice.soundingIn, false);
    }
    voice.soundingIn = wanted;
    if (wanted) {
        wanted->Mixer().VoiceSounding(*wanted, true);
    }
}

void AudioSource::StopMain() {
    _pendingStart.reset();
    if (_main) {
        Cut(*_main);
        _main.reset();
    }
}

void AudioSource::RefreshMix() {
    const auto refresh = [this](Voice& voice) {
        // Reporting comes first so that the gain read next already includes any ducking this
        // changes.
        ReportSounding(voice);
        const VoiceMix mix = MixFor(voice.volumeScale);
        if (mix != voice.mix) {
            voice.mix = mix;
            if (AudioBackend* backend = BackendOf(voice)) {
                backend->SetVoiceMix(voice.id, mix);
            }
        }
    };
    if (_main) {
        refresh(*_main);
    }
    std::for_each(_oneShots.begin(), _oneShots.end(), refresh);
}

}  // namespace platform
