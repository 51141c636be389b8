#pragma once

#include "framework/data/ISerializer.hpp"
#include "framework/data/ObjectSerializerBase.hpp"
#include "framework/data/object_formats.hpp"

namespace Ostra::Serializers {

// A stored object in one stored form (object_formats.hpp), through both serializer
// contracts: the stream side writes the form's bytes, the text side its text. A null object
// is written as JSON null, and JSON null reads as no object. Errors pass to the caller (the
// storages log them).
template <typename Format>
class ObjectSerializer final : public ObjectSerializerBase, public IStreamSerializer, public IStringSerializer {
public:
    using ObjectSerializerBase::ObjectSerializerBase;

    void Serialize(std::vector<std::uint8_t>& stream, const StoredObject& value, const StorageDataType& type) override {
        Format::Write(ToJson(value, type), stream, ChosenSettings());
    }
    StoredObject Deserialize(std::span<const std::uint8_t> stream, const StorageDataType& type) override {
        return FromJson(Format::Read(stream), type);
    }
    std::string Serialize(const StoredObject& value, const StorageDataType& type) override {
        return Format::WriteText(ToJson(value, type), ChosenSettings());
    }
    StoredObject Deserialize(const std::string& value, const StorageDataType& type) override {
        return FromJson(Format::ReadText(value), type);
    }

private:
    static StoredJson ToJson(const StoredObject& value, const StorageDataType& type) {
        return value ? type.ToJson(*value) : StoredJson(nullptr);
    }
    static StoredObject FromJson(const StoredJson& json, const StorageDataType& type) {
        return json.is_null() ? nullptr : type.FromJson(json);
    }
};

// Indented when its settings say so (the platform files), compact otherwise (key-value entries).
using JsonObjectSerializer = ObjectSerializer<JsonTextFormat>;
using BsonObjectSerializer = ObjectSerializer<BsonFormat>;

}  // namespace Ostra::Serializers
