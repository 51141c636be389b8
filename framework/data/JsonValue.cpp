#include "framework/data/JsonValue.hpp"

#include "platform/io/InvariantNumber.hpp"
#include "platform/io/errors.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <concepts>
#include <limits>
#include <stdexcept>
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
Converted<To> FromText(std::string_view text) {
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

// Every pair of held and asked types, by the invariant conversion rules; text is held as
// JsonValue::HeldText.
template <typename To, typename From>
Converted<To> ConvertScalar(const From& held) {
    if constexpr (std::same_as<To, From>) {
        return {held};
    } else if constexpr (std::same_as<From, std::monostate>) {
        return {To{}, Failure::InvalidCast};
    } else if constexpr (requires { held.present; }) {
        if constexpr (std::same_as<To, JsonText>) {
            return {held.present ? JsonText(std::string(held.text)) : JsonText()};
        } else {
            if (!held.present) {
                return {To{}, Failure::InvalidCast};
            }
            return FromText<To>(held.text);
        }
    } else if constexpr (std::same_as<To, JsonText>) {
        return {JsonText(InvariantText(held))};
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

// Eight characters as one word, the first in the lowest byte.
std::uint64_t LoadEight(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

bool IsEightDigits(std::uint64_t word) {
    // Every byte 0x30..0x39: its high half is 3, and adding 6 keeps it 3.
    return ((word & 0xF0F0F0F0F0F0F0F0u) | (((word + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
           0x3333333333333333u;
}

// The value of eight decimal digits, the first the most significant: pairs, then fours,
// then all eight combined in three multiplications.
std::uint64_t EightDigitsValue(std::uint64_t word) {
    word = ((word & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
    word = ((word & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    return ((word & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
}

// A token in strict JSON number syntax, -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, read
// in one pass: integers are summed as they are scanned, other numbers go to from_chars once.
// Answers false, leaving the token to the lenient path below, for every other form and for
// every value that path treats specially (an integer beyond 64 bits, a float that overflows
// or underflows a Single), so both paths always give the same node.
template <typename Allocator>
bool ParseStrictNumber(std::string_view s, const Allocator& allocator, JsonValuePtr& node) {
    const char* p = s.data();
    const char* const end = p + s.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    const char* const digits = p;
    if (p == end || *p < '0' || *p > '9' || (*p == '0' && p + 1 != end && p[1] >= '0' && p[1] <= '9')) {
        return false;
    }
    std::uint64_t magnitude = 0;
    for (std::uint64_t eight; end - p >= 8 && IsEightDigits(eight = LoadEight(p)); p += 8) {
        magnitude = magnitude * 100'000'000 + EightDigitsValue(eight);
    }
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    // 19 digits always fit in 64 bits; longer integers take the lenient path's checks.
    if (p == end) {
        if (p - digits > 19) {
            return false;
        }
        if (negative) {
            if (magnitude <= 0x8000'0000u) {
                node = std::allocate_shared<JsonValue>(allocator, static_cast<std::int32_t>(0 - magnitude));
            } else if (magnitude <= 0x8000'0000'0000'0000u) {
                node = std::allocate_shared<JsonValue>(allocator, static_cast<std::int64_t>(0 - magnitude));
            } else {
                return false;
            }
        } else if (magnitude <= 0x7FFF'FFFFu) {
            node = std::allocate_shared<JsonValue>(allocator, static_cast<std::int32_t>(magnitude));
        } else if (magnitude <= 0xFFFF'FFFFu) {
            node = std::allocate_shared<JsonValue>(allocator, static_cast<std::uint32_t>(magnitude));
        } else if (magnitude <= 0x7FFF'FFFF'FFFF'FFFFu) {
            node = std::allocate_shared<JsonValue>(allocator, static_cast<std::int64_t>(magnitude));
        } else {
            node = std::allocate_shared<JsonValue>(allocator, magnitude);
        }
        return true;
    }
    if (*p == '.') {
        const char* const fraction = ++p;
        while (p != end && *p >= '0' && *p <= '9') {
            ++p;
        }
        if (p == fraction) {
            return false;
        }
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) {
            ++p;
        }
        const char* const exponent = p;
        while (p != end && *p >= '0' && *p <= '9') {
            ++p;
        }
        if (p == exponent) {
            return false;
        }
    }
    if (p != end) {
        return false;
    }
    float value = 0.0f;
    const auto [stop, error] = std::from_chars(s.data(), end, value);
    // Zero is left to the lenient path too: from_chars may give it for an underflow.
    if (error != std::errc{} || stop != end || value == 0.0f || !std::isfinite(value)) {
        return false;
    }
    node = std::allocate_shared<JsonValue>(allocator, value);
    return true;
}

template <typename Allocator>
JsonValuePtr ParseToken(std::string_view s, const Allocator& allocator) {
    if (JsonValuePtr node; ParseStrictNumber(s, allocator, node)) {
        return node;
    }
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

void JsonValue::FreeText() noexcept {
    if (_ownsText) {
        delete[] _payload.text;
    }
    _payload.text = nullptr;
    _textSize = 0;
    _ownsText = false;
    _noText = false;
}

std::uint32_t JsonValue::Narrow(std::size_t textSize) {
    if (textSize > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A JSON text value cannot exceed 4 GiB.");
    }
    return static_cast<std::uint32_t>(textSize);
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
    Converted<T> converted = Visit([](const auto& held) { return ConvertScalar<T>(held); });
    if (converted.failure != Failure::None) {
        Throw(converted.failure);
    }
    return std::move(converted.value);
}

template <JsonScalar T>
T JsonValue::ReadOr(T defaultValue) const {
    Converted<T> converted = Visit([](const auto& held) { return ConvertScalar<T>(held); });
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
