#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"

#include <any>
#include <string>
#include <string_view>

namespace Ostra {

// The base of the framework's scene singletons: a singleton made by SceneSingleton or
// AssetSingleton receives the message "Init" with its own scene object right after it has
// been created.
class SceneSingletonImpl : public platform::Component {
public:
    // The message delivered after creation; its argument is the object (SceneObject*).
    static constexpr std::string_view InitMessage = "Init";

    virtual void Init(platform::SceneObject& root) { (void)root; }

protected:
    bool ReceiveMessage(std::string_view name, const std::any& argument) override;

    // The first T on an active object of the loaded scenes, or null. Logs `duplicateMessage`
    // as an error when there is more than one, else `foundPrefix` and the object's name.
    template <class T>
    static T* FindExisting(std::string_view duplicateMessage, std::string_view foundPrefix) {
        platform::SceneManager& scenes = platform::Engine::Get().Scenes();
        T* first = scenes.FindObjectOfType<T>();
        if (first == nullptr) {
            return nullptr;
        }
        int active = 0;
        for (T* candidate : scenes.FindObjectsOfType<T>()) {
            active += candidate->Object().ActiveInHierarchy() ? 1 : 0;
        }
        if (active > 1) {
            platform::Log::Error(duplicateMessage);
        } else {
            platform::Log::Info(std::string(foundPrefix) + first->Object().Name());
        }
        return first;
    }

    static void LogCreated(std::string_view typeName, const platform::SceneObject& object);
};

}  // namespace Ostra
