#pragma once

#include "platform/engine/Component.hpp"

#include <typeinfo>
#include <unordered_map>

namespace platform {

// Whether `component` is a T, asked once per class: a cast that fails walks the class's
// whole tree of bases, and the frame's walks ask it of every active component every frame.
// Each answer comes from the same cast. (Should a class have two type_info objects, each
// keeps its own answer, the same.) For the engine's thread.
template <class T>
bool IsKind(const Component& component) {
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(component);
    if (const auto found = known.find(type); found != known.end()) {
        return found->second;
    }
    return known.emplace(type, dynamic_cast<const T*>(&component) != nullptr).first->second;
}

}  // namespace platform
