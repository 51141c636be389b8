/*
 * Holds the table that ties each particle path to its build function, makes the materials the
 * builders draw with, and registers every entry as a scene asset.
 */
#include "ui/effects/particle_presets.hpp"

#include "platform/engine/Resources.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/generated_textures.hpp"

#include <array>

namespace Alpha {

using namespace platform;

ParticleLooks ParticleLooks::Make() {
    constexpr int dotSize = 32;
    // Both colours are white and differ only in alpha, so the dot fades out without darkening
    // towards its rim.
    auto dot = GeneratedTexture(
        dotSize, dotSize, [] { return RadialRamp(dotSize, Color::White(), Color{1.0f, 1.0f, 1.0f, 0.0f}, 0.0f); });
    dot->SetName("ParticleDot");
    ParticleLooks looks;
    looks.soft = std::make_shared<Material>();
    looks.soft->SetName("ParticleSoft");
    looks.soft->SetMainTex(std::move(dot));
    looks.flat = std::make_shared<Material>();
    looks.flat->SetName("ParticleFlat");
    return looks;
}

std::span<const ParticlePreset> ParticlePresets() {
    // Static storage is required: the returned span only points at the array and would dangle with
    // a local one.
    static constexpr std::array presets{
        ParticlePreset{"Particles/Rain", BuildRain},
        ParticlePreset{"Particles/Clouds", BuildClouds},
        ParticlePreset{"Particles/Confetti", BuildConfetti},
        ParticlePreset{"Particles/Puff", BuildPuff},
        ParticlePreset{"Particles/Heal", BuildHeal},
        ParticlePreset{"Particles/Charge", BuildCharge},
        ParticlePreset{"Particles/Release", BuildRelease},
        ParticlePreset{"Particles/CardFlames", BuildCardFlames},
    };
    return presets;
}

void RegisterParticlePresets(Resources& resources) {
    // One set of materials serves all the presets; each registered builder holds a share, so the
    // set outlives this call.
    auto looks = std::make_shared<const ParticleLooks>(ParticleLooks::Make());
    for (const ParticlePreset& preset : ParticlePresets()) {
        resources.RegisterSceneAsset(
            preset.path, [looks, build = preset.build](SceneObject& object) { build(object, *looks); });
    }
}

}  // namespace Alpha
