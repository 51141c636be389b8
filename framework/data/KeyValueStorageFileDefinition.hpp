#pragma once

#include "framework/data/IStorage.hpp"
#include "platform/io/errors.hpp"

#include <string>

namespace Ostra::Serializers {
struct StorageDataType;
}

namespace Ostra::IO::Storages {

// An entry of a key-value storage: a key and the stored class. The file id is the key.
// `Storage` is the storage class, whose ID is the definition's storage id.
template <typename Storage>
class KeyValueStorageFileDefinition final : public IStorageFileDefinition {
public:
    // An empty key raises ArgumentNullError "key" ("Argument 'key' cannot be null or empty"),
    // a null data type ArgumentNullError "dataType".
    KeyValueStorageFileDefinition(std::string key, const Serializers::StorageDataType* dataType)
        : Key(RequireKey(std::move(key))), DataType(dataType) {
        if (DataType == nullptr) {
            throw platform::ArgumentNullError("dataType");
        }
    }

    const std::string& FileId() const override { return Key; }
    const std::string& StorageId() const override {
        static const std::string id = Storage::ID;
        return id;
    }

    const std::string Key;
    const Serializers::StorageDataType* const DataType;

private:
    static std::string RequireKey(std::string key) {
        if (key.empty()) {
            throw platform::ArgumentNullError("key", "Argument 'key' cannot be null or empty");
        }
        return key;
    }
};

}  // namespace Ostra::IO::Storages
