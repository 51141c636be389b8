#pragma once

#include "framework/data/IDataProvider.hpp"
#include "framework/data/ISerializer.hpp"
#include "framework/data/IStorage.hpp"
#include "framework/data/stored_object_io.hpp"
#include "framework/data/definition_cast.hpp"

#include <memory>
#include <string>

namespace Ostra::IO::Storages {

// A storage whose entries are files reached through a file-system data provider, written
// and read by an object serializer. It serves definitions of its own class only; another
// class is logged ("Unsupported file definition type: {0}") and answered with false or
// null. Its own Exists, Delete, Load and Save use the current path only; a storage with
// copies overrides them.
template <typename TFileDefinition>
class CommonFileSystemStorage : public IStorage {
public:
    bool Exists(const IStorageFileDefinition& definition) final {
        const TFileDefinition* fd = RetriveFileDefinition<TFileDefinition>(definition);
        return fd != nullptr && Exists(*fd);
    }
    StoredObject Load(const IStorageFileDefinition& definition) final {
        const TFileDefinition* fd = RetriveFileDefinition<TFileDefinition>(definition);
        return fd != nullptr ? Load(*fd) : nullptr;
    }
    bool Save(const IStorageFileDefinition& definition, const StoredObject& data) final {
        const TFileDefinition* fd = RetriveFileDefinition<TFileDefinition>(definition);
        return fd != nullptr && Save(*fd, data);
    }
    bool Delete(const IStorageFileDefinition& definition) final {
        const TFileDefinition* fd = RetriveFileDefinition<TFileDefinition>(definition);
        return fd != nullptr && Delete(*fd);
    }

protected:
    // The path of the entry's current file.
    virtual std::string GetPath(const TFileDefinition& definition) = 0;
    virtual const Serializers::StorageDataType& GetDataType(const TFileDefinition& definition) = 0;
    virtual std::unique_ptr<Serializers::ISerializer> GetSerializer(const TFileDefinition& definition) = 0;
    virtual std::unique_ptr<DataProviders::IFileSystemDataProvider> GetDataProvider(const TFileDefinition& definition) = 0;

    virtual bool Exists(const TFileDefinition& definition) {
        auto provider = GetDataProvider(definition);
        return provider != nullptr && provider->FileExists(GetPath(definition));
    }
    // True when there was a file to delete.
    virtual bool Delete(const TFileDefinition& definition) {
        auto provider = GetDataProvider(definition);
        const std::string path = GetPath(definition);
        if (provider == nullptr || !provider->FileExists(path)) {
            return false;
        }
        provider->DeleteFile(path);
        return true;
    }
    virtual StoredObject Load(const TFileDefinition& definition) {
        auto provider = GetDataProvider(definition);
        return provider != nullptr ? Load(definition, *provider, GetPath(definition)) : nullptr;
    }
    virtual bool Save(const TFileDefinition& definition, const StoredObject& data) {
        auto provider = GetDataProvider(definition);
        return provider != nullptr && Save(definition, *provider, GetPath(definition), data);
    }


    // One file written whole, or read; errors are logged and answered with false or null.
    bool Save(const TFileDefinition& definition, DataProviders::IFileSystemDataProvider& provider,
              const std::string& path, const StoredObject& data) {
        const auto serializer = GetSerializer(definition);
        return WriteStoredFile(*serializer, provider, path, data, GetDataType(definition));
    }
    StoredObject Load(const TFileDefinition& definition, DataProviders::IFileSystemDataProvider& provider,
                      const std::string& path) {
        const auto serializer = GetSerializer(definition);
        return ReadStoredFile(*serializer, provider, path, GetDataType(definition));
    }
};

}  // namespace Ostra::IO::Storages
