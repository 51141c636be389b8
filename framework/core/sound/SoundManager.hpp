#pragma once

#include "framework/core/Event.hpp"
#include "framework/data/IFrameworkSoundMutes.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
class AudioMixer;
class AudioMixerSnapshot;
class AudioSource;
}  // namespace platform

namespace Ostra {

// The framework's audio manager (not the game's SoundManager, which the game plays through):
// music on two sources that cross-fade through the mixer's snapshots, each with a low-pass
// twin that muffles it while a framework dialog shows; effects on SfxSource, voices and
// faded effects on DuckSource; play lists in three orders; master, music and effect volumes
// kept as mixer parameters in dB, and mutes, which the framework's player data drives (the
// manager installs itself as its IFrameworkSoundMutes while it lives).
//
// Without a mixer (none set and no "AudioMixer" resource) the volume, snapshot and low-pass
// operations do nothing and volumes read as the level of 0 dB.
class SoundManager : public platform::Component, public IO::IFrameworkSoundMutes {
public:
    static constexpr float DEFAULT_TRANSITION_TIME = 1.5f;
    static constexpr float LOWPASS_TIME = 0.4f;

    enum class PlayingOrder { Default = 0, Random = 1, Shuffle = 2 };
    // Flags: NeedMusicSwitch is both others together.
    enum class PlayMode : std::uint8_t { Silence = 0, PlayingMusic = 1, PlaylistActive = 2, NeedMusicSwitch = 3 };

    // What the scene asset sets; the snapshots are looked up in the mixer by name.
    struct Setup {
        std::shared_ptr<platform::AudioMixer> mixer;
        platform::AudioSource* musicSource1 = nullptr;
        platform::AudioSource* musicSource2 = nullptr;
        platform::AudioSource* sfxSource = nullptr;
        platform::AudioSource* duckSource = nullptr;
        PlayingOrder playlistPlayingOrder = PlayingOrder::Default;
    };

    SoundManager() = default;
    explicit SoundManager(Setup setup);
    ~SoundManager() override;

    // The manager kept, else the first active one in the loaded scenes; never makes one.
    static SoundManager* Instance();

    std::shared_ptr<platform::AudioMixer> Mixer;
    platform::WeakHandle<platform::AudioSource> MusicSource1;
    platform::WeakHandle<platform::AudioSource> MusicSource2;
    platform::WeakHandle<platform::AudioSource> SfxSource;
    platform::WeakHandle<platform::AudioSource> DuckSource;
    std::shared_ptr<platform::AudioMixerSnapshot> Music1Snapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> Music2Snapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> Music1LPSnapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> Music2LPSnapshot;
    PlayingOrder PlaylistPlayingOrder = PlayingOrder::Default;

    // Raised when the playing track has ended and a play list runs; the manager's own track
    // change listens while a play list runs.
    Event<> OnPlaylistTrackChange;

    float TransitionTime() const { return _transitionTime; }
    // 0 or less sets DEFAULT_TRANSITION_TIME.
    void SetTransitionTime(float seconds);

    bool MuteMusic() const { return _muteMusic; }
    void SetMuteMusic(bool mute) override;
    bool MuteSfx() const { return _muteSfx; }
    void SetMuteSfx(bool mute) override;

    // Levels: v < 0 is -80 dB, else min(v, 1) x 100 - 80 dB (0.8 is 0 dB, 1 is +20 dB).
    float MasterVolume() const;
    void SetMasterVolume(float level);
    // 0 while muted; a level set while muted is kept for the unmute.
    float BgmVolume() const;
    void SetBgmVolume(float level);
    float SfxVolume() const;
    void SetSfxVolume(float level);

    // Cross-fades to the clip on the other music source (the previous one is not stopped).
    void PlayMusic(std::shared_ptr<const platform::AudioClip> clip);
    // Nothing for an empty list; one path loops that track; more run as a play list.
    void PlayMusic(const std::vector<std::string>& playlist);
    // Nothing for an empty `first`; without others `first` loops; else a play list of
    // `first` and the others.
    void PlayMusic(const std::string& first, const std::vector<std::string>& playlist);
    bool IsMusicPlaying() const;
    void Lowpass(bool enable);
    // Ends a play list (music stays unmuted) and stops both music sources.
    void StopMusic();

    // Nothing for no clip; else played once over what the source plays, and counted in
    // ActiveSfx for the clip's length.
    void PlaySfx(std::shared_ptr<const platform::AudioClip> clip, bool fade = false);
    void PlaySfx(const std::string& path, bool fade = false);
    void PlayVoice(std::shared_ptr<const platform::AudioClip> clip, float delay = 0.0f);
    void PlayVoice(const std::string& path);
    void StopVoice();
    // The clip at the resource path; null when there is none.
    static std::shared_ptr<const platform::AudioClip> GetClip(const std::string& path);

    std::size_t ActiveSfxCount() const { return _activeSfx.size(); }
    PlayMode Mode() const { return _mode; }
    int PlaylistPointer() const { return _playlistPointer; }
    bool FirstSourceActive() const { return _activeFirstMusicSource; }

    static void ResetInstance() { _instance.Reset(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct ActiveSfx {
        std::shared_ptr<const platform::AudioClip> clip;
        float secondsLeft;
    };

    void FillMixerStuff();
    void PlayTrack(std::shared_ptr<const platform::AudioClip> clip);
    void StartPlaylist(std::vector<std::string> list);
    void OnTrackChange();
    void SubscribeTrackChange();
    void UnsubscribeTrackChange();
    float GetVolume(const char* key) const;
    void SetVolume(const char* key, float level);
    void SetLoop(bool loop);
    bool Has(PlayMode flags) const;
    void Set(PlayMode flags, bool on);

    static inline platform::WeakHandle<SoundManager> _instance;

    std::vector<std::string> _playlist;
    int _playlistPointer = -1;
    PlayMode _mode = PlayMode::Silence;
    bool _activeFirstMusicSource = false;
    bool _lowpass = false;
    bool _muteMusic = false;
    bool _muteSfx = false;
    float _cachedBgmVolume = 0.8f;
    float _cachedSfxVolume = 0.8f;
    float _transitionTime = DEFAULT_TRANSITION_TIME;
    std::vector<ActiveSfx> _activeSfx;
    std::optional<Event<>::Token> _trackChangeToken;
};

}  // namespace Ostra
