/*
 * Turns the "Init" message into a call of the virtual Init and logs the creation of singletons.
 */
#include "framework/core/SceneSingletonImpl.hpp"

namespace Ostra {

bool SceneSingletonImpl::ReceiveMessage(std::string_view name, const std::any& argument) {
    if (name != InitMessage) {
        return false;
    }
    auto* const* root = std::any_cast<platform::SceneObject*>(&argument);
    // The pointer form of any_cast gives null instead of throwing, so a missing, null or
    // differently typed argument falls back to the component's own object.
    Init(root != nullptr && *root != nullptr ? **root : Object());
    return true;
}

void SceneSingletonImpl::LogCreated(std::string_view typeName, const platform::SceneObject& object) {
    platform::Log::Info("[Singleton] An instance of " + std::string(typeName) + " is needed in the scene, so '" +
                        object.Name() + "' was created with DontDestroyOnLoad.");
}

}  // namespace Ostra
