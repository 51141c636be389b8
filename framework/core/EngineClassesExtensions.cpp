/*
 * Wraps engine calls behind a check: stretching skips objects without a RectTransform, destruction
 * skips null, and instantiation turns a failed load into an ArgumentError before the asset is
 * used.
 */
#include "framework/core/EngineClassesExtensions.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/errors.hpp"

namespace Ostra {

void EngineClassesExtensions::FillParent(platform::Transform& transform) {
    platform::RectTransform* layout = transform.Object().GetComponent<platform::RectTransform>();
    if (layout == nullptr) {
        return;
    }
    // Anchors on opposite corners of the parent with zero offsets put each edge on the parent's
    // edge, so the rectangle has no size of its own.
    layout->SetAnchorMin({0.0f, 0.0f});
    layout->SetAnchorMax({1.0f, 1.0f});
    layout->SetOffsetMin({0.0f, 0.0f});
    layout->SetOffsetMax({0.0f, 0.0f});
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
}

void EngineClassesExtensions::SafeDestroy(platform::EngineObject* object) {
    if (object != nullptr) {
        platform::Destroy(object);
    }
}

platform::SceneObject& EngineClassesExtensions::Instantiate(const std::string& path, platform::SceneObject* parent) {
    // This shared pointer keeps the asset alive until Instantiate() has returned.
    const std::shared_ptr<platform::SceneAsset> asset =
        platform::Engine::Get().Resources().Load<platform::SceneAsset>(path);
    if (!asset) {
        throw platform::ArgumentError("The Object you want to instantiate is null.");
    }
    return asset->Instantiate(parent);
}

}  // namespace Ostra
