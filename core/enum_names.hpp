#pragma once

// Name <-> value look-ups for the game's enumerations whose values run 0..N-1 and whose
// names reach text keys, object names or data files. The names array is indexed by value.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Alpha {

// The name of `value`, or an empty view for a value outside the table.
template <typename E, std::size_t N>
constexpr std::string_view EnumName(const std::array<std::string_view, N>& names, E value) {
    const auto index = static_cast<std::underlying_type_t<E>>(value);
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        return {};
    }
    return names[static_cast<std::size_t>(index)];
}

// The value named exactly `name` (case-sensitive), or none.
template <typename E, std::size_t N>
constexpr std::optional<E> EnumFromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Alpha
