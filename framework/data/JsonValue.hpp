#pragma once

#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonNodeArena.hpp"
#include "framework/data/JsonScalar.hpp"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

namespace Ostra::Json {

// The scalar node of a JSON document: one Boolean, integer, floating-point or text value
// and the type code naming it. Every typed getter converts with culture-invariant rules, so
// a number read from text can be asked for as text and the text "12" as an Int32.
//
// The value takes 16 bytes: a document holds hundreds of thousands of these. Text set
// through the typed members is owned by the node; text read by a formatter lives in the
// read's arena, which the node keeps alive.
class JsonValue : public JsonNode {
public:
    // Text the formatters have already placed in the arena the node itself is placed in.
    class ArenaText {
    private:
        friend class JsonReadBuilder;
        explicit ArenaText(std::string_view text) : _text(text) {}
        std::string_view _text;
        friend class JsonValue;
    };

    // Holds nothing (type code Empty); reads as a String node that converts to nothing.
    JsonValue() = default;
    template <JsonScalarArg T>
    explicit JsonValue(T&& value) {
        Assign(ToStoredScalar(std::forward<T>(value)));
    }
    explicit JsonValue(ArenaText text) : _textSize(Narrow(text._text.size())), _code(JsonTypeCode::String) {
        _payload.text = text._text.data();
    }
    ~JsonValue() override { FreeText(); }

    JsonTypeCode ValueTypeCode() const { return _code; }
    JsonNodeType NodeType() const override;
    using JsonNode::AsValue;
    JsonValue* AsValue() override { return this; }

    // The scalar node for the text of a bare token, the narrowest that fits, in the order
    // Int32, UInt32, Int64, UInt64, Single, Double, Boolean, String. Raises FormatError for
    // an integer beyond UInt64 and for a number beyond the range of Double.
    static JsonValuePtr Parse(std::string_view s);
    // The same, the node placed by `allocator` (the text reader's arena).
    static JsonValuePtr Parse(std::string_view s, const JsonArenaAllocator<JsonValue>& allocator);

private:
    friend class JsonNode;
    // Their writers read the held value in place.
    friend class JsonStringFormatter;
    friend class JsonBinaryFormatter;

    // A String's text as held: `present` is false for no text.
    struct HeldText {
        std::string_view text;
        bool present = false;
    };

    // Calls `f` with the held value as its stored type (HeldText for a String, monostate
    // for Empty).
    template <typename F>
    decltype(auto) Visit(F&& f) const;

    // The value converted to T; raises InvalidCastError, FormatError or OverflowError.
    template <JsonScalar T>
    T Read() const;
    // The value converted to T, `defaultValue` on any failure.
    template <JsonScalar T>
    T ReadOr(T defaultValue) const;
    template <JsonScalar T>
    void Assign(T value);

    void FreeText() noexcept;
    static std::uint32_t Narrow(std::size_t textSize);

    union Payload {
        bool boolean;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        std::uint64_t uint64;
        float single;
        double real;
        const char* text;  // a String's bytes; null for no text (and maybe for the empty text)
    };
    Payload _payload{};
    std::uint32_t _textSize = 0;
    JsonTypeCode _code = JsonTypeCode::Empty;
    bool _ownsText = false;  // _payload.text came from new[] and goes with the node
    bool _noText = false;    // a String without text (distinct from the empty text)
};

template <typename F>
decltype(auto) JsonValue::Visit(F&& f) const {
    switch (_code) {
        case JsonTypeCode::Boolean:
            return f(_payload.boolean);
        case JsonTypeCode::Int32:
            return f(_payload.int32);
        case JsonTypeCode::UInt32:
            return f(_payload.uint32);
        case JsonTypeCode::Int64:
            return f(_payload.int64);
        case JsonTypeCode::UInt64:
            return f(_payload.uint64);
        case JsonTypeCode::Single:
            return f(_payload.single);
        case JsonTypeCode::Double:
            return f(_payload.real);
        case JsonTypeCode::String:
            return f(HeldText{std::string_view(_payload.text, _textSize), !_noText});
        case JsonTypeCode::Empty:
            break;
    }
    return f(std::monostate{});
}

template <JsonScalar T>
void JsonValue::Assign(T value) {
    FreeText();
    _code = JsonScalarTraits<T>::Code;
    if constexpr (std::same_as<T, JsonText>) {
        _noText = !value.has_value();
        _textSize = value ? Narrow(value->size()) : 0;
        if (_textSize > 0) {
            auto* copy = new char[_textSize];
            value->copy(copy, _textSize);
            _payload.text = copy;
            _ownsText = true;
        }
    } else if constexpr (std::same_as<T, bool>) {
        _payload.boolean = value;
    } else if constexpr (std::same_as<T, std::int32_t>) {
        _payload.int32 = value;
    } else if constexpr (std::same_as<T, std::uint32_t>) {
        _payload.uint32 = value;
    } else if constexpr (std::same_as<T, std::int64_t>) {
        _payload.int64 = value;
    } else if constexpr (std::same_as<T, std::uint64_t>) {
        _payload.uint64 = value;
    } else if constexpr (std::same_as<T, float>) {
        _payload.single = value;
    } else {
        _payload.real = value;
    }
}

// Typed members of JsonNode that reach the scalar node.

template <JsonScalar T>
T JsonNode::To() const {
    const JsonValue* value = AsValue();
    if (value == nullptr) {
        ThrowInvalidCast();
    }
    return value->Read<T>();
}

template <JsonScalar T>
T JsonNode::To(T defaultValue) const {
    const JsonValue* value = AsValue();
    return value != nullptr ? value->ReadOr<T>(std::move(defaultValue)) : defaultValue;
}

template <JsonScalarArg T>
void JsonNode::Set(T&& value) {
    JsonValue* scalar = AsValue();
    if (scalar == nullptr) {
        ThrowInvalidCast();
    }
    scalar->Assign(ToStoredScalar(std::forward<T>(value)));
}

template <JsonScalarArg T>
JsonNodePtr JsonNode::MakeValue(T&& value) {
    return std::make_shared<JsonValue>(ToStoredScalar(std::forward<T>(value)));
}

template <JsonScalar T>
T JsonNode::Convert(const JsonNodePtr& child) {
    if (!child) {
        ThrowNullReference();
    }
    return child->To<T>();
}

template <JsonScalar T>
bool JsonNode::TryConvert(const JsonNodePtr& child, T& value) {
    value = T{};
    if (!child) {
        return false;
    }
    try {
        value = child->To<T>();
        return true;
    } catch (const std::exception&) {
        value = T{};
        return false;
    }
}

}  // namespace Ostra::Json
