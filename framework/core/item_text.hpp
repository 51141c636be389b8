#pragma once

#include "platform/io/InvariantNumber.hpp"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ostra {

// The text of one item as the framework's list helpers print it: numbers in the invariant
// form (floats as the runtime prints a Single), booleans "True" and "False", text as it is,
// and anything else through its own ToString().
template <class T>
std::string ItemText(const T& item) {
    if constexpr (std::same_as<T, bool>) {
        return item ? "True" : "False";
    } else if constexpr (std::same_as<T, float>) {
        return platform::InvariantNumber::FormatSingle(item);
    } else if constexpr (std::floating_point<T>) {
        return platform::InvariantNumber::FormatDouble(static_cast<double>(item));
    } else if constexpr (std::signed_integral<T>) {
        return platform::InvariantNumber::Format(static_cast<std::int64_t>(item));
    } else if constexpr (std::unsigned_integral<T>) {
        return platform::InvariantNumber::Format(static_cast<std::uint64_t>(item));
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(item));
    } else {
        return item.ToString();
    }
}

}  // namespace Ostra
