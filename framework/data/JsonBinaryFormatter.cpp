/*
 * Flattens a JSON tree into byte records and builds a tree back from them. Going out, WriteNode
 * takes nodes and WriteChild takes cells; both lead to WriteMembers, WriteElements or WriteScalar,
 * and the first two return to WriteChild for what lies below. Coming in, ReadNode calls ReadObject
 * or ReadArray, which call it again for their children. The two sides must change together, since
 * a node record has no byte length and one byte out of step misreads what follows. Node types and
 * type codes are stored as their enum numbers, so renumbering either enum changes the meaning of
 * stored data.
 */
#include "framework/data/JsonBinaryFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonReadBuilder.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/errors.hpp"

namespace Ostra::Json {

namespace {

// The count of an object record that stands for a null node.
constexpr std::int32_t kNullObjectCount = -1;

// Raised when a node reports one NodeType but its matching As method returns null.
[[noreturn]] void ThrowInvalidCast() {
    throw platform::InvalidCastError();
}

}  // namespace

// If writing fails, the partial bytes go away with the local vector, unlike in the overload that
// fills the caller's stream.
std::vector<std::uint8_t> JsonBinaryFormatter::Serialize(const JsonNodePtr& node) {
    std::vector<std::uint8_t> bytes;
    Serialize(bytes, node);
    return bytes;
}

void JsonBinaryFormatter::Serialize(std::vector<std::uint8_t>& stream, const JsonNodePtr& node) {
    platform::BinaryWriter writer(stream);
    WriteNode(writer, node.get());
}

void JsonBinaryFormatter::WriteNode(platform::BinaryWriter& writer, const JsonNode* node) {
    // Null has no node type of its own, so it borrows Object with an impossible count: five bytes,
    // the type and then FF FF FF FF.
    if (node == nullptr) {
        writer.WriteByte(static_cast<std::uint8_t>(JsonNodeType::Object));
        writer.WriteInt32(kNullObjectCount);
        return;
    }
    const JsonNodeType type = node->NodeType();
    writer.WriteByte(static_cast<std::uint8_t>(type));
    switch (type) {
        case JsonNodeType::Object: {
            const JsonObject* object = node->AsObject();
            if (object == nullptr) {
                ThrowInvalidCast();
            }
            // The slot range can include vacated places, so the count comes from Count() and not
            // from the range's size.
            WriteMembers(writer, object->Count(), std::span(object->_slots.begin(), object->_slots.end()));
            return;
        }
        case JsonNodeType::Array: {
            const JsonArray* array = node->AsArray();
            if (array == nullptr) {
                ThrowInvalidCast();
            }
            WriteElements(writer, std::span(array->_collection.begin(), array->_collection.end()));
            return;
        }
        case JsonNodeType::Boolean:
        case JsonNodeType::Numeric:
        case JsonNodeType::String:
            break;
    }
    const JsonValue* value = node->AsValue();
    if (value == nullptr) {
        ThrowInvalidCast();
    }
    WriteScalar(writer, value->Cell());
}

// The reader loops exactly `count` times, so `count` must equal the number of used slots. With
// three slots and one vacated, 2 is written, followed by two key and value pairs.
void JsonBinaryFormatter::WriteMembers(platform::BinaryWriter& writer, int count,
                                       std::span<const JsonSlot> slots) {
    writer.WriteInt32(count);
    for (const JsonSlot& slot : slots) {
        if (slot.Used()) {
            writer.WriteString(slot.key);
            WriteChild(writer, slot.value);
        }
    }
}

void JsonBinaryFormatter::WriteElements(platform::BinaryWriter& writer, std::span<const JsonCell> elements) {
    writer.WriteInt32(static_cast<std::int32_t>(elements.size()));
    for (const JsonCell& element : elements) {
        WriteChild(writer, element);
    }
}

// Scalars and in-place containers are written straight from the cell. Going through Share instead
// would create a node for each one and change the cell during a write.
void JsonBinaryFormatter::WriteChild(platform::BinaryWriter& writer, const JsonCell& child) {
    switch (child.HeldKind()) {
        case JsonCell::Kind::Scalar:
            writer.WriteByte(static_cast<std::uint8_t>(JsonValue::NodeTypeOf(child.Code())));
            WriteScalar(writer, child);
            return;
        case JsonCell::Kind::ArrayInPlace:
            writer.WriteByte(static_cast<std::uint8_t>(JsonNodeType::Array));
            WriteElements(writer, std::span(child.ElementsInPlace(), child.CountInPlace()));
            return;
        case JsonCell::Kind::ObjectInPlace: {
            const std::span members(child.MembersInPlace(), child.CountInPlace());
            writer.WriteByte(static_cast<std::uint8_t>(JsonNodeType::Object));
            // The count here is the span's own size, so the record is right only while every place
            // in the span is used.
            WriteMembers(writer, static_cast<std::int32_t>(members.size()), members);
            return;
        }
        case JsonCell::Kind::Null:
        case JsonCell::Kind::Shared:
        case JsonCell::Kind::Vacant:
            break;
    }
    // A Shared cell passes its node on; a Null cell has no pointer, so WriteNode emits the null
    // record.
    WriteNode(writer, child.NodePointer());
}

// Expects the node type byte to be written already. An Int32 of 7 thus takes six bytes in all:
// node type, type code, then 07 00 00 00.
void JsonBinaryFormatter::WriteScalar(platform::BinaryWriter& writer, const JsonCell& scalar) {
    const JsonTypeCode code = scalar.Code();
    writer.WriteByte(static_cast<std::uint8_t>(code));
    const JsonCell::Payload& held = scalar.Held();
    switch (code) {
        case JsonTypeCode::Boolean:
            writer.WriteBoolean(held.boolean);
            return;
        case JsonTypeCode::Int32:
            writer.WriteInt32(held.int32);
            return;
        case JsonTypeCode::UInt32:
            writer.WriteUInt32(held.uint32);
            return;
        case JsonTypeCode::Int64:
            writer.WriteInt64(held.int64);
            return;
        case JsonTypeCode::UInt64:
            writer.WriteUInt64(held.uint64);
            return;
        case JsonTypeCode::Single:
            writer.WriteSingle(held.single);
            return;
        case JsonTypeCode::Double:
            writer.WriteDouble(held.real);
            return;
        case JsonTypeCode::String:
            // Missing text cannot be stored as such, and writing it as the empty string would lose
            // the difference, so it is refused.
            if (!scalar.HasText()) {
                throw platform::ArgumentNullError("value");
            }
            writer.WriteString(scalar.Text());
            return;
        case JsonTypeCode::Empty:
            break;
    }
    throw platform::FormatError();
}

// Reads one node record and everything under it into one read's arena.
class JsonBinaryFormatter::TreeReader {
public:
    explicit TreeReader(platform::BinaryReader& reader) : _reader(reader) {}

