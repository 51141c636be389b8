/*
 * Loads scene assets, copies them and places each copy under a parent; both the copying and the
 * direct use of AppendTo end in the same placement steps.
 */
#include "framework/core/SceneAssetHelper.hpp"

#include "platform/engine/Engine.hpp"

namespace Ostra::Helpers {

void SceneAssetHelper::AppendTo(platform::SceneObject* parent, platform::SceneObject& object, bool setLayer) {
    object.SetParent(parent, true);
    if (setLayer && parent != nullptr) {
        object.SetLayer(parent->Layer());
    }
    // Set after the parent change, since these values are relative to the parent and reparenting
    // may rewrite them. Rotation is not reset here.
    object.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    object.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

platform::SceneObject* SceneAssetHelper::Instantiate(const platform::SceneAsset* asset, platform::SceneObject* parent,
                                                     bool setLayer) {
    if (asset == nullptr) {
        return nullptr;
    }
    platform::SceneObject& copy = asset->Instantiate(nullptr);
    AppendTo(parent, copy, setLayer);
    return &copy;
}

std::shared_ptr<platform::SceneAsset> SceneAssetHelper::Load(const std::string& path) {
    return platform::Engine::Get().Resources().Load<platform::SceneAsset>(path);
}

}  // namespace Ostra::Helpers
