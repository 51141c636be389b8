#pragma once

#include <memory>
#include <span>

namespace platform {
class Material;
class Resources;
class SceneObject;
}  // namespace Alpha

namespace Alpha {

using platform::Material;
using platform::Resources;
using platform::SceneObject;

// What the particle presets draw with, made once per registration and shared by every
// instance (a renderer that changes its material gets its own copy first).
struct ParticleLooks {
    // A white dot fading to clear at its rim: drops, smoke, sparks, flames.
    std::shared_ptr<Material> soft;
    // Plain untextured quads: confetti.
    std::shared_ptr<Material> flat;

    static ParticleLooks Make();
};

// A named particle effect: the scene asset at `path` is an object built by `build`.
// Effects that play once destroy their object when their last particle has died;
// long-running ones (rain, clouds, card flames) wait for their users to start, stop or
// remove them. Game components that belong on an effect are added by wrapping `build`
// in a factory of their own, registered under the same path.
struct ParticlePreset {
    const char* path;
    void (*build)(SceneObject& object, const ParticleLooks& looks);
};

// Weather over the gameplay scene. Rain: the object carries a looping AudioSource with
// the clip "Audio/SFX/rain_loop" and a child "Drops" whose system emits along a line one
// unit wide (scale the child to widen it) at 50 particles per second, idle until played.
// Clouds: children "Left" and "Right" emit cloud banks drifting right and left from a
// vertical line, idle until played.
void BuildRain(SceneObject& object, const ParticleLooks& looks);
void BuildClouds(SceneObject& object, const ParticleLooks& looks);

// One-shot bursts on the object itself, playing at once: confetti falling in every
// colour, a puff of smoke, rising healing sparks, a charge of sparks and its release.
void BuildConfetti(SceneObject& object, const ParticleLooks& looks);
void BuildPuff(SceneObject& object, const ParticleLooks& looks);
void BuildHeal(SceneObject& object, const ParticleLooks& looks);
void BuildCharge(SceneObject& object, const ParticleLooks& looks);
void BuildRelease(SceneObject& object, const ParticleLooks& looks);

// Flames around a card: children "Flames" and "Embers", looping, in the card's space,
// each with a colour over lifetime that a tint replaces.
void BuildCardFlames(SceneObject& object, const ParticleLooks& looks);

// Every preset, by path: "Particles/Rain", "Particles/Clouds", "Particles/Confetti",
// "Particles/Puff", "Particles/Heal", "Particles/Charge", "Particles/Release",
// "Particles/CardFlames".
std::span<const ParticlePreset> ParticlePresets();

// Registers every preset as a scene asset under its path, sharing one ParticleLooks.
void RegisterParticlePresets(Resources& resources);

}  // namespace Alpha
