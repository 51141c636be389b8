/*
 * Builds and runs a timed burst of particles. RegisterAsset supplies the recipe, which must be
 * available before Invoke can load it, instantiate a copy and configure that copy. Update then
 * emits once and, after a pause, hands the particles to ParticlesOrbit. ParticleHelper destroys
 * the object when the particles are gone, and OnDestroy removes the catcher and reports
 * completion.
 */
#include "framework/core/widgets/GoodiesPuff.hpp"

#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/widgets/ParticleHelper.hpp"
#include "framework/core/widgets/ParticlesOrbit.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/particles/ParticleSystemRenderer.hpp"

#include <limits>

namespace Ostra {

GoodiesPuff::GoodiesPuff(Parts parts)
    : ParticleSystem(parts.particleSystem), Gravitation(parts.gravitation), GravityMarker(parts.gravityMarker) {}

void GoodiesPuff::RegisterAsset(platform::Resources& resources) {
    resources.RegisterSceneAsset(AssetPath, [](platform::SceneObject& object) {
        auto& system = object.AddComponent<platform::ParticleSystem>();
        // The system must not start by itself, because Update emits the exact count.
        system.SetPlayOnAwake(false);
        system.SetLooping(false);
        // The lifetime includes the pause: with one second of spreading, about three remain for
        // reaching the catcher.
        system.SetStartLifetime(4.0f);
        system.SetSimulationSpace(platform::ParticleSimulationSpace::World);
        system.SetLimitVelocityOverLifetimeEnabled(true);
        system.SetSpeedLimit(200.0f);
        system.Collision().SetEnabled(true);
        object.AddComponent<platform::ParticleSystemRenderer>();

        platform::SceneObject& marker = platform::SceneObject::Create("GravityMarker", &object);
        auto& catcher = marker.AddComponent<platform::BoxCollider2D>();
        catcher.SetIsTrigger(true);
        system.Collision().AddCollider(catcher);

        auto& orbit = object.AddComponent<ParticlesOrbit>();
        // The orbit's centre and the collision target are the same object, so moving the marker
        // moves both.
        orbit.CenterOfGravity = &marker;
        orbit.Space = ParticlesOrbit::GravitationSpace::Gravitation2D;
        object.AddComponent<GoodiesPuff>(Parts{&system, &orbit, &catcher});
        object.AddComponent<ParticleHelper>(0.0f);
    });
}

GoodiesPuff* GoodiesPuff::Invoke(platform::Vector3 from, platform::SceneObject& to, int quantity,
                                 std::function<void()> onCollision, std::shared_ptr<platform::Material> goody,
                                 float particleSize, platform::Vector2 catcherSize, std::function<void()> onCompleted,
                                 float gravityPover, float systemScale, platform::Vector2 rotationRange,
                                 platform::Vector2 startSpeedRange) {
    const std::shared_ptr<platform::SceneAsset> asset =
        platform::Engine::Get().Resources().Load<platform::SceneAsset>(AssetPath);
    if (!asset) {
        return nullptr;
    }
    platform::SceneObject& instance = asset->Instantiate();
    GoodiesPuff* puff = instance.GetComponent<GoodiesPuff>();
    if (puff == nullptr) {
        // An instance without the component has nothing that would run it or report on it, so it
        // is removed at once.
        platform::Destroy(&instance);
        return nullptr;
    }
    instance.transform().SetPosition({from.x, from.y, from.z - 10.0f});

    if (platform::BoxCollider2D* catcher = puff->GravityMarker.Get()) {
        // As a child of the target, the catcher follows it while the particles are in flight, and
        // the orbit reads its position anew every frame.
        catcher->Object().SetParent(&to, false);
        catcher->Object().transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        catcher->SetSize(catcherSize);
    }
    instance.transform().SetLocalScale({systemScale, systemScale, systemScale});

    if (platform::ParticleSystem* system = puff->ParticleSystem.Get()) {
        if (auto* renderer = instance.GetComponent<platform::ParticleSystemRenderer>()) {
            renderer->SetSharedMaterial(std::move(goody));
        }
        system->SetStartSize(particleSize);
        system->SetStartSpeed({startSpeedRange.x, startSpeedRange.y});
        // The engine's start rotation is in degrees already.
        system->SetStartRotation({rotationRange.x, rotationRange.y});
        const int seed =
            FrameworkHelp::Random().Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        // The cast wraps negative numbers into the unsigned range, so -1 becomes 4294967295 and
        // negative draws are usable seeds.
        system->SetRandomSeed(static_cast<std::uint32_t>(seed));
        system->Stop(platform::ParticleStopBehavior::StopEmittingAndClear);
        // The weak handle makes a collision reported after the puff is gone do nothing. The
        // callback is looked up at collision time, which is why _onCollision can be assigned
        // further down.
        system->Collided().Add([weak = platform::WeakHandle<GoodiesPuff>(puff)](platform::SceneObject&) {
            if (GoodiesPuff* owner = weak.Get(); owner != nullptr && owner->_onCollision) {
                owner->_onCollision();
            }
        });
    }

    if (ParticlesOrbit* gravitation = puff->Gravitation.Get()) {
        gravitation->Strength = gravityPover;
        // Kept off until Update has counted down the pause; otherwise the pull would start before
        // the goodies spread.
        gravitation->SetEnabled(false);
    }
    // These are stored before the puff is returned, since its first Update emits _count particles.
    puff->_count = quantity;
    puff->_onCollision = std::move(onCollision);
    puff->_onCompleted = std::move(onCompleted);
    return puff;
}

void GoodiesPuff::Update() {
    if (_ready) {
        return;
    }
    platform::ParticleSystem* system = ParticleSystem.Get();
    // Emission waits for a system to exist but happens only once, while the countdown runs either
    // way.
    if (!_emitted && system != nullptr) {
        _emitted = true;
        system->Emit(_count);
    }
    // With frames of 0.25 seconds the pause goes 0.75, 0.5, 0.25, 0, and the pull starts on the
    // fourth update, as zero no longer counts as waiting.
    _gravityPause -= platform::Engine::Get().Time().DeltaTime();
    if (_gravityPause > 0.0f) {
        return;
    }
    if (ParticlesOrbit* gravitation = Gravitation.Get()) {
        gravitation->SetEnabled(true);
    }
    if (system != nullptr) {
        // The speed limit only shapes the spreading; left on, it would also hold back particles
        // that the orbit speeds up.
        system->SetLimitVelocityOverLifetimeEnabled(false);
    }
    _ready = true;
}

// Invoke moved the catcher under the target, so it does not go with the puff's own children and is
// destroyed explicitly. Destroying the puff early also ends here and calls _onCompleted.
void GoodiesPuff::OnDestroy() {
    if (platform::BoxCollider2D* catcher = GravityMarker.Get()) {
        platform::Destroy(&catcher->Object());
    }
    if (_onCompleted) {
        _onCompleted();
    }
}

}  // namespace Ostra
