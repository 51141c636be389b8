// One-shot bursts: each plays the moment it is made and removes its object when done.
// Distances are world units of the 2D camera (design pixels).
#include "platform/engine/SceneObject.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "ui/effects/particle_presets.hpp"
#include "ui/effects/preset_parts.hpp"

namespace Alpha {

using namespace platform;

void BuildConfetti(SceneObject& object, const ParticleLooks& looks) {
    ParticleSystem& confetti = AddEmitter(object, looks.flat);
    MakeOneShot(confetti, 80);
    // The pieces keep falling where they are when their dialog moves or goes.
    confetti.SetSimulationSpace(ParticleSimulationSpace::World);
    confetti.Shape().SetBoxSize({60.0f, 10.0f, 0.0f});
    confetti.Shape().SetSpreadAngle(100.0f);
    confetti.SetStartLifetime({2.5f, 3.5f});
    confetti.SetStartSpeed({250.0f, 550.0f});
    confetti.SetStartSize({8.0f, 14.0f});
    confetti.SetStartRotation({0.0f, 360.0f});
    confetti.SetStartColor({Color{0.2f, 0.2f, 0.2f, 1.0f}, Color::White()});
    confetti.SetGravity({0.0f, -500.0f, 0.0f});
    confetti.SetColorOverLifetime(Fade(Color::White(), 1.0f, 0.02f, 0.8f));
}

void BuildPuff(SceneObject& object, const ParticleLooks& looks) {
    ParticleSystem& puff = AddEmitter(object, looks.soft);
    MakeOneShot(puff, 16);
    puff.SetSimulationSpace(ParticleSimulationSpace::World);
    puff.Shape().SetBoxSize({20.0f, 20.0f, 0.0f});
    puff.Shape().SetSpreadAngle(360.0f);
    puff.SetStartLifetime({0.45f, 0.8f});
    puff.SetStartSpeed({60.0f, 140.0f});
    puff.SetStartSize({30.0f, 55.0f});
    puff.SetStartRotation({0.0f, 360.0f});
    puff.SetStartColor({Color{0.85f, 0.85f, 0.85f, 0.8f}, Color{1.0f, 1.0f, 1.0f, 0.95f}});
    puff.SetColorOverLifetime(Fade(Color::White(), 1.0f, 0.05f, 0.3f));
}

void BuildHeal(SceneObject& object, const ParticleLooks& looks) {
    ParticleSystem& heal = AddEmitter(object, looks.soft);
    MakeOneShot(heal, 24);
    heal.Shape().SetBoxSize({90.0f, 30.0f, 0.0f});
    heal.Shape().SetSpreadAngle(40.0f);
    heal.SetStartLifetime({0.8f, 1.3f});
    heal.SetStartSpeed({50.0f, 110.0f});
    heal.SetStartSize({8.0f, 16.0f});
    heal.SetStartColor({Color{0.35f, 0.95f, 0.4f, 1.0f}, Color{0.6f, 1.0f, 0.6f, 1.0f}});
    // The sparks rise faster as they go.
    heal.SetGravity({0.0f, 30.0f, 0.0f});
    heal.SetColorOverLifetime(Fade(Color::White(), 1.0f, 0.15f, 0.5f));
}

namespace {

// Golden sparks thrown all around: the charge and the release of a card upgrade.
void AddSparks(SceneObject& object, const ParticleLooks& looks, int count, ParticleRange<float> lifetime,
               ParticleRange<float> speed, ParticleRange<float> size, float fadeIn) {
    ParticleSystem& sparks = AddEmitter(object, looks.soft);
    MakeOneShot(sparks, count);
    sparks.Shape().SetBoxSize({30.0f, 30.0f, 0.0f});
    sparks.Shape().SetSpreadAngle(360.0f);
    sparks.SetStartLifetime(lifetime);
    sparks.SetStartSpeed(speed);
    sparks.SetStartSize(size);
    sparks.SetStartColor({Color{1.0f, 0.8f, 0.3f, 1.0f}, Color{1.0f, 1.0f, 0.8f, 1.0f}});
    sparks.SetColorOverLifetime(Fade(Color::White(), 1.0f, fadeIn, 0.6f));
}

}  // namespace

void BuildCharge(SceneObject& object, const ParticleLooks& looks) {
    AddSparks(object, looks, 24, {0.5f, 0.8f}, {30.0f, 80.0f}, {10.0f, 18.0f}, 0.3f);
}

void BuildRelease(SceneObject& object, const ParticleLooks& looks) {
    AddSparks(object, looks, 40, {0.35f, 0.6f}, {220.0f, 380.0f}, {12.0f, 22.0f}, 0.05f);
}

}  // namespace Alpha
