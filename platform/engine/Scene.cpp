#include "platform/engine/Scene.hpp"

#include "platform/engine/SceneObject.hpp"

namespace platform {

Scene::~Scene() = default;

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
        if (!root->IsDestroying() && root->Name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

}  // namespace platform
