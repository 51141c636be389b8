#pragma once

namespace platform {
class Resources;
}

namespace Alpha {

// The scene asset that carries the sound manager: an object "SoundManager" with two looping
// music sources sent to the mixer's groups "Music1" and "Music2", an effects source on
// "SFX" and the voice source on "Voice", and the mixer's four snapshots (Music1, Music2
// and their low-pass forms). The mixer (platform::AudioMixerPath) ducks the music while
// the voice group sounds.
inline constexpr const char* SoundManagerAsset = "Prefabs/SoundManager";

void RegisterSoundManagerAsset(platform::Resources& resources);

}  // namespace Alpha