    JsonNodePtr ReadDocument() { return JsonReadBuilder::Document(ReadNode()); }

private:
    JsonCell ReadNode() {
        const std::uint8_t type = _reader.ReadByte();
        // Relies on String being the highest node type; a type added after it would be refused
        // until this bound moves.
        if (type > static_cast<std::uint8_t>(JsonNodeType::String)) {
            throw platform::FormatError();
        }
        if (type == static_cast<std::uint8_t>(JsonNodeType::Object) ||
            type == static_cast<std::uint8_t>(JsonNodeType::Array)) {
            const std::int32_t count = _reader.ReadInt32();
            const bool isObject = type == static_cast<std::uint8_t>(JsonNodeType::Object);
            // A null returns before EnterContainer, so it never counts as a level of nesting.
            if (isObject && count == kNullObjectCount) {
                return JsonCell();
            }
            _nodes.EnterContainer();
            // No reservation by `count`: it comes from outside and the records run out first.
            JsonCell node = isObject ? ReadObject(count) : ReadArray(count);
            _nodes.LeaveContainer();
            return node;
        }
        // The type code alone picks how the payload is read, so Int32 and Double both come back as
        // the type they were written from.
        switch (static_cast<JsonTypeCode>(_reader.ReadByte())) {
            case JsonTypeCode::Boolean:
                return _nodes.Value(_reader.ReadBoolean());
            case JsonTypeCode::Int32:
                return _nodes.Value(_reader.ReadInt32());
            case JsonTypeCode::UInt32:
                return _nodes.Value(_reader.ReadUInt32());
            case JsonTypeCode::Int64:
                return _nodes.Value(_reader.ReadInt64());
            case JsonTypeCode::UInt64:
                return _nodes.Value(_reader.ReadUInt64());
            case JsonTypeCode::Single:
                return _nodes.Value(_reader.ReadSingle());
            case JsonTypeCode::Double:
                return _nodes.Value(_reader.ReadDouble());
            case JsonTypeCode::String:
                // The one _repaired buffer serves every string of the read, so text has to be
                // handed on before the next ReadString.
                return _nodes.Text(_reader.ReadString(_repaired));
            case JsonTypeCode::Empty:
                break;
        }
        throw platform::FormatError();
    }

    JsonCell ReadObject(std::int32_t count) {
        JsonReadBuilder::ObjectUnderWay object = _nodes.BeginObject();
        for (std::int32_t i = 0; i < count; ++i) {
            // The key goes to Add before ReadNode runs, because reading the value may use
            // _repaired again for strings inside it.
            JsonCell& value = object.Add(_reader.ReadString(_repaired));
            value = ReadNode();
            object.Check();
        }
        return object.Finish();
    }

    // Elements are gathered in a vector first and made into an array only when all are read, so
    // its final size is known by then.
    JsonCell ReadArray(std::int32_t count) {
        std::vector<JsonCell>& elements = _nodes.Elements();
        for (std::int32_t i = 0; i < count; ++i) {
            elements.push_back(ReadNode());
        }
        return _nodes.MakeArray(elements);
    }

    platform::BinaryReader& _reader;
    JsonReadBuilder _nodes;
    std::string _repaired;  // scratch for stored text that is not well-formed
};

// The TreeReader lasts only for this statement, so the returned tree must not depend on it.
JsonNodePtr JsonBinaryFormatter::Deserialize(platform::BinaryReader& reader) {
    return TreeReader(reader).ReadDocument();
}

// The reader is local, so the caller does not learn where the record ended. To read several
// records in a row, use the overload that takes a BinaryReader.
JsonNodePtr JsonBinaryFormatter::Deserialize(std::span<const std::uint8_t> stream) {
    platform::BinaryReader reader(stream);
    return Deserialize(reader);
}

}  // namespace Ostra::Json
