#pragma once

#include "platform/engine/Color.hpp"

#include <algorithm>
#include <span>
#include <vector>

namespace Alpha::Help {

// Appends `obj` unless an equal element (by T's ==) is already there; true when appended.
template <class T>
bool ExclusiveAdd(std::vector<T>& list, const T& obj) {
    if (std::find(list.begin(), list.end(), obj) != list.end()) {
        return false;
    }
    list.push_back(obj);
    return true;
}

// True when every element is null, an empty array included.
template <class T>
bool IsEmpty(std::span<T* const> array) {
    return std::all_of(array.begin(), array.end(), [](const T* element) { return element == nullptr; });
}

// Equal red, green and blue; alpha is not compared.
inline bool IsTheSame(platform::Color first, platform::Color second) {
    return first.r == second.r && first.g == second.g && first.b == second.b;
}

}  // namespace Alpha::Help
