#pragma once

#include "framework/data/IStorageFileData.hpp"

#include <memory>
#include <string>

namespace Ostra::IO::Storages {

// Describes one storage file: its id, unique within the registry, and the id of the storage
// that holds it.
class IStorageFileDefinition {
public:
    virtual ~IStorageFileDefinition() = default;
    virtual const std::string& FileId() const = 0;
    virtual const std::string& StorageId() const = 0;
};

using FileDefinitionPtr = std::shared_ptr<const IStorageFileDefinition>;
using StoredObject = std::shared_ptr<StorageFiles::IStorageFileData>;

// A storage of the storage framework; every operation receives the full definition. Load
// answers null when nothing usable is stored; read and write failures are logged inside.
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual const std::string& Id() const = 0;
    virtual bool Exists(const IStorageFileDefinition& definition) = 0;
    virtual StoredObject Load(const IStorageFileDefinition& definition) = 0;
    virtual bool Save(const IStorageFileDefinition& definition, const StoredObject& data) = 0;
    virtual bool Delete(const IStorageFileDefinition& definition) = 0;
};

}  // namespace Ostra::IO::Storages
