/*
 * Checks the particle count in every LateUpdate and ends the object when it drops to zero after
 * having been above it.
 */
#include "ui/effects/ParticleAutodestroy.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/particles/ParticleSystem.hpp"

namespace Alpha {

platform::ParticleSystem* ParticleAutodestroy::System() {
    if (_system == nullptr) {
        _system = Object().GetComponent<platform::ParticleSystem>();
    }
    return _system;
}

void ParticleAutodestroy::LateUpdate() {
    platform::ParticleSystem* system = System();
    if (system != nullptr && system->ParticleCount() > 0) {
        wasFired = true;
    } else if (wasFired) {
        wasFired = false;
        // Raised before the destruction, so listeners run while the object still exists.
        DestroyCallback.Raise();
        platform::Destroy(&Object());
    }
}

}  // namespace Alpha
