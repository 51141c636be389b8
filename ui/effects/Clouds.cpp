/*
 * Places two emitters beside the screen, switches them on and off, and removes the object in two
 * steps: Destroy stops emission and sets a flag, then Update waits until no particles are left.
 */
#include "ui/effects/Clouds.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/particles/ParticleSystem.hpp"

namespace Alpha {

void Clouds::Start() {
    platform::Vector3 centre = Help::ScreenCenter();
    centre.z -= 9.0f;
    Object().transform().SetPosition(centre);
    // Half the target width plus 130 on either side: a centre x of 500 puts the emitters at -630
    // and 630.
    const float half = Help::TargetScreenCenter().x;
    if (Left != nullptr) {
        Left->Object().transform().SetLocalPosition({-130.0f - half, 0.0f, 0.0f});
    }
    if (Right != nullptr) {
        Right->Object().transform().SetLocalPosition({half + 130.0f, 0.0f, 0.0f});
    }
}

void Clouds::StartEffect() {
    for (platform::ParticleSystem* emitter : {Left, Right}) {
        if (emitter != nullptr && emitter->IsStopped()) {
            emitter->Play();
        }
    }
}

void Clouds::StopEffect() {
    for (platform::ParticleSystem* emitter : {Left, Right}) {
        if (emitter != nullptr && emitter->IsPlaying()) {
            emitter->Stop();
        }
    }
}

void Clouds::Destroy() {
    // Emission has to end first, or new particles would keep the count above zero and the object
    // alive.
    StopEffect();
    _isDestroying = true;
}

void Clouds::Update() {
    const auto empty = [](const platform::ParticleSystem* emitter) {
        // A missing emitter counts as empty, so it does not hold up the removal.
        return emitter == nullptr || emitter->ParticleCount() < 1;
    };
    if (_isDestroying && empty(Left) && empty(Right)) {
        platform::Destroy(&Object());
    }
}

}  // namespace Alpha
