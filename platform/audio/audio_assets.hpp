#pragma once

namespace platform {

class Resources;

// The resource path of the mixer asset.
inline constexpr const char* AudioMixerPath = "AudioMixer";

// Teaches `resources` to load audio: an AudioClip from the WAV or Ogg file at a resource path
// (a file that is not a clip is logged and loads as none), and the game's mixer
// (AudioMixer::CreateDefault) at AudioMixerPath.
void RegisterAudioLoaders(Resources& resources);

}  // namespace platform
