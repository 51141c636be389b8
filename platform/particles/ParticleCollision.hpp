#pragma once

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/gestures/Collider2D.hpp"

#include <vector>

namespace platform {

// The collision module of a particle system: while enabled, a living particle whose world
// position lies inside one of the listed flat colliders (a box collider, typically) dies
// there (it loses its whole lifetime) and the system reports the collision to its owner
// through ParticleSystem::Collided, once per particle and collider hit, after the step.
// Colliders that are gone or not active and enabled are passed over.
class ParticleCollision {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    void AddCollider(Collider2D& collider);
    void RemoveCollider(const Collider2D& collider);
    std::size_t ColliderCount() const { return _colliders.size(); }

    // The first live collider holding the world point, or null.
    Collider2D* Hit(Vector2 world) const;

private:
    bool _enabled = false;
    std::vector<WeakHandle<Collider2D>> _colliders;
};

}  // namespace platform
