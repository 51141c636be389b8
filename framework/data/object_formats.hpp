#pragma once

// The two stored forms of the object serializers, over nlohmann-json. Each gives the bytes
// of a JSON value and its text, and reads them back; errors are nlohmann-json's (or
// FormatError for bad Base64) and pass to the caller.

#include "framework/data/ObjectSerializerBase.hpp"
#include "framework/data/StorageDataType.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ostra::Serializers {

// JSON text in UTF-8 without a byte-order mark, compact or indented by two spaces; the
// bytes are the text. Reading accepts any white space and a leading byte-order mark; empty
// input reads as null.
struct JsonTextFormat {
    static void Write(const StoredJson& json, std::vector<std::uint8_t>& stream, const SerializerSettings& settings);
    static StoredJson Read(std::span<const std::uint8_t> stream);
    static std::string WriteText(const StoredJson& json, const SerializerSettings& settings);
    static StoredJson ReadText(const std::string& text);
};

// BSON, the published binary JSON format, which holds documents only (a null value cannot
// be written); the text is the Base64 of the bytes.
struct BsonFormat {
    static void Write(const StoredJson& json, std::vector<std::uint8_t>& stream, const SerializerSettings& settings);
    static StoredJson Read(std::span<const std::uint8_t> stream);
    static std::string WriteText(const StoredJson& json, const SerializerSettings& settings);
    static StoredJson ReadText(const std::string& text);
};

}  // namespace Ostra::Serializers
