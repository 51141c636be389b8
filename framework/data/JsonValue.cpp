#include "framework/data/JsonValue.hpp"

#include "platform/io/InvariantNumber.hpp"
#include "platform/io/errors.hpp"

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace Ostra::Json {

namespace {

using platform::InvariantNumber;

enum class Failure { None, Format, Overflow, InvalidCast };

template <typename T>
struct Converted {
    T value{};
    Failure failure = Failure::None;
};

Failure FailureOf(InvariantNumber::ParseError error) {
    switch (error) {
        case InvariantNumber::ParseError::None:
            return Failure::None;
        case InvariantNumber::ParseError::Format:
            return Failure::Format;
        case InvariantNumber::ParseError::Overflow:
            return Failure::Overflow;
    }
    return Failure::Format;
}

// "True" or "False" in any case, white space around ignored.
bool ParseBooleanText(std::string_view text, bool& value) {
    while (!text.empty() && (InvariantNumber::IsWhite(text.front()) || text.front() == '\0')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (InvariantNumber::IsWhite(text.back()) || text.back() == '\0')) {
        text.remove_suffix(1);
    }
    const auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c =
                text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        value = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        value = false;
        return true;
    }
    return false;
}

template <typename From>
std::string InvariantText(const From& held) {
    if constexpr (std::same_as<From, bool>) {
        return held ? "True" : "False";
    } else if constexpr (std::same_as<From, float>) {
        return InvariantNumber::FormatSingle(held);
    } else if constexpr (std::same_as<From, double>) {
        return InvariantNumber::FormatDouble(held);
    } else if constexpr (std::signed_integral<From>) {
        return InvariantNumber::Format(static_cast<std::int64_t>(held));
    } else {
        return InvariantNumber::Format(static_cast<std::uint64_t>(held));
    }
}

template <typename To>
Converted<To> FromText(const std::string& text) {
    if constexpr (std::same_as<To, bool>) {
        bool value = false;
        return ParseBooleanText(text, value) ? Converted<To>{value} : Converted<To>{false, Failure::Format};
    } else if constexpr (std::floating_point<To>) {
        const auto parsed = InvariantNumber::ParseFloat<To>(text);
        return {parsed.value, FailureOf(parsed.error)};
    } else {
        const auto parsed = InvariantNumber::ParseInteger<To>(text);
        return {parsed.value, FailureOf(parsed.error)};
    }
}

// Values of Double beyond this magnitude round to an infinity as a Single; converting them
// with a cast would be undefined.
constexpr double kSingleOverflowThreshold = 0x1.ffffffp127;

// Every pair of held and asked types, by the invariant conversion rules.
template <typename To, typename From>
Converted<To> ConvertScalar(const From& held) {
    if constexpr (std::same_as<To, From>) {
        return {held};
    } else if constexpr (std::same_as<From, std::monostate>) {
        return {To{}, Failure::InvalidCast};
    } else if constexpr (std::same_as<To, JsonText>) {
        return {JsonText(InvariantText(held))};
    } else if constexpr (std::same_as<From, JsonText>) {
        if (!held) {
            return {To{}, Failure::InvalidCast};
        }
        return FromText<To>(*held);
    } else if constexpr (std::same_as<To, bool>) {
        return {held != From{}};
    } else if constexpr (std::same_as<From, bool>) {
        return {static_cast<To>(held ? 1 : 0)};
    } else if constexpr (std::same_as<To, float> && std::same_as<From, double>) {
        if (std::abs(held) >= kSingleOverflowThreshold) {
            const float infinity = std::numeric_limits<float>::infinity();
            return {held > 0 ? infinity : -infinity};
        }
        return {static_cast<float>(held)};
    } else if constexpr (std::floating_point<To>) {
        return {static_cast<To>(held)};
    } else if constexpr (std::floating_point<From>) {
        const auto rounded = InvariantNumber::ToIntegerHalfToEven<To>(static_cast<double>(held));
        return rounded ? Converted<To>{*rounded} : Converted<To>{To{}, Failure::Overflow};
    } else {
        return std::in_range<To>(held) ? Converted<To>{static_cast<To>(held)}
                                       : Converted<To>{To{}, Failure::Overflow};
    }
}

[[noreturn]] void Throw(Failure failure) {
    switch (failure) {
        case Failure::Format:
            throw platform::FormatError("Input string was not in a correct format.");
        case Failure::Overflow:
            throw platform::OverflowError("Value was either too large or too small for the type asked for.");
        case Failure::InvalidCast:
        case Failure::None:
            break;
    }
    throw platform::InvalidCastError();
}

template <typename Allocator>
JsonValuePtr ParseFloatToken(std::string_view s, const Allocator& allocator) {
    const auto single = InvariantNumber::ParseFloat<float>(s);
    if (single.error == InvariantNumber::ParseError::None) {
        return std::allocate_shared<JsonValue>(allocator, single.value);
    }
    if (single.error == InvariantNumber::ParseError::Format) {
        bool flag = false;
        if (ParseBooleanText(s, flag)) {
            return std::allocate_shared<JsonValue>(allocator, flag);
        }
        return std::allocate_shared<JsonValue>(allocator, s);
    }
    const auto wide = InvariantNumber::ParseFloat<double>(s);
    if (wide.error != InvariantNumber::ParseError::None) {
        throw platform::FormatError();
    }
    return std::allocate_shared<JsonValue>(allocator, wide.value);
}

template <typename T, typename Allocator>
bool TryInteger(const InvariantNumber::IntegerText& scanned, const Allocator& allocator, JsonValuePtr& node) {
    const auto fitted = InvariantNumber::FitInteger<T>(scanned);
    if (fitted.error != InvariantNumber::ParseError::None) {
        return false;
    }
    node = std::allocate_shared<JsonValue>(allocator, fitted.value);
    return true;
}

template <typename Allocator>
JsonValuePtr ParseToken(std::string_view s, const Allocator& allocator) {
    const InvariantNumber::IntegerText integer = InvariantNumber::ScanInteger(s);
    if (!integer.valid) {
        return ParseFloatToken(s, allocator);
    }
    JsonValuePtr node;
    if (TryInteger<std::int32_t>(integer, allocator, node) ||
        TryInteger<std::uint32_t>(integer, allocator, node) ||
        TryInteger<std::int64_t>(integer, allocator, node) ||
        TryInteger<std::uint64_t>(integer, allocator, node)) {
        return node;
    }
    throw platform::FormatError();
}

}  // namespace

