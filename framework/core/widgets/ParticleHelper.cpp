/*
 * Watches a particle system late in each frame and destroys the object once the system is spent.
 */
#include "framework/core/widgets/ParticleHelper.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/particles/ParticleSystem.hpp"

namespace Ostra {

void ParticleHelper::LateUpdate() {
    if (_destroyed) {
        return;
    }
    if (!_systemLooked) {
        _systemLooked = true;
        _system = Object().GetComponentInChildren<platform::ParticleSystem>(true);
    }
    if (const platform::ParticleSystem* system = _system.Get()) {
        if (system->ParticleCount() > 0) {
            _wasFired = true;
            return;
        }
        // Empty but never seen alive means not yet fired; without this check the object would be
        // destroyed before its first emission.
        if (!_wasFired) {
            return;
        }
    }
    _destroyDelay -= platform::Engine::Get().Time().DeltaTime();
    if (_destroyDelay > 0.0f) {
        return;
    }
    // Set first, so that a further LateUpdate cannot run the action twice.
    _destroyed = true;
    if (_onDestroy) {
        _onDestroy();
    }
    platform::Destroy(&Object());
}

}  // namespace Ostra
