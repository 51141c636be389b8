#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace Alpha {

// Base of the game's own components (ActionObject and through it every control, the text
// label, the procedural meshes, ...): the one way game code reaches a component's
// transform. The transform is cached through a weak handle, so once its object has been
// destroyed the next read looks it up again.
class SceneComponent : public platform::Component {
public:
    virtual platform::Transform& transform() const;

private:
    mutable platform::WeakHandle<platform::Transform> _transform;
};

}  // namespace Alpha
