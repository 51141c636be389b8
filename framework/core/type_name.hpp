#pragma once

#include <string_view>

namespace Ostra {

// The readable full name of a framework type ("Ostra::TimeUtils::BaseTimeManager"), for
// object names and log lines where the runtime would print the type's name. A type gives
// its own as `static constexpr std::string_view TypeName`, or specialises this trait.
template <class T>
struct TypeNameOf {
    static constexpr std::string_view value = T::TypeName;
};

template <class T>
constexpr std::string_view FullTypeName() {
    return TypeNameOf<T>::value;
}

// The name without its namespaces ("BaseTimeManager").
template <class T>
constexpr std::string_view ShortTypeName() {
    constexpr std::string_view full = TypeNameOf<T>::value;
    constexpr std::size_t colon = full.rfind(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

}  // namespace Ostra
