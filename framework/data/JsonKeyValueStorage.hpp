#pragma once

#include "framework/data/CommonKeyValueStorage.hpp"
#include "framework/data/ObjectSerializer.hpp"
#include "framework/data/KeyValueStorageFileDefinition.hpp"

#include <memory>
#include <string>

namespace Ostra::IO::Storages {

// A key-value storage of the framework: entries are the Base64 of the compact JSON text of
// the object, under the definition's key, in a `Provider` made on first use. `Storage` is
// the concrete class, which names its ID.
template <typename Storage, typename Provider>
class JsonKeyValueStorage : public CommonKeyValueStorage<KeyValueStorageFileDefinition<Storage>> {
public:
    using Definition = KeyValueStorageFileDefinition<Storage>;

    const std::string& Id() const override {
        static const std::string id = Storage::ID;
        return id;
    }

protected:
    const std::string& GetKey(const Definition& definition) override { return definition.Key; }
    const Serializers::StorageDataType& GetDataType(const Definition& definition) override {
        return *definition.DataType;
    }
    std::unique_ptr<Serializers::ISerializer> GetSerializer() override {
        return std::make_unique<Serializers::JsonObjectSerializer>();
    }
    std::unique_ptr<DataProviders::IKeyValueDataProvider> GetDataProvider() override {
        return std::make_unique<Provider>();
    }
};

}  // namespace Ostra::IO::Storages
