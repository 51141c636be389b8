#pragma once

// Writing and reading one stored object, as a whole file (the file storages) or as the text
// value of a key (the key-value storages), with the logging the storages share. A key-value
// entry keeps a stream serializer's bytes as their Base64 text (standard alphabet, padded,
// no line breaks) and a string serializer's text as it is. Errors are caught and logged
// here, each message but "Unsupported serializer type: {0}" followed by the exception; the
// answers are false and null.

#include "framework/data/IStorage.hpp"

#include <string>

namespace Ostra::Serializers {
class ISerializer;
struct StorageDataType;
}  // namespace Ostra::Serializers

namespace Ostra::IO::DataProviders {
class IFileSystemDataProvider;
class IKeyValueDataProvider;
}  // namespace Ostra::IO::DataProviders

namespace Ostra::IO::Storages {

// The object is serialised whole before the file is created, so a serialiser that fails
// leaves any earlier file at `path` as it was. Logs "Unsupported serializer type: {0}",
// "Failed to save file {0}" (file system) or "Failed to serialize object to file {0}".
bool WriteStoredFile(Serializers::ISerializer& serializer, DataProviders::IFileSystemDataProvider& provider,
                     const std::string& path, const StoredObject& data, const Serializers::StorageDataType& type);

// Null without a message for a missing file; logs "Unsupported serializer type: {0}",
// "Failed to load file {0}" (file system) or "Failed to deserialize object from file {0}".
StoredObject ReadStoredFile(Serializers::ISerializer& serializer, DataProviders::IFileSystemDataProvider& provider,
                            const std::string& path, const Serializers::StorageDataType& type);

// The provider's own Save (which writes a preferences store to disk) is not called. Logs
// "Unsupported serializer type: {0}", "Failed to set data. Key is null" (an empty key) or
// "Failed to serialize object. Storage key = {0}".
bool WriteStoredEntry(Serializers::ISerializer& serializer, DataProviders::IKeyValueDataProvider& provider,
                      const std::string& key, const StoredObject& data, const Serializers::StorageDataType& type);

// Logs "Unsupported serializer type: {0}", "Failed to get data. Key is null", "Failed to get
// data by key {0}" (a provider without the key) or "Failed to deserialize object from data by
// key {0}".
StoredObject ReadStoredEntry(Serializers::ISerializer& serializer, DataProviders::IKeyValueDataProvider& provider,
                             const std::string& key, const Serializers::StorageDataType& type);

}  // namespace Ostra::IO::Storages
