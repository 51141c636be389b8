#pragma once

// The object serializer contracts of the storages. A storage offers the bytes of an entry
// to a serializer as a stream serializer first and as a string serializer only when it is
// not one. The stored class travels beside the value (there is no reflection to find it).

#include "framework/data/IStorageFileData.hpp"
#include "framework/data/StorageDataType.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Ostra::Serializers {

using StoredObject = std::shared_ptr<IO::StorageFiles::IStorageFileData>;

class ISerializer {
public:
    virtual ~ISerializer() = default;
};

class IStreamSerializer : public virtual ISerializer {
public:
    // Appends the bytes of `value` (null: JSON null) to `stream`.
    virtual void Serialize(std::vector<std::uint8_t>& stream, const StoredObject& value, const StorageDataType& type) = 0;
    // The object stored in `stream`, or null.
    virtual StoredObject Deserialize(std::span<const std::uint8_t> stream, const StorageDataType& type) = 0;
};

class IStringSerializer : public virtual ISerializer {
public:
    virtual std::string Serialize(const StoredObject& value, const StorageDataType& type) = 0;
    virtual StoredObject Deserialize(const std::string& value, const StorageDataType& type) = 0;
};

}  // namespace Ostra::Serializers
