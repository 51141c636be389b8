#pragma once

#include "framework/data/JsonCell.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonScalar.hpp"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Ostra::Json {

class JsonNodeArena;

// The scalar node of a JSON document: one Boolean, integer, floating-point or text value
// and the type code naming it. Every typed getter converts with culture-invariant rules, so
// a number read from text can be asked for as text and the text "12" as an Int32.
//
// Containers keep their scalar children in place (JsonCell); a JsonValue is made for one
// only when it is asked for as a node, and from then on it is that child.
class JsonValue : public JsonNode {
public:
    // Holds nothing (type code Empty); reads as a String node that converts to nothing.
    JsonValue() : _cell(JsonCell::Empty()) {}
    template <JsonScalarArg T>
    explicit JsonValue(T&& value) : _cell(JsonCell::Of(std::forward<T>(value))) {}
    // The node of a scalar cell (any other cell gives the node that holds nothing).
    explicit JsonValue(JsonCell scalar) : _cell(scalar.IsScalar() ? std::move(scalar) : JsonCell::Empty()) {}

    JsonTypeCode ValueTypeCode() const { return _cell.Code(); }
    JsonNodeType NodeType() const override;
    using JsonNode::AsValue;
    JsonValue* AsValue() override { return this; }
    const JsonCell& Cell() const { return _cell; }
    // The node type of a scalar of type code `code`: Empty reads as a String.
    static JsonNodeType NodeTypeOf(JsonTypeCode code);

    // The scalar node for the text of a bare token, the narrowest that fits, in the order
    // Int32, UInt32, Int64, UInt64, Single, Double, Boolean, String. Raises FormatError for
    // an integer beyond UInt64 and for a number beyond the range of Double.
    static JsonValuePtr Parse(std::string_view s);
    // The same as a cell, text kept in `arena` (the reader's), or owned by the cell when null.
    static JsonCell ParseCell(std::string_view s, JsonNodeArena* arena);

private:
    friend class JsonNode;

    JsonCell _cell;
};

// Typed members of JsonNode that reach the scalar node.

template <JsonScalar T>
T JsonNode::To() const {
    const JsonValue* value = AsValue();
    if (value == nullptr) {
        ThrowInvalidCast();
    }
    return value->_cell.Read<T>();
}

template <JsonScalar T>
T JsonNode::To(T defaultValue) const {
    const JsonValue* value = AsValue();
    return value != nullptr ? value->_cell.ReadOr<T>(std::move(defaultValue)) : defaultValue;
}

template <JsonScalarArg T>
void JsonNode::Set(T&& value) {
    JsonValue* scalar = AsValue();
    if (scalar == nullptr) {
        ThrowInvalidCast();
    }
    scalar->_cell.Assign(ToStoredScalar(std::forward<T>(value)));
}

template <JsonScalar T>
T JsonNode::Convert(const JsonCell& child) {
    switch (child.HeldKind()) {
        case JsonCell::Kind::Scalar:
            return child.Read<T>();
        case JsonCell::Kind::Shared:
            return child.NodePointer()->To<T>();
        case JsonCell::Kind::ArrayInPlace:
        case JsonCell::Kind::ObjectInPlace:
            ThrowInvalidCast();
        case JsonCell::Kind::Null:
        case JsonCell::Kind::Vacant:
            break;
    }
    ThrowNullReference();
}

template <JsonScalar T>
T JsonNode::Tolerant(const JsonCell* child, T defaultValue) {
    if (child == nullptr) {
        return defaultValue;
    }
    switch (child->HeldKind()) {
        case JsonCell::Kind::Scalar:
            return child->ReadOr<T>(std::move(defaultValue));
        case JsonCell::Kind::Shared:
            return child->NodePointer()->To<T>(std::move(defaultValue));
        case JsonCell::Kind::Null:
        case JsonCell::Kind::ArrayInPlace:
        case JsonCell::Kind::ObjectInPlace:
        case JsonCell::Kind::Vacant:
            break;
    }
    return defaultValue;
}

template <JsonScalar T>
bool JsonNode::TryConvert(const JsonCell* child, T& value) {
    value = T{};
    if (child == nullptr || child->HeldKind() == JsonCell::Kind::Null) {
        return false;
    }
    try {
        value = Convert<T>(*child);
        return true;
    } catch (const std::exception&) {
        value = T{};
        return false;
    }
}

}  // namespace Ostra::Json
