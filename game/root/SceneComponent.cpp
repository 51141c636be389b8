/*
 * Resolves a component's transform through a weak cache, asking the owning object only when the
 * cache is empty.
 */
#include "game/root/SceneComponent.hpp"

#include "platform/engine/SceneObject.hpp"

namespace Alpha {

platform::Transform& SceneComponent::transform() const {
    if (platform::Transform* cached = _transform.Get()) {
        return *cached;
    }
    platform::Transform& found = Object().transform();
    _transform = &found;
    return found;
}

}  // namespace Alpha
