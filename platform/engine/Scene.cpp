/*
 * Keeps the owning list of root objects and tells Lifecycle that the tree changed whenever a scene
 * is made or destroyed.
 */
#include "platform/engine/Scene.hpp"

#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/SceneObject.hpp"

#include <utility>

namespace platform {

// A scene let go may leave its place to a new one.
Scene::Scene(std::string name) : _name(std::move(name)) {
    Lifecycle::TreeChanged();
}

Scene::~Scene() {
    Lifecycle::TreeChanged();
}

// The result is a copy, so adding or moving roots does not disturb a caller walking it.
std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(_roots.size());
    for (const auto& root : _roots) {
        result.push_back(root.get());
    }
    return result;
}

SceneObject* Scene::FindRootObject(std::string_view name) const {
    for (const auto& root : _roots) {
        // Roots being destroyed are skipped, so a later one of the same name can be found.
        if (!root->IsDestroying() && root->Name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

}  // namespace platform
