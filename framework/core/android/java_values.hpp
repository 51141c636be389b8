#pragma once

#include "platform/native/JavaValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace Ostra::Android {

// A value the Java side passed back, as the native type a delegate takes: bool, int32 (or an
// enumeration over it), int64, a String (null read as empty, or as none for an optional),
// byte[] or String[]. A Java value of another type raises platform::JavaError.
template <class T>
T FromJava(const platform::JavaValue& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.AsBool();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(value.AsInt());
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return value.AsInt();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return value.AsLong();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.IsNull() ? std::string() : value.AsString();
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return value.IsNull() ? std::nullopt : std::optional<std::string>(value.AsString());
    } else if constexpr (std::is_same_v<T, platform::JavaValue::Bytes>) {
        return value.IsNull() ? T() : value.AsBytes();
    } else {
        static_assert(std::is_same_v<T, platform::JavaValue::StringArray>, "no Java conversion for this type");
        return value.IsNull() ? T() : value.AsStringArray();
    }
}

}  // namespace Ostra::Android
