#pragma once

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

namespace Alpha {

// The children of a composite action or tween, built from a list of unique pointers (an
// initializer list cannot move them).
template <class Base, class... Children>
    requires(std::convertible_to<Children, std::unique_ptr<Base>> && ...)
std::vector<std::unique_ptr<Base>> OwnedList(Children&&... children) {
    std::vector<std::unique_ptr<Base>> list;
    list.reserve(sizeof...(children));
    (list.emplace_back(std::forward<Children>(children)), ...);
    return list;
}

}  // namespace Alpha
