/*
 * Attaches particle systems to effect objects and configures them; AddEmitter returns the new
 * system, which MakeOneShot can then turn into a single burst.
 */
#include "ui/effects/preset_parts.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/particles/ParticleSystemRenderer.hpp"

namespace Alpha {

using namespace platform;

ParticleSystem& AddEmitter(SceneObject& object, const std::shared_ptr<Material>& material,
                           float velocityScale) {
    auto& system = object.AddComponent<ParticleSystem>();
    auto& renderer = object.AddComponent<ParticleSystemRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.SetVelocityScale(velocityScale);
    return system;
}

void MakeOneShot(ParticleSystem& system, int count) {
    system.SetLooping(false);
    system.SetDuration(1.0f);
    // With a rate of zero, the burst at time 0 is the whole emission.
    system.SetEmissionRate(0.0f);
    system.Emission().SetBursts({{0.0f, count}});
    system.SetPlayOnAwake(true);
    system.SetStopAction(ParticleStopAction::Destroy);
}

Gradient Fade(Color color, float peak, float inEnd, float outStart) {
    // Equal colour keys leave only opacity to vary: Fade(White, 1, 0.1, 0.8) has opacities 0, 1,
    // 1, 0 at 0, 0.1, 0.8 and 1.
    return Gradient({{color, 0.0f}, {color, 1.0f}},
                    {{0.0f, 0.0f}, {peak, inEnd}, {peak, outStart}, {0.0f, 1.0f}});
}

}  // namespace Alpha
