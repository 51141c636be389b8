#pragma once

#include "framework/core/LogLevel.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/errors.hpp"

#include <string>

namespace Ostra {

// The framework's one persistent scene object and the place where its modules hang: it finds
// or creates itself, answers the storage paths and the native log level, and makes named
// child objects for the plug-ins' engine components. OstraFoundation builds the life cycle
// on it.
class FoundationBase : public platform::Component {
public:
    // The name of the scene object the foundation creates for itself.
    static constexpr const char* UNIQUE_NAME = "OstraFoundation";

    // The run's foundation without creating anything; null until one was found or created,
    // and again once it has been destroyed.
    static FoundationBase* Instance() { return _instance.Get(); }

    // The run's foundation: the one known, else the first T in the loaded scenes, else a new
    // object UNIQUE_NAME with a T, kept across scene loads (only an object made here is).
    // InvalidCastError when the known foundation is not a T.
    template <class T>
    static T& GetFoundationInstance() {
        if (!_instance) {
            platform::Engine& engine = platform::Engine::Get();
            if (T* found = engine.Scenes().FindObjectOfType<T>()) {
                _instance = found;
            } else {
                platform::SceneObject& object = platform::SceneObject::Create(UNIQUE_NAME);
                T& created = object.AddComponent<T>();
                object.MarkPersistent();
                _instance = &created;
            }
        }
        if (T* typed = dynamic_cast<T*>(_instance.Get())) {
            return *typed;
        }
        throw platform::InvalidCastError();
    }

    // The first T on the foundation's object or its active children, else a new child
    // object `name` with a T. The ads and game-services plug-ins keep their components here.
    template <class T>
    T& GetExtensionComponentInstance(const std::string& name) {
        if (T* found = Object().GetComponentInChildren<T>()) {
            return *found;
        }
        return platform::SceneObject::Create(name, &Object()).AddComponent<T>();
    }

    virtual Ostra::LogLevel LogLevel() = 0;
    virtual void SetLogLevel(Ostra::LogLevel level) = 0;
    // Both answer the engine's data folder here.
    virtual std::string InternalStoragePath();
    virtual std::string ExternalStoragePath();

private:
    static inline platform::WeakHandle<FoundationBase> _instance;
};

}  // namespace Ostra
