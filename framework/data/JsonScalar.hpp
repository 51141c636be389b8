#pragma once

// The eight scalar types of the JSON model: their stored C++ types, their type codes, and
// which argument types a typed setter accepts for each.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ostra::Json {

// A String scalar's value: text that may be absent (distinct from the empty text).
using JsonText = std::optional<std::string>;

// The runtime's type-code numbering; the binary format stores these bytes as they are.
enum class JsonTypeCode : std::uint8_t {
    Empty = 0,
    Boolean = 3,
    Int32 = 9,
    UInt32 = 10,
    Int64 = 11,
    UInt64 = 12,
    Single = 13,
    Double = 14,
    String = 18,
};

template <typename T>
struct JsonScalarTraits;

template <typename T, JsonTypeCode C>
struct JsonScalarTraitsOf {
    using Stored = T;
    static constexpr JsonTypeCode Code = C;
};

template <>
struct JsonScalarTraits<bool> : JsonScalarTraitsOf<bool, JsonTypeCode::Boolean> {};
template <>
struct JsonScalarTraits<std::int32_t> : JsonScalarTraitsOf<std::int32_t, JsonTypeCode::Int32> {};
template <>
struct JsonScalarTraits<std::int64_t> : JsonScalarTraitsOf<std::int64_t, JsonTypeCode::Int64> {};
template <>
struct JsonScalarTraits<std::uint32_t> : JsonScalarTraitsOf<std::uint32_t, JsonTypeCode::UInt32> {};
template <>
struct JsonScalarTraits<std::uint64_t> : JsonScalarTraitsOf<std::uint64_t, JsonTypeCode::UInt64> {};
template <>
struct JsonScalarTraits<float> : JsonScalarTraitsOf<float, JsonTypeCode::Single> {};
template <>
struct JsonScalarTraits<double> : JsonScalarTraitsOf<double, JsonTypeCode::Double> {};
template <>
struct JsonScalarTraits<JsonText> : JsonScalarTraitsOf<JsonText, JsonTypeCode::String> {};
// Text arguments of every usual spelling store as String; a null `const char*` is no text.
template <>
struct JsonScalarTraits<std::string> : JsonScalarTraits<JsonText> {};
template <>
struct JsonScalarTraits<std::string_view> : JsonScalarTraits<JsonText> {};
template <>
struct JsonScalarTraits<const char*> : JsonScalarTraits<JsonText> {};
template <>
struct JsonScalarTraits<char*> : JsonScalarTraits<JsonText> {};

// Any argument a typed setter or adder takes; an integer literal is an Int32.
template <typename T>
concept JsonScalarArg = requires {
    typename JsonScalarTraits<std::decay_t<T>>::Stored;
};

// One of the eight stored types, the T of the typed getters.
template <typename T>
concept JsonScalar = JsonScalarArg<T> && std::same_as<T, typename JsonScalarTraits<T>::Stored>;

template <JsonScalarArg T>
using JsonStoredType = typename JsonScalarTraits<std::decay_t<T>>::Stored;

template <JsonScalarArg T>
JsonStoredType<T> ToStoredScalar(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_array_v<std::remove_reference_t<T>>) {
        return JsonText(std::string(value));
    } else if constexpr (std::is_pointer_v<D>) {
        return value ? JsonText(std::string(value)) : JsonText();
    } else if constexpr (std::same_as<D, std::string_view>) {
        return JsonText(std::string(value));
    } else {
        return JsonStoredType<T>(std::forward<T>(value));
    }
}

}  // namespace Ostra::Json

// The eight scalar types in their fixed order, as (name in member names, stored type); used
// to spell the named members (GetInt32, OptString, ...) over the typed templates.
#define OSTRA_JSON_SCALAR_TYPES(X) \
    X(Boolean, bool)               \
    X(Int32, std::int32_t)         \
    X(Int64, std::int64_t)         \
    X(UInt32, std::uint32_t)       \
    X(UInt64, std::uint64_t)       \
    X(Single, float)               \
    X(Double, double)              \
    X(String, ::Ostra::Json::JsonText)
