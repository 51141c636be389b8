/*
 * Converts JSON values to bytes or text and back through nlohmann-json. Each format has one basic
 * form and derives the other: JSON text takes its bytes from WriteText and its ReadText from Read,
 * while BSON wraps Write and Read in Base64. Both Write methods append to the stream and keep what
 * it already holds.
 */
#include "framework/data/object_formats.hpp"

#include "platform/io/base64.hpp"

#include <algorithm>

namespace Ostra::Serializers {

namespace {

// The span only points into `text`, which must outlive it.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string JsonTextFormat::WriteText(const StoredJson& json, const SerializerSettings& settings) {
    // Text that is not UTF-8 inside a string becomes U+FFFD rather than failing the save.
    return json.dump(settings.Indented ? 2 : -1, ' ', false, StoredJson::error_handler_t::replace);
}

void JsonTextFormat::Write(const StoredJson& json, std::vector<std::uint8_t>& stream, const SerializerSettings& settings) {
    const std::string text = WriteText(json, settings);
    stream.insert(stream.end(), text.begin(), text.end());
}

StoredJson JsonTextFormat::Read(std::span<const std::uint8_t> stream) {
    if (stream.size() >= 3 && stream[0] == 0xEF && stream[1] == 0xBB && stream[2] == 0xBF) {
        // Dropped before the blank test, so input of the mark alone also reads as null.
        stream = stream.subspan(3);
    }
    // True for an empty range as well: zero bytes give null, where parse would throw.
    const bool blank = std::all_of(stream.begin(), stream.end(),
                                   [](std::uint8_t b) { return b == ' ' || b == '\t' || b == '\n' || b == '\r'; });
    return blank ? StoredJson(nullptr) : StoredJson::parse(stream.begin(), stream.end());
}

StoredJson JsonTextFormat::ReadText(const std::string& text) { return Read(BytesOf(text)); }

void BsonFormat::Write(const StoredJson& json, std::vector<std::uint8_t>& stream, const SerializerSettings&) {
    StoredJson::to_bson(json, stream);
}

StoredJson BsonFormat::Read(std::span<const std::uint8_t> stream) { return StoredJson::from_bson(stream.begin(), stream.end()); }

std::string BsonFormat::WriteText(const StoredJson& json, const SerializerSettings& settings) {
    std::vector<std::uint8_t> bytes;
    Write(json, bytes, settings);
    return platform::Base64Encode(bytes);
}

StoredJson BsonFormat::ReadText(const std::string& text) { return Read(platform::Base64Decode(text)); }

}  // namespace Ostra::Serializers
