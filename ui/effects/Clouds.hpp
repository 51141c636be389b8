#pragma once

#include "platform/engine/Component.hpp"

namespace platform {
class ParticleSystem;
}

namespace Alpha {

// The plague's cloud banks over the gameplay scene ("Particles/Clouds"): two emitters
// 130 units beyond the left and right edges of the screen. Destroy stops them and removes
// the object once the last cloud has died.
class Clouds : public platform::Component {
public:
    platform::ParticleSystem* Left = nullptr;
    platform::ParticleSystem* Right = nullptr;

    // Starts each emitter that is stopped.
    void StartEffect();
    // Stops each emitter that plays; living clouds fade out by themselves.
    void StopEffect();
    void Destroy();

protected:
    void Start() override;
    void Update() override;

private:
    bool _isDestroying = false;
};

}  // namespace Alpha
