#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/particles/Particle.hpp"

#include <vector>

namespace platform {
class ParticleSystem;
class SceneObject;
}  // namespace platform

namespace Ostra {

// Pulls the particles of its object's system towards a centre: late in every frame each
// living particle's velocity grows by Strength along the unit vector to the centre (once a
// frame, not scaled by the frame time). The centre is CenterOfGravity's position when the
// system simulates in world space, else the system's own origin; in Gravitation2D the pull
// stays in the centre's plane.
class ParticlesOrbit : public platform::Component {
public:
    enum class GravitationSpace { Gravitation2D = 0, Gravitation3D = 1 };

    platform::WeakHandle<platform::SceneObject> CenterOfGravity;
    float Strength = 0.0f;
    GravitationSpace Space = GravitationSpace::Gravitation2D;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    platform::WeakHandle<platform::ParticleSystem> _system;
    std::vector<platform::Particle> _particles;
};

}  // namespace Ostra
