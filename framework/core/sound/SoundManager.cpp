/*
 * Plays music by alternating between two sources and moving the mixer to the matching snapshot,
 * with _activeFirstMusicSource telling which source has the current track. Single tracks go
 * through PlayTrack and lists through StartPlaylist, and both end in PlayMusic with a clip. While
 * a list runs, Update watches for silence and raises OnPlaylistTrackChange, whose listener
 * OnTrackChange picks the next entry. Mutes and volumes meet in SetVolume, with the wanted levels
 * cached apart from the mixer so that an unmute can bring them back.
 */
#include "framework/core/sound/SoundManager.hpp"

#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/IListExtensions.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>

namespace Ostra {

namespace {

constexpr const char* kMasterVolume = "MasterVolume";
constexpr const char* kBgmVolume = "BgmVolume";
constexpr const char* kSfxVolume = "SfxVolume";

// The scale is linear in decibels: 0.5 gives 0.5 * 100 - 80 = -30 dB. Levels above 1 are capped,
// so 1.5 gives the same +20 dB as 1.
float LevelToDb(float level) {
    return level < 0.0f ? platform::AudioMixer::SilenceDb : std::min(level, 1.0f) * 100.0f - 80.0f;
}

// Reverses LevelToDb for levels from 0 to 1: -30 dB gives 0.5. A level that was capped reads back
// as 1, not as the value that was set.
float DbToLevel(float db) {
    return (db + 80.0f) / 100.0f;
}

}  // namespace

SoundManager::SoundManager(Setup setup)
    : Mixer(std::move(setup.mixer)),
      MusicSource1(setup.musicSource1),
      MusicSource2(setup.musicSource2),
      SfxSource(setup.sfxSource),
      DuckSource(setup.duckSource),
      PlaylistPlayingOrder(setup.playlistPlayingOrder) {}

SoundManager::~SoundManager() = default;

SoundManager* SoundManager::Instance() {
    if (!_instance) {
        _instance = platform::Engine::Get().Scenes().FindObjectOfType<SoundManager>();
    }
    return _instance.Get();
}

void SoundManager::Awake() {
    // The mixer is looked up before the manager is installed for mutes, because SetVolume drops a
    // value that comes while there is no mixer.
    FillMixerStuff();
    if (Object().Parent() == nullptr) {
        Object().MarkPersistent();
    }
    IO::StorageEnvironment::InstallSoundMutes(this);
}

void SoundManager::OnDestroy() {
    // Clears the registration only if it is still this manager's, so destroying one manager does
    // not unhook another that was installed after it.
    if (IO::StorageEnvironment::SoundMutes() == this) {
        IO::StorageEnvironment::InstallSoundMutes(nullptr);
    }
}

void SoundManager::FillMixerStuff() {
    if (!Mixer) {
        Mixer = platform::Engine::Get().Resources().Load<platform::AudioMixer>(platform::AudioMixerPath);
    }
    if (!Mixer) {
        platform::Log::Warning("Can't find AudioMixer in the project!");
        return;
    }
    Music1Snapshot = Mixer->FindSnapshot("Music1");
    Music2Snapshot = Mixer->FindSnapshot("Music2");
    Music1LPSnapshot = Mixer->FindSnapshot("Music1Lowpass");
    Music2LPSnapshot = Mixer->FindSnapshot("Music2Lowpass");
}

bool SoundManager::Has(PlayMode flags) const {
    const auto mask = static_cast<std::uint8_t>(flags);
    // All the asked bits must be set. With only PlayingMusic on, asking for NeedMusicSwitch gives
    // 1 & 3 = 1, which is not 3, so the answer is false.
    return (static_cast<std::uint8_t>(_mode) & mask) == mask;
}

void SoundManager::Set(PlayMode flags, bool on) {
    const auto mask = static_cast<std::uint8_t>(flags);
    const auto mode = static_cast<std::uint8_t>(_mode);
    _mode = static_cast<PlayMode>(on ? (mode | mask) : (mode & ~mask));
}

void SoundManager::SetTransitionTime(float seconds) {
    _transitionTime = seconds <= 0.0f ? DEFAULT_TRANSITION_TIME : seconds;
}

float SoundManager::GetVolume(const char* key) const {
    // An unknown parameter reads 0 dB, and so does a manager without a mixer.
    return DbToLevel(Mixer ? Mixer->GetFloat(key) : 0.0f);
}

void SoundManager::SetVolume(const char* key, float level) {
    if (Mixer) {
        Mixer->SetFloat(key, LevelToDb(level));
    }
}

void SoundManager::SetMuteMusic(bool mute) {
    // PlayingMusic changes only here and the mode starts as Silence, so Update moves a play list
    // on only after a call with false, and not while music is muted.
    Set(PlayMode::PlayingMusic, !mute);
    _muteMusic = mute;
    // The cached level starts at 0.8, so an unmute before any SetBgmVolume call gives 0 dB.
    SetVolume(kBgmVolume, mute ? 0.0f : _cachedBgmVolume);
}

void SoundManager::SetMuteSfx(bool mute) {
    _muteSfx = mute;
    SetVolume(kSfxVolume, mute ? 0.0f : _cachedSfxVolume);
}

float SoundManager::MasterVolume() const {
    return GetVolume(kMasterVolume);
}

void SoundManager::SetMasterVolume(float level) {
    SetVolume(kMasterVolume, level);
}

float SoundManager::BgmVolume() const {
    return GetVolume(kBgmVolume);
}

void SoundManager::SetBgmVolume(float level) {
    _cachedBgmVolume = level;
    if (!_muteMusic) {
        SetVolume(kBgmVolume, level);
    }
}

float SoundManager::SfxVolume() const {
    return GetVolume(kSfxVolume);
}

void SoundManager::SetSfxVolume(float level) {
    _cachedSfxVolume = level;
    if (!_muteSfx) {
        SetVolume(kSfxVolume, level);
    }
}

void SoundManager::PlayMusic(std::shared_ptr<const platform::AudioClip> clip) {
    // Takes the source not in use. The flag starts false, so the first clip goes to MusicSource1
    // and the flag turns true; the next clip goes to MusicSource2.
    platform::AudioSource* source = (_activeFirstMusicSource ? MusicSource2 : MusicSource1).Get();
    const std::shared_ptr<platform::AudioMixerSnapshot>& snapshot =
        _activeFirstMusicSource ? Music2Snapshot : Music1Snapshot;
    if (source != nullptr) {
        source->SetClip(std::move(clip));
        source->Play();
    }
    if (snapshot) {
        snapshot->TransitionTo(_transitionTime);
    }
    _activeFirstMusicSource = !_activeFirstMusicSource;
}

void SoundManager::PlayMusic(const std::vector<std::string>& playlist) {
    if (playlist.empty()) {
        return;
    }
    if (playlist.size() == 1) {
        PlayTrack(GetClip(playlist.front()));
    } else {
        StartPlaylist(playlist);
    }
}

void SoundManager::PlayMusic(const std::string& first, const std::vector<std::string>& playlist) {
    if (first.empty()) {
        return;
    }
    if (playlist.empty()) {
        PlayTrack(GetClip(first));
        return;
    }
    // `first` leads the list only in the Default order; Shuffle and Random may start with another
    // track. It is not removed from the others, so a repeated path stays in twice.
    std::vector<std::string> list{first};
    list.insert(list.end(), playlist.begin(), playlist.end());
    StartPlaylist(std::move(list));
}

bool SoundManager::IsMusicPlaying() const {
    const platform::AudioSource* first = MusicSource1.Get();
    const platform::AudioSource* second = MusicSource2.Get();
    return (first != nullptr && first->isPlaying()) || (second != nullptr && second->isPlaying());
}

void SoundManager::Lowpass(bool enable) {
    // An unchanged state returns early, so repeated calls do not start the transition again.
    if (enable == _lowpass) {
        return;
    }
    _lowpass = enable;
    // PlayMusic has already flipped the flag, so true means source 1 holds the current track. The
    // choice is therefore the reverse of the one in PlayMusic.
    const std::shared_ptr<platform::AudioMixerSnapshot>& snapshot =
        _activeFirstMusicSource ? (enable ? Music1LPSnapshot : Music1Snapshot)
                                : (enable ? Music2LPSnapshot : Music2Snapshot);
    if (snapshot) {
        snapshot->TransitionTo(LOWPASS_TIME);
    }
}

void SoundManager::StopMusic() {
    // If the list stayed active, Update would take the silence for the end of a track and start
    // the next one.
    Set(PlayMode::PlaylistActive, false);
    UnsubscribeTrackChange();
    for (const auto* handle : {&MusicSource1, &MusicSource2}) {
        if (platform::AudioSource* source = handle->Get()) {
            source->Stop();
        }
    }
}

void SoundManager::SetLoop(bool loop) {
    for (const auto* handle : {&MusicSource1, &MusicSource2}) {
        if (platform::AudioSource* source = handle->Get()) {
            source->SetLoop(loop);
        }
    }
}

void SoundManager::SubscribeTrackChange() {
    // The token allows one subscription at a time; a second one would advance the list twice for
    // each ended track.
    if (!_trackChangeToken) {
        _trackChangeToken = OnPlaylistTrackChange.Add([this] { OnTrackChange(); });
    }
}

void SoundManager::UnsubscribeTrackChange() {
    if (_trackChangeToken) {
        OnPlaylistTrackChange.Remove(*_trackChangeToken);
        _trackChangeToken.reset();
    }
}

void SoundManager::PlayTrack(std::shared_ptr<const platform::AudioClip> clip) {
    SetLoop(true);
    Set(PlayMode::PlaylistActive, false);
    UnsubscribeTrackChange();
    PlayMusic(std::move(clip));
}

void SoundManager::StartPlaylist(std::vector<std::string> list) {
    _playlist = std::move(list);
    // Looping must be off on both sources, since a looping track never falls silent and Update
    // would never move on.
    SetLoop(false);
    Set(PlayMode::PlaylistActive, true);
    SubscribeTrackChange();
    // Starting at -1 makes the first OnTrackChange land on index 0 in the Default and Shuffle
    // orders. Shuffling happens once per start, so later rounds repeat the same order.
    _playlistPointer = -1;
    if (PlaylistPlayingOrder == PlayingOrder::Shuffle) {
        IListExtensions::Shuffle(_playlist);
    }
    OnTrackChange();
}

void SoundManager::OnTrackChange() {
    if (_playlist.empty()) {
        return;
    }
    const int count = static_cast<int>(_playlist.size());
    if (PlaylistPlayingOrder == PlayingOrder::Random) {
        // A single entry needs its own case: the loop below draws until the index differs from the
        // current one, which could never happen with one entry.
        if (count == 1) {
            _playlistPointer = 0;
        } else {
            int next = _playlistPointer;
            while (next == _playlistPointer) {
                next = FrameworkHelp::Random().Next(count);
            }
            _playlistPointer = next;
        }
    } else {
        // Wraps at the end: with 3 tracks, pointer 2 gives 3 >= 3 and goes back to 0.
        _playlistPointer = _playlistPointer + 1 >= count ? 0 : _playlistPointer + 1;
    }
    PlayMusic(GetClip(_playlist[static_cast<std::size_t>(_playlistPointer)]));
}

void SoundManager::Update() {
    const float seconds = platform::Engine::Get().Time().UnscaledDeltaTime();
    for (ActiveSfx& sfx : _activeSfx) {
        sfx.secondsLeft -= seconds;
    }
    std::erase_if(_activeSfx, [](const ActiveSfx& sfx) { return sfx.secondsLeft <= 0.0f; });

    // Both sources must be silent, so an earlier clip still running on the other source holds the
    // switch back.
    if (Has(PlayMode::NeedMusicSwitch) && !OnPlaylistTrackChange.Empty() && !IsMusicPlaying()) {
        OnPlaylistTrackChange.Raise();
    }
}

void SoundManager::PlaySfx(std::shared_ptr<const platform::AudioClip> clip, bool fade) {
    if (!clip) {
        return;
    }
    // The clip is copied into the list before the call below moves it away. The entry is added
    // even when the source is missing.
    _activeSfx.push_back({clip, clip->Length()});
    if (platform::AudioSource* source = (fade ? DuckSource : SfxSource).Get()) {
        source->PlayOneShot(std::move(clip));
    }
}

void SoundManager::PlaySfx(const std::string& path, bool fade) {
    PlaySfx(GetClip(path), fade);
}

void SoundManager::PlayVoice(std::shared_ptr<const platform::AudioClip> clip, float delay) {
    platform::AudioSource* source = DuckSource.Get();
    if (source == nullptr) {
        return;
    }
    // Unlike PlaySfx, this does not filter out a null clip: it is set on the source in place of
    // the earlier one.
    source->SetClip(std::move(clip));
    if (delay > 0.0f) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
}

void SoundManager::PlayVoice(const std::string& path) {
    PlayVoice(GetClip(path), 0.0f);
}

void SoundManager::StopVoice() {
    // Stops DuckSource itself, which PlaySfx also uses for effects with `fade`.
    if (platform::AudioSource* source = DuckSource.Get()) {
        source->Stop();
    }
}

std::shared_ptr<const platform::AudioClip> SoundManager::GetClip(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    return platform::Engine::Get().Resources().Load<platform::AudioClip>(path);
}

}  // namespace Ostra
