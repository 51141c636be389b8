#pragma once

#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonNodeArena.hpp"
#include "framework/data/JsonScalar.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

namespace Ostra::Json {

// The scalar node of a JSON document: one Boolean, integer, floating-point or text value
// and the type code naming it. Every typed getter converts with culture-invariant rules, so
// a number read from text can be asked for as text and the text "12" as an Int32.
class JsonValue : public JsonNode {
public:
    // Holds nothing (type code Empty); reads as a String node that converts to nothing.
    JsonValue() = default;
    template <JsonScalarArg T>
    explicit JsonValue(T&& value) : _value(ToStoredScalar(std::forward<T>(value))) {}

    JsonTypeCode ValueTypeCode() const;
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
    // Its writer reads the held value in place.
    friend class JsonStringFormatter;

    // Alternatives in the order of their type codes; code and value change only together.
    using Held = std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                              float, double, JsonText>;

    // The value converted to T; raises InvalidCastError, FormatError or OverflowError.
    template <JsonScalar T>
    T Read() const;
    // The value converted to T, `defaultValue` on any failure.
    template <JsonScalar T>
    T ReadOr(T defaultValue) const;
    template <JsonScalar T>
    void Assign(T value) {
        _value = std::move(value);
    }

    Held _value;
};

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
