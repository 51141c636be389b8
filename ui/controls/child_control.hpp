#pragma once

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>

namespace Alpha {

// A new object `name` under `parent` at `local`, carrying a new control of type T: how the
// compound controls build their parts.
template <class T>
T& AddChildControl(platform::SceneObject& parent, const std::string& name, platform::Vector3 local) {
    platform::SceneObject& child = platform::SceneObject::Create(name);
    child.SetParent(&parent, false);
    child.transform().SetLocalPosition(local);
    return child.AddComponent<T>();
}

// Moves the control's object from where it stands.
inline void MoveLocal(platform::Component& control, platform::Vector3 by) {
    platform::Transform& transform = control.Object().transform();
    transform.SetLocalPosition(transform.LocalPosition() + by);
}

}  // namespace Alpha
