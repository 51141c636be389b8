#pragma once

#include "platform/io/errors.hpp"

#include <string>

namespace Ostra {

// The scene a screen type opens: a type names it with a static member
// `static constexpr const char* SceneName = "Waiter";`, which derived types inherit.
template <class T>
concept NamesItsScene = requires { T::SceneName; };

// The type's scene name; NotImplementedError when it names none or an empty one.
template <class T>
std::string SceneNameOf() {
    if constexpr (NamesItsScene<T>) {
        const std::string name = T::SceneName;
        if (!name.empty()) {
            return name;
        }
    }
    throw platform::NotImplementedError("WaitScreen: Use SceneName attribute on child class!");
}

}  // namespace Ostra
