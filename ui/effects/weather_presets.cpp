// Rain and plague clouds over the gameplay scene. Distances are world units of the 2D
// camera (design pixels).
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "ui/effects/particle_presets.hpp"
#include "ui/effects/preset_parts.hpp"

namespace Alpha {

using namespace platform;

void BuildRain(SceneObject& object, const ParticleLooks& looks) {
    auto& sound = object.AddComponent<AudioSource>();
    sound.SetLoop(true);
    sound.SetClip(Engine::Get().Resources().Load<AudioClip>("Audio/SFX/rain_loop"));

    SceneObject& drops = SceneObject::Create("Drops", &object);
    // Streaks about 40 units long at full speed.
    ParticleSystem& rain = AddEmitter(drops, looks.soft, 0.04f);
    rain.SetPlayOnAwake(false);
    rain.SetEmissionRate(50.0f);
    rain.SetMaxParticles(400);
    // Drops keep falling where they are when the scene moves under them.
    rain.SetSimulationSpace(ParticleSimulationSpace::World);
    rain.Shape().SetBoxSize({1.0f, 0.0f, 0.0f});
    // Slanting down and to the right, which is why the emitter sits left of centre.
    rain.Shape().SetDirection({0.25f, -1.0f, 0.0f});
    rain.Shape().SetSpreadAngle(6.0f);
    // Long enough to cross a tall screen from 200 units above it.
    rain.SetStartLifetime({1.4f, 1.8f});
    rain.SetStartSpeed({800.0f, 1000.0f});
    rain.SetStartSize({3.0f, 5.0f});
    rain.SetStartColor({Color{0.7f, 0.8f, 0.95f, 0.5f}, Color{0.85f, 0.9f, 1.0f, 0.8f}});
    rain.SetGravity({0.0f, -300.0f, 0.0f});
    rain.SetColorOverLifetime(Fade(Color::White(), 1.0f, 0.1f, 0.8f));
}

namespace {

// One cloud bank drifting along `heading` from a vertical line as tall as a screen.
void AddCloudBank(SceneObject& parent, const char* name, Vector3 heading, const ParticleLooks& looks) {
    SceneObject& bank = SceneObject::Create(name, &parent);
    ParticleSystem& clouds = AddEmitter(bank, looks.soft);
    clouds.SetPlayOnAwake(false);
    clouds.SetEmissionRate(2.5f);
    clouds.SetMaxParticles(60);
    clouds.Shape().SetBoxSize({60.0f, 800.0f, 0.0f});
    clouds.Shape().SetDirection(heading);
    clouds.Shape().SetSpreadAngle(30.0f);
    clouds.SetStartLifetime({10.0f, 14.0f});
    clouds.SetStartSpeed({15.0f, 35.0f});
    clouds.SetStartSize({180.0f, 300.0f});
    clouds.SetStartRotation({0.0f, 360.0f});
    // The plague's sickly green, thin enough to see the map through.
    clouds.SetStartColor({Color{0.6f, 0.7f, 0.05f, 0.35f}, Color{0.72f, 0.78f, 0.2f, 0.55f}});
    clouds.SetColorOverLifetime(Fade(Color::White(), 1.0f, 0.25f, 0.6f));
}

}  // namespace

void BuildClouds(SceneObject& object, const ParticleLooks& looks) {
    AddCloudBank(object, "Left", {1.0f, 0.0f, 0.0f}, looks);
    AddCloudBank(object, "Right", {-1.0f, 0.0f, 0.0f}, looks);
}

}  // namespace Alpha
