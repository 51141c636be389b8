#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <functional>
#include <memory>

namespace platform {
class BoxCollider2D;
class Material;
class ParticleSystem;
class Resources;
class SceneObject;
}  // namespace platform

namespace Ostra {

class ParticlesOrbit;

// A burst of goodies (coins, stars) that flies from a point to a target: the "GoodiesPuff"
// scene asset emits its particles at once, lets them spread for _gravityPause seconds, then
// pulls them to a catcher attached to the target, which takes each particle that reaches it
// (onCollision). When the last particle is gone the puff destroys itself, and with it the
// catcher, and reports onCompleted.
class GoodiesPuff : public platform::Component {
public:
    static constexpr const char* AssetPath = "GoodiesPuff";

    struct Parts {
        platform::ParticleSystem* particleSystem = nullptr;
        ParticlesOrbit* gravitation = nullptr;
        platform::BoxCollider2D* gravityMarker = nullptr;
    };

    GoodiesPuff() = default;
    explicit GoodiesPuff(Parts parts);

    // Ranges are (min, max); rotations in degrees. Null when the asset is missing.
    static GoodiesPuff* Invoke(platform::Vector3 from, platform::SceneObject& to, int quantity,
                               std::function<void()> onCollision, std::shared_ptr<platform::Material> goody,
                               float particleSize, platform::Vector2 catcherSize, std::function<void()> onCompleted,
                               float gravityPover, float systemScale, platform::Vector2 rotationRange,
                               platform::Vector2 startSpeedRange);

    // The asset: a world-space particle system that collides with its catcher, the orbit
    // pulling to the catcher, and a particle helper that destroys the puff when it is spent.
    static void RegisterAsset(platform::Resources& resources);

    platform::WeakHandle<platform::ParticleSystem> ParticleSystem;
    platform::WeakHandle<ParticlesOrbit> Gravitation;
    platform::WeakHandle<platform::BoxCollider2D> GravityMarker;

    bool Ready() const { return _ready; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    int _count = 0;
    std::function<void()> _onCollision;
    std::function<void()> _onCompleted;
    // Seconds before the pull starts.
    float _gravityPause = 1.0f;
    bool _ready = false;
    bool _emitted = false;
};

}  // namespace Ostra
