#include "framework/data/JsonBinaryFormatter.hpp"

#include "framework/data/JsonArray.hpp"
#include "framework/data/JsonObject.hpp"
#include "framework/data/JsonValue.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/errors.hpp"

namespace Ostra::Json {

namespace {

// The count of an object record that stands for a null node.
constexpr std::int32_t kNullObjectCount = -1;

[[noreturn]] void ThrowInvalidCast() {
    throw platform::InvalidCastError();
}

}  // namespace

std::vector<std::uint8_t> JsonBinaryFormatter::Serialize(const JsonNodePtr& node) {
    std::vector<std::uint8_t> bytes;
    Serialize(bytes, node);
    return bytes;
}

void JsonBinaryFormatter::Serialize(std::vector<std::uint8_t>& stream, const JsonNodePtr& node) {
    platform::BinaryWriter writer(stream);
    WriteNode(writer, node.get());
}

JsonNodePtr JsonBinaryFormatter::Deserialize(platform::BinaryReader& reader) {
    return ReadNode(reader, 0);
}

JsonNodePtr JsonBinaryFormatter::Deserialize(std::span<const std::uint8_t> stream) {
    platform::BinaryReader reader(stream);
    return ReadNode(reader, 0);
}

void JsonBinaryFormatter::WriteNode(platform::BinaryWriter& writer, const JsonNode* node) {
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
            writer.WriteInt32(object->Count());
            for (const JsonObject::Member member : *object) {
                writer.WriteString(member.key);
                WriteNode(writer, member.value.get());
            }
            return;
        }
        case JsonNodeType::Array: {
            const JsonArray* array = node->AsArray();
            if (array == nullptr) {
                ThrowInvalidCast();
            }
            writer.WriteInt32(array->Count());
            for (const JsonNodePtr& element : *array) {
                WriteNode(writer, element.get());
            }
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
    const JsonTypeCode code = value->ValueTypeCode();
    writer.WriteByte(static_cast<std::uint8_t>(code));
    switch (code) {
        case JsonTypeCode::Boolean:
            writer.WriteBoolean(value->ToBoolean());
            return;
        case JsonTypeCode::Int32:
            writer.WriteInt32(value->ToInt32());
            return;
        case JsonTypeCode::UInt32:
            writer.WriteUInt32(value->ToUInt32());
            return;
        case JsonTypeCode::Int64:
            writer.WriteInt64(value->ToInt64());
            return;
        case JsonTypeCode::UInt64:
            writer.WriteUInt64(value->ToUInt64());
            return;
        case JsonTypeCode::Single:
            writer.WriteSingle(value->ToSingle());
            return;
        case JsonTypeCode::Double:
            writer.WriteDouble(value->ToDouble());
            return;
        case JsonTypeCode::String: {
            const JsonText text = value->ToString();
            if (!text) {
                throw platform::ArgumentNullError("value");
            }
            writer.WriteString(*text);
            return;
        }
        case JsonTypeCode::Empty:
            break;
    }
    throw platform::FormatError();
}

JsonNodePtr JsonBinaryFormatter::ReadNode(platform::BinaryReader& reader, int depth) {
    const std::uint8_t type = reader.ReadByte();
    if (type > static_cast<std::uint8_t>(JsonNodeType::String)) {
        throw platform::FormatError();
    }
    if (type == static_cast<std::uint8_t>(JsonNodeType::Object) ||
        type == static_cast<std::uint8_t>(JsonNodeType::Array)) {
        const std::int32_t count = reader.ReadInt32();
        const bool isObject = type == static_cast<std::uint8_t>(JsonNodeType::Object);
        if (isObject && count == kNullObjectCount) {
            return nullptr;
        }
        if (depth >= MaxDepth) {
            throw platform::FormatError();
        }
        // No reservation by `count`: it comes from outside and the records run out first.
        if (isObject) {
            auto object = std::make_shared<JsonObject>();
            for (std::int32_t i = 0; i < count; ++i) {
                const std::string key = reader.ReadString();
                object->AddRead(key, ReadNode(reader, depth + 1));
            }
            return object;
        }
        auto array = std::make_shared<JsonArray>();
        for (std::int32_t i = 0; i < count; ++i) {
            array->AppendRead(ReadNode(reader, depth + 1));
        }
        return array;
    }
    switch (static_cast<JsonTypeCode>(reader.ReadByte())) {
        case JsonTypeCode::Boolean:
            return std::make_shared<JsonValue>(reader.ReadBoolean());
        case JsonTypeCode::Int32:
            return std::make_shared<JsonValue>(reader.ReadInt32());
        case JsonTypeCode::UInt32:
            return std::make_shared<JsonValue>(reader.ReadUInt32());
        case JsonTypeCode::Int64:
            return std::make_shared<JsonValue>(reader.ReadInt64());
        case JsonTypeCode::UInt64:
            return std::make_shared<JsonValue>(reader.ReadUInt64());
        case JsonTypeCode::Single:
            return std::make_shared<JsonValue>(reader.ReadSingle());
        case JsonTypeCode::Double:
            return std::make_shared<JsonValue>(reader.ReadDouble());
        case JsonTypeCode::String:
            return std::make_shared<JsonValue>(reader.ReadString());
        case JsonTypeCode::Empty:
            break;
    }
    throw platform::FormatError();
}

}  // namespace Ostra::Json
