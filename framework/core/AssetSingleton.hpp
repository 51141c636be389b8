#pragma once

#include "framework/core/ComponentSingleton.hpp"
#include "framework/core/IAssetPath.hpp"
#include "framework/core/type_name.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/io/errors.hpp"

#include <concepts>
#include <memory>
#include <string>

namespace Ostra {

// A scene component that exists once per run and comes from a stored scene asset, found
// through TPath: Instance() answers the one in the loaded scenes, or a copy of the asset
// named "(singleton_p) <full type name>" kept across scene loads. Once any T has been
// destroyed, Instance() logs and answers null. A missing asset is logged and raises
// ArgumentError, as instantiating nothing does.
template <class T, class TPath>
requires std::derived_from<TPath, IAssetPath> && std::default_initializable<TPath>
class AssetSingleton : public ComponentSingleton<T> {
    using Base = ComponentSingleton<T>;

public:
    static T* Instance() {
        if (Base::IsQuitting()) {
            platform::Log::Warning("Instance '" + std::string(ShortTypeName<T>()) +
                                   "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        return Base::FindOrCreate(
            "Something went really wrong - there should never be more than 1 singleton! Reopenning the scene "
            "might fix it.",
            "Using _instance already created: ", &CreateFromAsset);
    }

private:
    static T* CreateFromAsset() {
        const std::string path = TPath().GetAssetPath();
        if (path.empty()) {
            platform::Log::Error("The asset path of " + std::string(ShortTypeName<T>()) + " is missing");
        }
        const std::shared_ptr<platform::SceneAsset> asset =
            platform::Engine::Get().Resources().Load<platform::SceneAsset>(path);
        if (!asset) {
            platform::Log::Error("Error! Resource not found by path: '" + path + "'");
            throw platform::ArgumentError("The Object you want to instantiate is null.");
        }
        platform::SceneObject& copy = asset->Instantiate();
        T* component = copy.GetComponent<T>();
        copy.SetName("(singleton_p) " + std::string(FullTypeName<T>()));
        copy.SendMessage(SceneSingletonImpl::InitMessage, &copy,
                         platform::SceneObject::SendMessageOptions::DontRequireReceiver);
        copy.MarkPersistent();
        SceneSingletonImpl::LogCreated(FullTypeName<T>(), copy);
        return component;
    }
};

}  // namespace Ostra
