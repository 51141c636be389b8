/*
 * Plays music, effects and voice through audio sources and mixer snapshots. Music alternates
 * between two sources: PlayMusic starts a clip on the other one and moves the mixer to its
 * snapshot, and _activeFirstMusicSource tells Lowpass which side to filter. Voices use DuckSource,
 * as do effects played with fade. Sources and snapshots that are not set are skipped. Muting has
 * two forms, one that also updates the player's setting and one for ads that changes only the
 * sources.
 */
#include "game/root/SoundManager.hpp"

#include "core/profile/Player.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixerSnapshot.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Alpha {
namespace {

bool IsMuted(const platform::WeakHandle<platform::AudioSource>& source) {
    return source && source->Mute();
}

void SetMuted(const platform::WeakHandle<platform::AudioSource>& source, bool mute) {
    if (source) {
        source->SetMute(mute);
    }
}

void MoveTo(const std::shared_ptr<platform::AudioMixerSnapshot>& snapshot, float seconds) {
    if (snapshot) {
        snapshot->TransitionTo(seconds);
    }
}

}  // namespace

SoundManager* SoundManager::Instance() {
    // Nothing is created here: while no SoundManager is found the result is null, and each call
    // repeats the search.
    if (!s_instance) {
        if (platform::Engine* engine = platform::Engine::Current()) {
            s_instance = engine->Scenes().FindObjectOfType<SoundManager>();
        }
    }
    return s_instance.Get();
}

void SoundManager::Reset() {
    s_instance.Reset();
}

void SoundManager::Awake() {
    // Only a root object is marked persistent; below a parent, the object's lifetime is left to
    // that parent.
    if (Object().Parent() == nullptr) {
        Object().MarkPersistent();
    }
}

// True only when both sources are set and muted, since an unset source counts as not muted.
bool SoundManager::MuteMusic() const {
    return IsMuted(MusicSource1) && IsMuted(MusicSource2);
}

void SoundManager::SetMuteMusic(bool mute) {
    SetMuteMusicForAd(mute);
    Player::RealPlayer().SetMusicEnabled(!mute);
}

// Leaves the player's setting untouched, so the player's own choice survives an ad.
void SoundManager::SetMuteMusicForAd(bool mute) {
    SetMuted(MusicSource1, mute);
    SetMuted(MusicSource2, mute);
}

bool SoundManager::MuteSfx() const {
    return IsMuted(SfxSource);
}

void SoundManager::SetMuteSfx(bool mute) {
    SetMuteSfxForAd(mute);
    Player::RealPlayer().SetSfxEnabled(!mute);
}

// DuckSource is muted as well, so voices and faded effects fall silent together with the plain
// ones.
void SoundManager::SetMuteSfxForAd(bool mute) {
    SetMuted(SfxSource, mute);
    SetMuted(DuckSource, mute);
}

void SoundManager::PlayMusic(std::shared_ptr<const platform::AudioClip> clip) {
    // A missing clip leaves the current music and the active side as they are.
    if (!clip) {
        return;
    }
    // The side flips on each call: with the first source active, toFirst is false, so the clip
    // goes to MusicSource2, the mixer moves to Music2Snapshot and the flag becomes false. The
    // previous source is not stopped here, so it can still be heard during the transition.
    const bool toFirst = !_activeFirstMusicSource;
    const platform::WeakHandle<platform::AudioSource>& source = toFirst ? MusicSource1 : MusicSource2;
    if (source) {
        source->SetClip(std::move(clip));
        source->Play();
    }
    MoveTo(toFirst ? Music1Snapshot : Music2Snapshot, DEFAULT_TRANSITION_TIME);
    _activeFirstMusicSource = toFirst;
}

void SoundManager::PlayMusic(const std::string& path) {
    PlayMusic(GetClip(path));
}

bool SoundManager::IsMusicPlaying() const {
    return (MusicSource1 && MusicSource1->isPlaying()) || (MusicSource2 && MusicSource2->isPlaying());
}

void SoundManager::Lowpass(bool enable) {
    // A repeated request returns early, so a transition to the same snapshot is not started again.
    if (enable == _lowpass) {
        return;
    }
    _lowpass = enable;
    if (_activeFirstMusicSource) {
        MoveTo(enable ? Music1LPSnapshot : Music1Snapshot, LOWPASS_TIME);
    } else {
        MoveTo(enable ? Music2LPSnapshot : Music2Snapshot, LOWPASS_TIME);
    }
}

void SoundManager::StopMusic() {
    if (MusicSource1) {
        MusicSource1->Stop();
    }
    if (MusicSource2) {
        MusicSource2->Stop();
    }
}

void SoundManager::PlaySfx(std::shared_ptr<const platform::AudioClip> clip, bool fade) {
    // A faded effect goes to the source that PlayVoice uses and StopVoice stops.
    const platform::WeakHandle<platform::AudioSource>& source = fade ? DuckSource : SfxSource;
    if (clip && source) {
        source->PlayOneShot(std::move(clip));
    }
}

void SoundManager::PlaySfx(const std::string& path, bool fade) {
    PlaySfx(GetClip(path), fade);
}

void SoundManager::PlayVoice(std::shared_ptr<const platform::AudioClip> clip, float delay) {
    if (!DuckSource) {
        return;
    }
    // The source holds one clip, so a new voice replaces the previous one. A delay of zero or less
    // starts it at once.
    DuckSource->SetClip(std::move(clip));
    if (delay > 0.0f) {
        DuckSource->PlayDelayed(delay);
    } else {
        DuckSource->Play();
    }
}

void SoundManager::PlayVoice(const std::string& path) {
    PlayVoice(GetClip(path), 0.0f);
}

void SoundManager::StopVoice() {
    if (DuckSource) {
        DuckSource->Stop();
    }
}

std::shared_ptr<const platform::AudioClip> SoundManager::GetClip(const std::string& path) {
    return platform::Engine::Get().Resources().Load<platform::AudioClip>(path);
}

}  // namespace Alpha
