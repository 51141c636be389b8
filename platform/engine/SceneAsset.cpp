/*
 * Creates the object first and fills it afterwards, so an asset with an empty factory yields a
 * bare object.
 */
#include "platform/engine/SceneAsset.hpp"

#include "platform/engine/SceneObject.hpp"

namespace platform {

SceneObject& SceneAsset::Instantiate(SceneObject* parent) const {
    SceneObject& object = SceneObject::Create(_name, parent);
    if (_factory) {
        _factory(object);
    }
    return object;
}

}  // namespace platform
