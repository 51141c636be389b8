/*
 * Steers live particles by editing copies of them. LateUpdate copies the system's particles into a
 * buffer, adds the pull to each velocity and writes the whole set back; the system itself then
 * moves them.
 */
#include "framework/core/widgets/ParticlesOrbit.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/particles/ParticleSystem.hpp"

namespace Ostra {

void ParticlesOrbit::Awake() {
    _system = Object().GetComponent<platform::ParticleSystem>();
}

void ParticlesOrbit::Start() {
    // Checked here rather than on creation: a scene asset sets the centre after adding the
    // component.
    const platform::ParticleSystem* system = _system.Get();
    if (CenterOfGravity && system != nullptr && system->SimulationSpace() != platform::ParticleSimulationSpace::World) {
        platform::Log::Warning("ParticlesOrbit (" + Object().Name() +
                               "): the centre of gravity is ignored while the particles simulate in local space; "
                               "the system's own centre is used");
    }
}

void ParticlesOrbit::LateUpdate() {
    platform::ParticleSystem* system = _system.Get();
    if (system == nullptr || system->ParticleCount() == 0) {
        return;
    }
    const bool world = system->SimulationSpace() == platform::ParticleSimulationSpace::World;
    const platform::SceneObject* centre = CenterOfGravity.Get();
    const platform::Vector3 centreWorld = centre != nullptr ? centre->transform().Position() : platform::Vector3{};
    const platform::Vector3 pull = world && centre != nullptr ? centreWorld : platform::Vector3{};
    const std::span<const platform::Particle> live = system->Particles();
    _particles.assign(live.begin(), live.end());
    for (platform::Particle& particle : _particles) {
        platform::Vector3 position = particle.position;
        // Using the centre's depth here leaves no z part in the direction to a world-space centre,
        // so differences in depth do not weaken the pull across the plane.
        if (Space == GravitationSpace::Gravitation2D) {
            position.z = centreWorld.z;
        }
        const platform::Vector3 toward = pull - position;
        const float distance = toward.Magnitude();
        // A particle exactly on the centre has no direction, and the division would be by zero.
        // Otherwise, with Strength 10 and a centre 3 across and 4 up, the distance is 5 and the
        // velocity grows by (6, 8).
        if (distance > 0.0f) {
            particle.velocity += toward * (Strength / distance);
        }
        if (Space == GravitationSpace::Gravitation2D) {
            particle.position.z = centreWorld.z;
        }
    }
    system->SetParticles(std::move(_particles));
    // A moved-from vector has unspecified contents, so it is emptied before reuse.
    _particles.clear();
}

}  // namespace Ostra
