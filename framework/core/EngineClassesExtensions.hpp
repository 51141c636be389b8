#pragma once

#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"

#include <string>

namespace platform {
class EngineObject;
class Transform;
}  // namespace platform

namespace Ostra {

// Operations on engine objects as if they were their own.
struct EngineClassesExtensions {
    // For a layout rectangle only (an object with a RectTransform): stretches it over its
    // parent (anchors (0, 0) to (1, 1), both offsets 0) at scale 1. Any other transform is
    // left as it is.
    static void FillParent(platform::Transform& transform);

    // Destroys the object at the end of the frame; nothing for null.
    static void SafeDestroy(platform::EngineObject* object);

    // In a loaded scene: the first T on an active object of that scene, else the first T on
    // any of its objects, inactive ones included; null for a scene that is not loaded (or
    // null) and when the scene holds no T.
    template <class T>
    static T* GetRootComponent(const platform::Scene* scene) {
        if (scene == nullptr || !scene->IsLoaded()) {
            return nullptr;
        }
        for (const bool includeInactive : {false, true}) {
            for (platform::SceneObject* root : scene->GetRootObjects()) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // A copy of the scene asset at the resource path under `parent` (null: a root of the
    // scene new objects go to). A missing asset raises ArgumentError, as instantiating
    // nothing does.
    static platform::SceneObject& Instantiate(const std::string& path, platform::SceneObject* parent = nullptr);
};

}  // namespace Ostra
