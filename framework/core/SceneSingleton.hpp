#pragma once

#include "framework/core/ComponentSingleton.hpp"
#include "framework/core/type_name.hpp"

#include <string>

namespace Ostra {

// A scene component that exists once per run: Instance() answers the one in the loaded
// scenes, or creates it on a new object "(singleton) <full type name>" kept across scene
// loads. Once any T has been destroyed (the application is quitting), Instance() answers
// null and creates nothing. T derives from SceneSingleton<T> and names itself (TypeNameOf).
template <class T>
class SceneSingleton : public ComponentSingleton<T> {
    using Base = ComponentSingleton<T>;

public:
    static T* Instance() {
        if (Base::IsQuitting()) {
            return nullptr;
        }
        return Base::FindOrCreate(
            "Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
            "might fix it.",
            "Using instance already created: ", [] {
                platform::SceneObject& object =
                    platform::SceneObject::Create("(singleton) " + std::string(FullTypeName<T>()));
                object.MarkPersistent();
                T& created = object.template AddComponent<T>();
                object.SendMessage(SceneSingletonImpl::InitMessage, &object);
                SceneSingletonImpl::LogCreated(FullTypeName<T>(), object);
                return &created;
            });
    }
};

}  // namespace Ostra
