/*
 * Writes a tagged value as its type byte followed by the payload, and reads it back by the same
 * layout. Serialize checks that the tag and the held alternative agree, then lets the variant's
 * own type pick the WritePayload overload. Deserialize goes the other way: the byte read picks the
 * case in ReadPayload. The two sides share no table, so a change to a kind's field order or width
 * has to be made in both.
 */
#include "core/storage/SerializableValue.hpp"

#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"

#include <type_traits>

namespace Alpha {
namespace {

using platform::BinaryReader;
using platform::BinaryWriter;

void WritePayload(BinaryWriter& writer, float value) {
    writer.WriteSingle(value);
}
void WritePayload(BinaryWriter& writer, const std::string& value) {
    writer.WriteString(value);
}
void WritePayload(BinaryWriter& writer, int32_t value) {
    writer.WriteInt32(value);
}
void WritePayload(BinaryWriter& writer, double value) {
    writer.WriteDouble(value);
}
void WritePayload(BinaryWriter& writer, uint32_t value) {
    writer.WriteUInt32(value);
}
void WritePayload(BinaryWriter& writer, bool value) {
    writer.WriteBoolean(value);
}
void WritePayload(BinaryWriter& writer, uint8_t value) {
    writer.WriteByte(value);
}

void WritePayload(BinaryWriter& writer, const SerializableValue::Vector3& value) {
    writer.WriteSingle(value.x);
    writer.WriteSingle(value.y);
    writer.WriteSingle(value.z);
}

void WritePayload(BinaryWriter& writer, const SerializableValue::Vector2& value) {
    writer.WriteSingle(value.x);
    writer.WriteSingle(value.y);
}

// The struct declares w last but the stream has it first, so x=1, y=2, z=3, w=4 goes out as 4, 1,
// 2, 3. ReadPayload assigns in that same order.
void WritePayload(BinaryWriter& writer, const SerializableValue::Quaternion& value) {
    writer.WriteSingle(value.w);
    writer.WriteSingle(value.x);
    writer.WriteSingle(value.y);
    writer.WriteSingle(value.z);
}

void WritePayload(BinaryWriter& writer, const SerializableValue::Color& value) {
    writer.WriteSingle(value.r);
    writer.WriteSingle(value.g);
    writer.WriteSingle(value.b);
    writer.WriteSingle(value.a);
}

SerializableValue::Payload ReadPayload(BinaryReader& reader, SerializableValue::Types type) {
    using Types = SerializableValue::Types;
    switch (type) {
        case Types::Float:
            return reader.ReadSingle();
        case Types::String:
            return reader.ReadString();
        case Types::Int32:
            return reader.ReadInt32();
        case Types::Double:
            return reader.ReadDouble();
        case Types::UInt32:
            return reader.ReadUInt32();
        case Types::Vector3: {
            SerializableValue::Vector3 v;
            v.x = reader.ReadSingle();
            v.y = reader.ReadSingle();
            v.z = reader.ReadSingle();
            return v;
        }
        case Types::Vector2: {
            SerializableValue::Vector2 v;
            v.x = reader.ReadSingle();
            v.y = reader.ReadSingle();
            return v;
        }
        case Types::Quaternion: {
            SerializableValue::Quaternion q;
            q.w = reader.ReadSingle();
            q.x = reader.ReadSingle();
            q.y = reader.ReadSingle();
            q.z = reader.ReadSingle();
            return q;
        }
        case Types::Color: {
            SerializableValue::Color c;
            c.r = reader.ReadSingle();
            c.g = reader.ReadSingle();
            c.b = reader.ReadSingle();
            c.a = reader.ReadSingle();
            return c;
        }
        case Types::Boolean:
            return reader.ReadBoolean();
        case Types::Byte:
            return reader.ReadByte();
    }
    // Reached by a tag outside the enum, such as 11: no further byte is consumed, and Serialize
    // later writes that tag back alone.
    return std::monostate{};
}

}  // namespace

void SerializableValue::Serialize(BinaryWriter& writer) {
    const auto tag = static_cast<uint8_t>(Type);
    if (tag > static_cast<uint8_t>(Types::Byte)) {
        writer.WriteByte(tag);
        return;
    }
    // Must come before the index check, which would also reject this case but as an invalid cast
    // instead of a missing string.
    if (Type == Types::String && std::holds_alternative<std::monostate>(Value)) {
        throw platform::ArgumentNullError("value");
    }
    // Alternative 0 is monostate, so kinds are shifted by one: Int32 has tag 2 and needs index 3.
    // An empty value has index 0 and fails here for every known kind.
    if (Value.index() != tag + 1u) {
        throw platform::InvalidCastError();
    }
    writer.WriteByte(tag);
    std::visit(
        [&writer](const auto& value) {
            // There is no WritePayload overload for monostate, so without this branch the visitor
            // would not compile.
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                WritePayload(writer, value);
            }
        },
        Value);
}

void SerializableValue::Deserialize(BinaryReader& reader) {
    // Type changes before the payload is read, so a read that raises leaves the new Type beside
    // the previous Value.
    Type = static_cast<Types>(reader.ReadByte());
    Value = ReadPayload(reader, Type);
}

// The result is a Float with no value, which Serialize refuses until something is loaded or
// assigned.
void SerializableValue::ResetForReload() {
    *this = SerializableValue();
}

}  // namespace Alpha
