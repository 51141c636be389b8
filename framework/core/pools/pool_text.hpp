#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Ostra::Collections::Pools {

// A type's name for the pools' log lines: its TypeName when it gives one, else the
// compiler's name of the type.
template <class T>
std::string PoolTypeName() {
    if constexpr (requires { T::TypeName; }) {
        return std::string(T::TypeName);
    } else {
        return typeid(T).name();
    }
}

// A key or item as the pools' log lines print it.
template <class T>
std::string PoolText(const T& value) {
    if constexpr (std::is_same_v<T, std::type_index>) {
        return value.name();
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else if constexpr (requires { value->Object().Name(); }) {
        return value != nullptr ? value->Object().Name() : std::string("null");
    } else {
        return PoolTypeName<T>();
    }
}

}  // namespace Ostra::Collections::Pools