JsonTypeCode JsonValue::ValueTypeCode() const {
    static constexpr JsonTypeCode kCodes[] = {
        JsonTypeCode::Empty,  JsonTypeCode::Boolean, JsonTypeCode::Int32,
        JsonTypeCode::UInt32, JsonTypeCode::Int64,   JsonTypeCode::UInt64,
        JsonTypeCode::Single, JsonTypeCode::Double,  JsonTypeCode::String,
    };
    static_assert(std::size(kCodes) == std::variant_size_v<Held>);
    return kCodes[_value.index()];
}

JsonNodeType JsonValue::NodeType() const {
    switch (ValueTypeCode()) {
        case JsonTypeCode::Boolean:
            return JsonNodeType::Boolean;
        case JsonTypeCode::Int32:
        case JsonTypeCode::UInt32:
        case JsonTypeCode::Int64:
        case JsonTypeCode::UInt64:
        case JsonTypeCode::Single:
        case JsonTypeCode::Double:
            return JsonNodeType::Numeric;
        case JsonTypeCode::Empty:
        case JsonTypeCode::String:
            break;
    }
    return JsonNodeType::String;
}

template <JsonScalar T>
T JsonValue::Read() const {
    if (const T* same = std::get_if<T>(&_value)) {
        return *same;
    }
    Converted<T> converted = std::visit([](const auto& held) { return ConvertScalar<T>(held); }, _value);
    if (converted.failure != Failure::None) {
        Throw(converted.failure);
    }
    return std::move(converted.value);
}

template <JsonScalar T>
T JsonValue::ReadOr(T defaultValue) const {
    if (const T* same = std::get_if<T>(&_value)) {
        return *same;
    }
    Converted<T> converted = std::visit([](const auto& held) { return ConvertScalar<T>(held); }, _value);
    return converted.failure == Failure::None ? std::move(converted.value) : defaultValue;
}

#define OSTRA_JSON_INSTANTIATE_READ(Name, V) \
    template V JsonValue::Read<V>() const;   \
    template V JsonValue::ReadOr<V>(V) const;
OSTRA_JSON_SCALAR_TYPES(OSTRA_JSON_INSTANTIATE_READ)
#undef OSTRA_JSON_INSTANTIATE_READ

JsonValuePtr JsonValue::Parse(std::string_view s) {
    return ParseToken(s, std::allocator<JsonValue>());
}

JsonValuePtr JsonValue::Parse(std::string_view s, const JsonArenaAllocator<JsonValue>& allocator) {
    return ParseToken(s, allocator);
}

}  // namespace Ostra::Json
