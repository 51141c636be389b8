#pragma once

#include "framework/data/IStorage.hpp"
#include "framework/data/InsertionOrderedMap.hpp"
#include "platform/io/errors.hpp"

#include <memory>
#include <string>

namespace Ostra::IO::StorageFiles {

// The registry of storages by storage id and of file definitions by file id; it routes
// exists, load, save and delete requests to the storage a definition names. Made on first
// use with the platform file, preferences and in-memory storages, and kept for the run:
// nothing is ever unregistered. Every failure to route is logged and answered with false or
// null. Main thread only.
class StoragesManager {
public:
    static StoragesManager& Instance();
    // Forgets the manager, its storages and definitions (tests).
    static void ResetInstance();

    // An id already taken is replaced when `force`, else logged and refused. A null argument
    // raises ArgumentNullError.
    bool RegisterStorage(std::shared_ptr<Storages::IStorage> storage, bool force);
    bool RegisterFileDefinition(Storages::FileDefinitionPtr definition, bool force);
    bool IsFileRegistered(const Storages::IStorageFileDefinition& definition);
    bool IsFileRegistered(const std::string& fileId);
    // The registered definition of `fileId`, or null.
    Storages::FileDefinitionPtr FindFileDefinition(const std::string& fileId);

    // The definition form needs no registration, only its storage.
    bool SaveFile(const Storages::IStorageFileDefinition& definition, const Storages::StoredObject& data);
    bool SaveFile(const std::string& fileId, const Storages::StoredObject& data);
    Storages::StoredObject LoadFile(const Storages::IStorageFileDefinition& definition);
    Storages::StoredObject LoadFile(const std::string& fileId);
    // Null stays null; an object of another class raises InvalidCastError.
    template <typename T, typename Key>
    std::shared_ptr<T> LoadFile(const Key& definitionOrFileId) {
        const Storages::StoredObject loaded = LoadFile(definitionOrFileId);
        if (!loaded) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(loaded);
        if (!typed) {
            throw platform::InvalidCastError();
        }
        return typed;
    }
    bool DeleteFile(const Storages::IStorageFileDefinition& definition);
    bool DeleteFile(const std::string& fileId);
    bool FileExists(const Storages::IStorageFileDefinition& definition);
    bool FileExists(const std::string& fileId);
    // Deletes the stored data of every registered definition; the definitions stay.
    void DeleteAllFiles();

private:
    StoragesManager();

    // The definition's storage, or null after logging `message` filled with the file id and
    // the storage id.
    Storages::IStorage* StorageOf(const Storages::IStorageFileDefinition& definition, const char* message);
    // The registered definition, or null after logging `message` filled with the file id.
    Storages::FileDefinitionPtr DefinitionOf(const std::string& fileId, const char* message);

    InsertionOrderedMap<std::shared_ptr<Storages::IStorage>> _storages;
    InsertionOrderedMap<Storages::FileDefinitionPtr> _filesDefinitions;
};

}  // namespace Ostra::IO::StorageFiles
