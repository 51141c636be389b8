/*
 * Holds colliders weakly and answers point queries by scanning them in the order they were added,
 * so the earliest one wins where several overlap.
 */
#include "platform/particles/ParticleCollision.hpp"

#include <algorithm>

namespace platform {

void ParticleCollision::AddCollider(Collider2D& collider) {
    _colliders.emplace_back(&collider);
}

void ParticleCollision::RemoveCollider(const Collider2D& collider) {
    // Drops every entry for this collider, so one added twice needs a single call.
    std::erase_if(_colliders, [&collider](const WeakHandle<Collider2D>& entry) { return entry.Get() == &collider; });
}

Collider2D* ParticleCollision::Hit(Vector2 world) const {
    for (const WeakHandle<Collider2D>& entry : _colliders) {
        Collider2D* collider = entry.Get();
        if (collider != nullptr && collider->IsActiveAndEnabled() && collider->HitDepth(world).has_value()) {
            return collider;
        }
    }
    return nullptr;
}

}  // namespace platform
