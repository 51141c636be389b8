#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class AudioMixerSnapshot;
class AudioSource;
}  // namespace platform

namespace Alpha {

// The game's one entry for sound: music cross-faded between two sources through the
// mixer's snapshots, a low-pass muffle of the music while a dialog is open, one-shot
// effects, a voice line, and the two mute switches, which it also writes into the player
// profile. Clips are loaded by resource path ("Audio/SFX/...", "Audio/BGM/..."). It lives
// on the scene asset SoundManagerAsset (sound_manager_asset.hpp) with its four sources and
// the mixer's snapshots; the game's first scene carries it and code never creates it.
// Main thread only.
class SoundManager : public platform::Component {
public:
    // Seconds of a music cross-fade and of the low-pass fading in or out.
    static constexpr float DEFAULT_TRANSITION_TIME = 1.5f;
    static constexpr float LOWPASS_TIME = 0.4f;

    // The first one among the loaded scene objects, kept; null when none is loaded.
    static SoundManager* Instance();
    // Forgets the kept one, for tests and a new engine run.
    static void Reset();

    // True only when both music sources are muted. Setting mutes or unmutes both, then
    // stores the opposite as the profile's MusicEnabled.
    bool MuteMusic() const;
    void SetMuteMusic(bool mute);
    // Whether SfxSource is muted. Setting mutes or unmutes SfxSource and DuckSource, then
    // stores the opposite as the profile's SfxEnabled.
    bool MuteSfx() const;
    void SetMuteSfx(bool mute);
    // The same switches without the profile, for an ad on screen (AdHelper only): a save
    // while the ad is up keeps the player's settings.
    void SetMuteMusicForAd(bool mute);
    void SetMuteSfxForAd(bool mute);

    // Starts the clip on the music source that is not the current one and fades the mixer
    // to that source's plain snapshot over DEFAULT_TRANSITION_TIME; the old music fades out
    // without being stopped. The first music of a run plays on source 1. The low-pass flag
    // keeps its value but is not applied. No clip: nothing happens.
    void PlayMusic(std::shared_ptr<const platform::AudioClip> clip);
    void PlayMusic(const std::string& path);
    bool IsMusicPlaying() const;
    // Fades over LOWPASS_TIME to the current source's low-pass snapshot (true) or plain
    // one (false); asking for the state it is in does nothing.
    void Lowpass(bool enable);
    void StopMusic();

    // Plays the clip once over whatever plays: on DuckSource, which lowers the music while
    // it sounds, when `fade` is true, else on SfxSource. No clip: nothing happens.
    void PlaySfx(std::shared_ptr<const platform::AudioClip> clip, bool fade = false);
    void PlaySfx(const std::string& path, bool fade = false);
    // Puts the clip on DuckSource, replacing what was there, and plays it after `delay`
    // seconds (at once when `delay` is 0 or less).
    void PlayVoice(std::shared_ptr<const platform::AudioClip> clip, float delay = 0.0f);
    void PlayVoice(const std::string& path);
    void StopVoice();

    // The clip at the resource path, or null when there is none.
    static std::shared_ptr<const platform::AudioClip> GetClip(const std::string& path);

    platform::WeakHandle<platform::AudioSource> MusicSource1;
    platform::WeakHandle<platform::AudioSource> MusicSource2;
    platform::WeakHandle<platform::AudioSource> SfxSource;
    platform::WeakHandle<platform::AudioSource> DuckSource;
    std::shared_ptr<platform::AudioMixerSnapshot> Music1Snapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> Music2Snapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> Music1LPSnapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> Music2LPSnapshot;

protected:
    // A root object is kept across scene loads.
    void Awake() override;

private:
    static inline platform::WeakHandle<SoundManager> s_instance;

    bool _activeFirstMusicSource = false;
    bool _lowpass = false;
};

}  // namespace Alpha
