#pragma once

#include "framework/data/JsonScalar.hpp"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Ostra::Json {

class JsonNode;
struct JsonSlot;

// One stored value of the JSON model in 16 bytes: a scalar (the value of a JsonValue, or a
// container's child held in place), JSON null, a container's child node, or a container a
// reader left in place. A read document holds hundreds of thousands of values, so its
// containers keep them here instead of in a node each: a scalar or a read container gets a
// node of its own only when one is asked for (Share).
//
// A container held in place is its children in the arena of its read, which nothing frees
// on its own; everything under it is in place too (a node can only be stored into a node),
// and none of it holds anything to give back, so it ends with nothing to do. The node it
// becomes takes over the children where they are and keeps the arena alive.
class JsonCell {
public:
    enum class Kind : std::uint8_t {
        Null,           // JSON null
        Scalar,         // a value of ValueTypeCode(), Empty for a JsonValue that holds nothing
        Shared,         // a node held through a shared pointer
        ArrayInPlace,   // a read array: CountInPlace() cells at ElementsInPlace()
        ObjectInPlace,  // a read object: CountInPlace() members at MembersInPlace()
        Vacant,         // an object's vacated place
    };

    // The held value of a scalar, read by the writers in place.
    union Payload {
        bool boolean;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        std::uint64_t uint64;
        float single;
        double real;
        const char* text;  // a String's bytes; null for no text (and maybe for the empty text)
        std::shared_ptr<JsonNode>* shared;
        JsonCell* elements;  // null when there are none
        JsonSlot* members;   // null when there are none
    };

    // A String's text as held: `present` is false for no text.
    struct HeldText {
        std::string_view text;
        bool present = false;
    };

    JsonCell() = default;
    ~JsonCell() {
        if (HoldsResource()) {
            ReleaseResource();
        }
    }
    JsonCell(JsonCell&& other) noexcept { Take(other); }
    JsonCell& operator=(JsonCell&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    JsonCell(const JsonCell&) = delete;
    JsonCell& operator=(const JsonCell&) = delete;

    template <JsonScalarArg T>
    static JsonCell Of(T&& value) {
        JsonCell cell;
        cell.Assign(ToStoredScalar(std::forward<T>(value)));
        return cell;
    }
    // The scalar that holds nothing (type code Empty).
    static JsonCell Empty() {
        JsonCell cell;
        cell._kind = Kind::Scalar;
        return cell;
    }
    // A String whose text lives elsewhere as long as the cell: in the arena of the read.
    static JsonCell BorrowedText(std::string_view text);
    // `node` as a child: null is JSON null.
    static JsonCell Node(std::shared_ptr<JsonNode> node);
    // A read container held in place: its `count` children, constructed, in an arena's room.
    static JsonCell ArrayInPlace(JsonCell* elements, std::size_t count) {
        JsonCell cell;
        cell._kind = Kind::ArrayInPlace;
        cell._payload.elements = elements;
        cell._textSize = Narrow(count);
        return cell;
    }
    static JsonCell ObjectInPlace(JsonSlot* members, std::size_t count) {
        JsonCell cell;
        cell._kind = Kind::ObjectInPlace;
        cell._payload.members = members;
        cell._textSize = Narrow(count);
        return cell;
    }
    static JsonCell Vacant() {
        JsonCell cell;
        cell._kind = Kind::Vacant;
        return cell;
    }

    Kind HeldKind() const { return _kind; }
    bool IsScalar() const { return _kind == Kind::Scalar; }
    JsonTypeCode Code() const { return _code; }
    const Payload& Held() const { return _payload; }
    std::string_view Text() const { return {_payload.text, _textSize}; }
    bool HasText() const { return !_noText; }
    // The children of a container held in place.
    bool IsInPlace() const { return _kind == Kind::ArrayInPlace || _kind == Kind::ObjectInPlace; }
    const JsonCell* ElementsInPlace() const { return _payload.elements; }
    const JsonSlot* MembersInPlace() const { return _payload.members; }
    std::size_t CountInPlace() const { return _textSize; }
    // The node of a Shared cell, else null.
    JsonNode* NodePointer() const { return _kind == Kind::Shared ? _payload.shared->get() : nullptr; }

    // The cell as a node: null for JSON null, the held node, for a scalar a new JsonValue
    // with a copy of it, for a container held in place a new container over its children;
    // the new node takes the cell's place so that it is the node from now on.
    // Not for two threads at once: the first call for a scalar or a read container changes
    // the cell.
    std::shared_ptr<JsonNode> Share() const;
    // A scalar cell with its own copy of this one's value.
    JsonCell CopyScalar() const;

    // Calls `f` with a scalar's value as its stored type (HeldText for a String, monostate
    // for Empty and for cells that hold no scalar).
    template <typename F>
    decltype(auto) Visit(F&& f) const;
    // The value converted to T; raises InvalidCastError, FormatError or OverflowError.
    template <JsonScalar T>
    T Read() const;
    // The value converted to T, `defaultValue` on any failure.
    template <JsonScalar T>
    T ReadOr(T defaultValue) const;
    // Makes this cell the scalar `value`.
    template <JsonScalar T>
    void Assign(T value);

    void Reset() noexcept {
        if (HoldsResource()) {
            ReleaseResource();
        }
        _payload = {};
        _textSize = 0;
        _code = JsonTypeCode::Empty;
        _kind = Kind::Null;
        _ownsText = false;
        _noText = false;
    }

    // "True" or "False" in any case, white space around ignored.
    static bool ParseBoolean(std::string_view text, bool& value);

private:
    // Most cells hold a number, text in an arena or a read container: nothing to give back.
    bool HoldsResource() const { return _ownsText || _kind == Kind::Shared; }
    void ReleaseResource() noexcept;
    // Moves whatever `other` holds here as it is (16 bytes), leaving it null.
    void Take(JsonCell& other) noexcept {
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(JsonCell));
        other._kind = Kind::Null;
        other._ownsText = false;
    }
    static std::uint32_t Narrow(std::size_t textSize);
    // The node a container held in place becomes.
    std::shared_ptr<JsonNode> MakeContainerNode() const;

    Payload _payload{};
    std::uint32_t _textSize = 0;  // a String's length, or a container's count held in place
    JsonTypeCode _code = JsonTypeCode::Empty;
    Kind _kind = Kind::Null;
    bool _ownsText = false;  // _payload.text came from new[] and goes with the cell
    bool _noText = false;    // a String without text (distinct from the empty text)
};

static_assert(sizeof(JsonCell) == 16);

template <typename F>
decltype(auto) JsonCell::Visit(F&& f) const {
    if (_kind == Kind::Scalar) {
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
                return f(HeldText{Text(), !_noText});
            case JsonTypeCode::Empty:
                break;
        }
    }
    return f(std::monostate{});
}

template <JsonScalar T>
void JsonCell::Assign(T value) {
    Reset();
    _kind = Kind::Scalar;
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

}  // namespace Ostra::Json
