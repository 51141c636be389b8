#pragma once

#include "platform/engine/Vector3.hpp"

#include <string>

namespace platform {
class SceneObject;
class SpriteAnimator;
}  // namespace platform

namespace Alpha {

// The one-off effects the battle shows on cards and heroes, each at a world position and
// not attached to what it shows.

// "Particles/Heal" at `at` + (0, -10, -2) with the heal sound.
void HealEffect(platform::Vector3 at);
// The burning clip at `at` + (-10, -70, -3), gone after 0.6 s, with its sound.
void BlazeEffect(platform::Vector3 at);
// An instance of the scene asset `path` at the world position, or null (logged) when
// there is no such asset.
platform::SceneObject* SpawnAsset(const std::string& path, platform::Vector3 at);
// Gives the animator the card effects' clips and plays `clip`; a clip the library lacks
// leaves the sprite as it is.
void PlayEffectClip(platform::SpriteAnimator& animator, const std::string& clip);
// Plays the clip as a sound effect when the sound manager is up.
void PlayBattleSound(const std::string& path);

}  // namespace Alpha
