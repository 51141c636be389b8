#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Signal.hpp"

namespace platform {
class ParticleSystem;
}

namespace Alpha {

// Ends a one-shot particle effect (the card upgrade's charge and release bursts): once the
// system on its object has shown particles and then has none left, it tells its owners
// through DestroyCallback and destroys the object. An effect that never emits stays; one
// that emits in bursts goes in the first gap without particles.
class ParticleAutodestroy : public platform::Component {
public:
    platform::Signal<> DestroyCallback;

    bool WasFired() const { return wasFired; }

protected:
    void LateUpdate() override;

private:
    platform::ParticleSystem* System();

    bool wasFired = false;
    platform::ParticleSystem* _system = nullptr;
};

}  // namespace Alpha
