// Flames around a card revealed from a pack. Distances are world units of the 2D camera
// (design pixels); the emitting box is about a card's size.
#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "ui/effects/particle_presets.hpp"
#include "ui/effects/preset_parts.hpp"

namespace Alpha {

using namespace platform;

namespace {

// The start colour stays white and the hue comes from the colour over lifetime, so that
// a tint which replaces the gradient gives exactly the tint's colour.
ParticleSystem& AddFlameLayer(SceneObject& parent, const char* name, const ParticleLooks& looks, Color hue,
                              float peak, float inEnd) {
    SceneObject& layer = SceneObject::Create(name, &parent);
    ParticleSystem& flames = AddEmitter(layer, looks.soft);
    flames.Shape().SetBoxSize({190.0f, 270.0f, 0.0f});
    flames.Shape().SetSpreadAngle(20.0f);
    flames.SetStartColor(Color::White());
    flames.SetStartRotation({0.0f, 360.0f});
    flames.SetColorOverLifetime(Fade(hue, peak, inEnd, inEnd));
    return flames;
}

}  // namespace

void BuildCardFlames(SceneObject& object, const ParticleLooks& looks) {
    ParticleSystem& flames = AddFlameLayer(object, "Flames", looks, {1.0f, 0.55f, 0.15f}, 0.67f, 0.14f);
    flames.SetEmissionRate(30.0f);
    flames.SetStartLifetime({0.8f, 1.2f});
    flames.SetStartSpeed({30.0f, 70.0f});
    flames.SetStartSize({30.0f, 55.0f});

    ParticleSystem& embers = AddFlameLayer(object, "Embers", looks, {1.0f, 0.85f, 0.35f}, 0.9f, 0.1f);
    embers.SetEmissionRate(12.0f);
    embers.SetStartLifetime({0.6f, 1.0f});
    embers.SetStartSpeed({60.0f, 120.0f});
    embers.SetStartSize({6.0f, 10.0f});
}

}  // namespace Alpha
