#pragma once

#include "framework/data/IJsonFormatter.hpp"
#include "framework/data/JsonCell.hpp"
#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonSlot.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace Ostra::Json {

// The compact binary form of a JSON tree, keeping every scalar's exact type. No header, no
// version, no checksum: a node record is the node type byte, then for objects and arrays an
// i32 count (-1 with type 0: a null node) and the members (string key, record) or elements,
// and for scalars the type code byte and its payload, little-endian.
class JsonBinaryFormatter : public IJsonFormatter {
public:
    std::vector<std::uint8_t> Serialize(const JsonNodePtr& node);
    // Raises FormatError for a scalar holding nothing, ArgumentNullError for a String
    // without text; the bytes written before the failure stay in `stream`.
    void Serialize(std::vector<std::uint8_t>& stream, const JsonNodePtr& node) override;

    // Reads one node record from the reader's position; bytes after it stay unread. Raises
    // FormatError for a bad node type or type code and for nesting deeper than MaxDepth,
    // EndOfStreamError for a record cut short, ArgumentError for a repeated key.
    JsonNodePtr Deserialize(platform::BinaryReader& reader);
    JsonNodePtr Deserialize(std::span<const std::uint8_t> stream) override;

private:
    class TreeReader;

    static void WriteNode(platform::BinaryWriter& writer, const JsonNode* node);
    // A container's child, its scalars and containers written from where they are held.
    static void WriteChild(platform::BinaryWriter& writer, const JsonCell& child);
    // A container's count and children, after its node type byte; `count` is of used slots.
    static void WriteMembers(platform::BinaryWriter& writer, int count, std::span<const JsonSlot> slots);
    static void WriteElements(platform::BinaryWriter& writer, std::span<const JsonCell> elements);
    // A scalar's type code and value.
    static void WriteScalar(platform::BinaryWriter& writer, const JsonCell& scalar);
};

}  // namespace Ostra::Json
