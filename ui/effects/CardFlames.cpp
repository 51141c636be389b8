/*
 * Gives the glow sprite and the particle systems under the object one colour. The colour's own
 * alpha is not used for the glow, which gets a fixed one.
 */
#include "ui/effects/CardFlames.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/particles/Gradient.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/sprites/Sprite.hpp"

namespace Alpha {

const std::vector<platform::ParticleSystem*>& CardFlames::Systems() {
    // An empty result is stored too, so the hierarchy is searched once; systems added later are
    // not found.
    if (!_systems) {
        _systems = Object().GetComponentsInChildren<platform::ParticleSystem>(true);
    }
    return *_systems;
}

void CardFlames::SetColor(platform::Color color) {
    if (Glow != nullptr) {
        Glow->SetColor({color.r, color.g, color.b, 0.7f});
    }
    if (Systems().empty()) {
        return;
    }
    const platform::Gradient gradient({{color, 0.0f}, {color, 1.0f}}, {{0.0f, 0.0f}, {0.67f, 0.14f}, {0.0f, 1.0f}});
    for (platform::ParticleSystem* system : Systems()) {
        system->SetColorOverLifetime(gradient);
    }
}

}  // namespace Alpha
