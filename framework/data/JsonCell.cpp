/*
 * Converts the value a cell holds to the type asked for, and turns cells into nodes on demand.
 * Read and ReadOr both go through Visit, which passes the payload as its stored type to
 * ConvertScalar; Read throws the failure that comes back, while ReadOr swaps it for the default,
 * so both follow the same rules. Share builds a node and then stores it in the cell, which from
 * then on owns a shared_ptr on the heap. Whether a cell has anything to free is decided by _kind
 * and _ownsText together.
 */
#include "framework/data/JsonCell.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonObject.hpp"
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

// Carries a failure as a plain value so that ReadOr can fall back without raising an exception.
// `value` counts only when `failure` is None.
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
    // Reached only for an error outside the cases above, which then counts as bad format.
    return Failure::Format;
}

}  // namespace

// Leaves `value` untouched when it returns false. NUL characters are trimmed along with white
// space, so " TRUE" followed by a NUL is true, while "1" and blank text are refused.
bool JsonCell::ParseBoolean(std::string_view text, bool& value) {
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
            // Only the text is folded, and only A to Z, so `word` must be passed in lower case.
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

namespace {

template <typename From>
std::string InvariantText(const From& held) {
    // bool needs its own branch: as an unsigned integral type it would otherwise reach the last
    // one and be formatted as a number.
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
        // The words are the only texts accepted as a bool, so the text "1" fails although the
        // number 1 converts to true.
        return JsonCell::ParseBoolean(text, value) ? Converted<To>{value} : Converted<To>{false, Failure::Format};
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
// JsonCell::HeldText.
template <typename To, typename From>
Converted<To> ConvertScalar(const From& held) {
    // The order of the branches matters, as later ones rely on earlier ones having taken their
    // types.
    if constexpr (std::same_as<To, From>) {
        return {held};
    } else if constexpr (std::same_as<From, std::monostate>) {
        // Covers Empty and cells that hold no scalar. It comes before the text branches, so even
        // asking for JsonText fails here.
        return {To{}, Failure::InvalidCast};
    } else if constexpr (requires { held.present; }) {
        // Picks out HeldText by its `present` member. Missing text converts to a JsonText without
        // a value and to nothing else.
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
        // Anything other than zero is true, including 0.5 and NaN; negative zero equals zero and
        // is false.
        return {held != From{}};
    } else if constexpr (std::same_as<From, bool>) {
        return {static_cast<To>(held ? 1 : 0)};
    } else if constexpr (std::same_as<To, float> && std::same_as<From, double>) {
        // The threshold lies halfway between the largest Single and 2^128, and a tie there rounds
        // up, hence >=. So -1e39 gives negative infinity, while NaN fails the comparison and stays
        // NaN through the cast.
        if (std::abs(held) >= kSingleOverflowThreshold) {
            const float infinity = std::numeric_limits<float>::infinity();
            return {held > 0 ? infinity : -infinity};
        }
        return {static_cast<float>(held)};
    } else if constexpr (std::floating_point<To>) {
        // Never overflows, but large integers can lose digits: 16777217 has no exact Single.
        return {static_cast<To>(held)};
    } else if constexpr (std::floating_point<From>) {
        // A Single widens to Double without loss, so one routine serves both; an empty result
        // means the number does not fit.
        const auto rounded = InvariantNumber::ToIntegerHalfToEven<To>(static_cast<double>(held));
        return rounded ? Converted<To>{*rounded} : Converted<To>{To{}, Failure::Overflow};
    } else {
        // Compares by mathematical value, so an Int32 of -1 asked for as UInt32 overflows instead
        // of wrapping to 4294967295. in_range does not accept bool, which the branches above have
        // already taken.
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


}  // namespace

// _ownsText stays false, so the cell never frees these bytes. An empty view still counts as text,
// because _noText is false too.
JsonCell JsonCell::BorrowedText(std::string_view text) {
    JsonCell cell;
    cell._kind = Kind::Scalar;
    cell._code = JsonTypeCode::String;
    cell._payload.text = text.data();
    cell._textSize = Narrow(text.size());
    return cell;
}

JsonCell JsonCell::Node(std::shared_ptr<JsonNode> node) {
    JsonCell cell;
    if (node == nullptr) {
        return cell;
    }
    // Holding the shared_ptr through a pointer keeps the cell at 16 bytes. _kind is set only after
    // the allocation, so if that throws, the cell is still Null and frees nothing.
    cell._payload.shared = new std::shared_ptr<JsonNode>(std::move(node));
    cell._kind = Kind::Shared;
    return cell;
}

// Repeated calls return the same node, since the first one leaves the cell Shared.
std::shared_ptr<JsonNode> JsonCell::Share() const {
    switch (_kind) {
        case Kind::Shared:
            return *_payload.shared;
        case Kind::Scalar:
        case Kind::ArrayInPlace:
        case Kind::ObjectInPlace: {
            // The node must be built first, because it reads the payload that the assignment below
            // replaces. A container node takes the children over without copying them, so leaving
            // the cell as it was would let a second call build another owner of the same children.
            std::shared_ptr<JsonNode> node =
                _kind == Kind::Scalar ? std::make_shared<JsonValue>(CopyScalar()) : MakeContainerNode();
            // The cell is the model's, not the caller's: it now holds the node it handed out.
            const_cast<JsonCell&>(*this) = Node(node);
            return node;
        }
        case Kind::Null:
        case Kind::Vacant:
            break;
    }
    return nullptr;
}

// For in-place kinds only: whatever is not an array is treated as an object. _textSize is the
// child count here.
std::shared_ptr<JsonNode> JsonCell::MakeContainerNode() const {
    if (_kind == Kind::ArrayInPlace) {
        return JsonArray::OverRoom(_payload.elements, _textSize);
    }
    return JsonObject::OverRoom(_payload.members, _textSize);
}

JsonCell JsonCell::CopyScalar() const {
    if (_kind != Kind::Scalar) {
        return Empty();
    }
    // These payloads hold no pointer, so copying the bits is enough; with owned text it would make
    // two cells free the same buffer.
    if (_code != JsonTypeCode::String) {
        JsonCell copy;
        copy._kind = Kind::Scalar;
        copy._code = _code;
        copy._payload = _payload;
        return copy;
    }
    // Text() is empty in both cases, so _noText must be checked to keep missing text apart from
    // "". The copy owns its bytes even if this cell only borrowed them.
    return Of(_noText ? JsonText() : JsonText(std::string(Text())));
}

// Call only when HoldsResource() is true: the Scalar case deletes the pointer unchecked, which
// would be wrong for a number or borrowed text. _kind and the payload stay as they are, so the
// caller must reset or end the cell.
void JsonCell::ReleaseResource() noexcept {
    switch (_kind) {
        case Kind::Scalar:
            delete[] _payload.text;
            _ownsText = false;
            break;
        case Kind::Shared:
            delete _payload.shared;
            break;
        case Kind::Null:
        case Kind::ArrayInPlace:
        case Kind::ObjectInPlace:
        case Kind::Vacant:
            break;
    }
}

// Throws rather than wrap: 4294967295 passes, but 4294967296 would become 0. Counts of in-place
// children pass through here as well.
std::uint32_t JsonCell::Narrow(std::size_t textSize) {
    if (textSize > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("A JSON text value cannot exceed 4 GiB.");
    }
    return static_cast<std::uint32_t>(textSize);
}

template <JsonScalar T>
T JsonCell::Read() const {
    Converted<T> converted = Visit([](const auto& held) { return ConvertScalar<T>(held); });
    if (converted.failure != Failure::None) {
        Throw(converted.failure);
    }
    return std::move(converted.value);
}

// Missing text asked for as JsonText is no failure, so it comes back as it is and not as
// `defaultValue`.
template <JsonScalar T>
T JsonCell::ReadOr(T defaultValue) const {
    Converted<T> converted = Visit([](const auto& held) { return ConvertScalar<T>(held); });
    return converted.failure == Failure::None ? std::move(converted.value) : defaultValue;
}

// Read and ReadOr are defined only in this source file, so other files can link just the types
// instantiated here. A new scalar type must be in OSTRA_JSON_SCALAR_TYPES.
#define OSTRA_JSON_INSTANTIATE_READ(Name, V) \
    template V JsonCell::Read<V>() const;   \
    template V JsonCell::ReadOr<V>(V) const;
OSTRA_JSON_SCALAR_TYPES(OSTRA_JSON_INSTANTIATE_READ)
#undef OSTRA_JSON_INSTANTIATE_READ

}  // namespace Ostra::Json
