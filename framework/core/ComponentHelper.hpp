#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Ostra::Helpers {

// A T from whatever engine object is at hand.
struct ComponentHelper {
    // The object itself when it is a T; else the T on it (a scene object) or on its scene
    // object (a component); else null.
    template <class T>
    static T* GetComponent(platform::EngineObject* object) {
        if (object == nullptr) {
            return nullptr;
        }
        if (T* self = dynamic_cast<T*>(object)) {
            return self;
        }
        if (auto* sceneObject = dynamic_cast<platform::SceneObject*>(object)) {
            return sceneObject->GetComponent<T>();
        }
        if (auto* component = dynamic_cast<platform::Component*>(object)) {
            return component->Object().GetComponent<T>();
        }
        return nullptr;
    }

    // For an interface type: interfaces are base classes here, so the look-up is the same.
    template <class T>
    static T* GetComponentInterface(platform::EngineObject* object) {
        return GetComponent<T>(object);
    }
};

}  // namespace Ostra::Helpers
