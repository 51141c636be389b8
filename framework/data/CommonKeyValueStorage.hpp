#pragma once

#include "framework/data/IDataProvider.hpp"
#include "framework/data/ISerializer.hpp"
#include "framework/data/IStorage.hpp"
#include "framework/data/stored_object_io.hpp"
#include "framework/data/definition_cast.hpp"

#include <memory>
#include <string>

namespace Ostra::IO::Storages {

// A storage whose entries are text values under keys of a key-value data provider, made on
// first use and kept for the storage's life. It serves definitions of its own class only;
// another class is logged ("Unsupported file definition type: {0}") and answered with false
// or null.
template <typename TFileDefinition>
class CommonKeyValueStorage : public IStorage {
public:
    bool Exists(const IStorageFileDefinition& definition) final {
        const TFileDefinition* fd = RetriveFileDefinition<TFileDefinition>(definition);
        return fd != nullptr && Provider().ContainsKey(GetKey(*fd));
    }
    // True when a value was removed.
    bool Delete(const IStorageFileDefinition& definition) final {
        const TFileDefinition* fd = RetriveFileDefinition<TFileDefinition>(definition);
        return fd != nullptr && Provider().Remove(GetKey(*fd));
    }
    bool Save(const IStorageFileDefinition& definition, const StoredObject& data) final {
        const TFileDefinition* fd = RetriveFileDefinition<TFileDefinition>(definition);
        if (fd == nullptr) {
            return false;
        }
        const auto serializer = GetSerializer();
        return WriteStoredEntry(*serializer, Provider(), GetKey(*fd), data, GetDataType(*fd));
    }
    StoredObject Load(const IStorageFileDefinition& definition) final {
        const TFileDefinition* fd = RetriveFileDefinition<TFileDefinition>(definition);
        if (fd == nullptr) {
            return nullptr;
        }
        const auto serializer = GetSerializer();
        return ReadStoredEntry(*serializer, Provider(), GetKey(*fd), GetDataType(*fd));
    }

protected:
    virtual const std::string& GetKey(const TFileDefinition& definition) = 0;
    virtual const Serializers::StorageDataType& GetDataType(const TFileDefinition& definition) = 0;
    virtual std::unique_ptr<Serializers::ISerializer> GetSerializer() = 0;
    virtual std::unique_ptr<DataProviders::IKeyValueDataProvider> GetDataProvider() = 0;

    DataProviders::IKeyValueDataProvider& Provider() {
        if (!_dataProvider) {
            _dataProvider = GetDataProvider();
        }
        return *_dataProvider;
    }

private:
    std::unique_ptr<DataProviders::IKeyValueDataProvider> _dataProvider;
};

}  // namespace Ostra::IO::Storages
