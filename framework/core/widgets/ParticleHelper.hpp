#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <functional>

namespace platform {
class ParticleSystem;
}

namespace Ostra {

// Destroys its object once its particle system has fired and its last particle has died,
// and a further delay has run out (at once without a system); calls its action just before.
class ParticleHelper : public platform::Component {
public:
    ParticleHelper() = default;
    // Seconds.
    explicit ParticleHelper(float destroyDelay, std::function<void()> onDestroy = {})
        : _destroyDelay(destroyDelay), _onDestroy(std::move(onDestroy)) {}

    void SetOnDestroy(std::function<void()> onDestroy) { _onDestroy = std::move(onDestroy); }

protected:
    void LateUpdate() override;

private:
    platform::WeakHandle<platform::ParticleSystem> _system;
    bool _systemLooked = false;
    float _destroyDelay = 0.0f;
    std::function<void()> _onDestroy;
    bool _wasFired = false;
    bool _destroyed = false;
};

}  // namespace Ostra
