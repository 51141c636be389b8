/*
 * Routes each file operation to the storage responsible for the file, using two registries:
 * storages by storage id and definitions by file id. A call with a file id finds the definition
 * first; the overload taking a definition then finds its storage and forwards the call. A miss at
 * either step is logged and ends as false or null. Passing a definition directly skips the first
 * step, so it also works for one that was never registered.
 */
#include "framework/data/StoragesManager.hpp"

#include "framework/data/InMemoryKeyValueStorage.hpp"
#include "framework/data/PlatformFileSystemStorage.hpp"
#include "framework/data/PreferencesStorage.hpp"
#include "platform/io/Log.hpp"

namespace Ostra::IO::StorageFiles {

namespace {

std::unique_ptr<StoragesManager>& Slot() {
    static std::unique_ptr<StoragesManager> instance;
    return instance;
}

// `pattern` with "{0}" and "{1}" replaced.
std::string Fill(std::string pattern, const std::string& first, const std::string& second = {}) {
    // Replaces the first occurrence of each placeholder, "{0}" before "{1}". For example "'{0}' in
    // '{1}'" with "a" and "b" becomes "'a' in 'b'"; a pattern without "{1}" is left alone by the
    // second round.
    for (const auto& [placeholder, value] : {std::pair{"{0}", &first}, std::pair{"{1}", &second}}) {
        if (const auto at = pattern.find(placeholder); at != std::string::npos) {
            // The 3 is the length of "{0}" and of "{1}"; a longer placeholder would need its own
            // length here.
            pattern.replace(at, 3, *value);
        }
    }
    return pattern;
}

}  // namespace

StoragesManager& StoragesManager::Instance() {
    if (!Slot()) {
        Slot().reset(new StoragesManager());
    }
    return *Slot();
}

// Definitions and added storages go with the instance. A StorageFilesDataManager that still caches
// files can then no longer save them, since the next manager does not know their ids.
void StoragesManager::ResetInstance() { Slot().reset(); }

// Runs before the slot is filled, so nothing called from here may use Instance(): it would find
// the slot empty and start building another manager, without end.
StoragesManager::StoragesManager() {
    RegisterStorage(std::make_shared<Storages::PlatformFileSystem::PlatformFileSystemStorage>(), false);
    RegisterStorage(std::make_shared<Storages::Preferences::PreferencesStorage>(), false);
    RegisterStorage(std::make_shared<Storages::InMemoryKeyValue::InMemoryKeyValueStorage>(), false);
}

bool StoragesManager::RegisterStorage(std::shared_ptr<Storages::IStorage> storage, bool force) {
    if (!storage) {
        throw platform::ArgumentNullError("storage");
    }
    const std::string id = storage->Id();
    if (!force && _storages.Contains(id)) {
        platform::Log::Error(Fill(
            "Failed to register a storage with id = '{0}' because another storage with same id is already registered.",
            id));
        return false;
    }
    // With `force` an existing entry is replaced. Files whose definitions name this id go to the
    // new storage from the next call on, because the storage is looked up for each operation.
    _storages.Set(id, std::move(storage));
    return true;
}

bool StoragesManager::RegisterFileDefinition(Storages::FileDefinitionPtr definition, bool force) {
    if (!definition) {
        throw platform::ArgumentNullError("definition");
    }
    const std::string id = definition->FileId();
    if (!force && _filesDefinitions.Contains(id)) {
        platform::Log::Error(Fill("Failed to register a storage file definition with id = '{0}' because another one "
                                  "with same id is already registered.",
                                  id));
        return false;
    }
    // Only the registry changes: when a forced definition names another place, content stored
    // under the earlier one is not moved there.
    _filesDefinitions.Set(id, std::move(definition));
    return true;
}

bool StoragesManager::IsFileRegistered(const Storages::IStorageFileDefinition& definition) {
    return IsFileRegistered(definition.FileId());
}

bool StoragesManager::IsFileRegistered(const std::string& fileId) { return _filesDefinitions.Contains(fileId); }

Storages::FileDefinitionPtr StoragesManager::FindFileDefinition(const std::string& fileId) {
    const Storages::FileDefinitionPtr* found = _filesDefinitions.Find(fileId);
    // An unknown id gives null without a log entry, so this serves for asking; DefinitionOf is the
    // variant that reports the miss.
    return found != nullptr ? *found : nullptr;
}

// The pointer is borrowed from the registry. Use it within the current operation and do not keep
// it, since a forced registration or ResetInstance can destroy the storage. `message` receives the
// file id as "{0}" and the storage id as "{1}".
Storages::IStorage* StoragesManager::StorageOf(const Storages::IStorageFileDefinition& definition,
                                               const char* message) {
    std::shared_ptr<Storages::IStorage>* storage = _storages.Find(definition.StorageId());
    if (storage == nullptr) {
        platform::Log::Error(Fill(message, definition.FileId(), definition.StorageId()));
        return nullptr;
    }
    return storage->get();
}

Storages::FileDefinitionPtr StoragesManager::DefinitionOf(const std::string& fileId, const char* message) {
    Storages::FileDefinitionPtr definition = FindFileDefinition(fileId);
    if (!definition) {
        platform::Log::Error(Fill(message, fileId));
    }
    return definition;
}

bool StoragesManager::SaveFile(const Storages::IStorageFileDefinition& definition, const Storages::StoredObject& data) {
    Storages::IStorage* storage =
        StorageOf(definition, "Failed to save file (id = '{0}') because storage with id = '{1}' is not registered");
    // False means either that the storage is not registered or that it reported a failure; only
    // the first case is logged here. Exceptions of the storage pass through.
    return storage != nullptr && storage->Save(definition, data);
}

bool StoragesManager::SaveFile(const std::string& fileId, const Storages::StoredObject& data) {
    const auto definition = DefinitionOf(fileId, "Failed to save file with id = '{0}' because it's not registered");
    // The local shared pointer keeps the definition alive through the save, even if its registry
    // entry is replaced meanwhile.
    return definition && SaveFile(*definition, data);
}

Storages::StoredObject StoragesManager::LoadFile(const Storages::IStorageFileDefinition& definition) {
    Storages::IStorage* storage =
        StorageOf(definition, "Failed to load file (id = '{0}') because storage with id = '{1}' is not registered");
    return storage != nullptr ? storage->Load(definition) : nullptr;
}

Storages::StoredObject StoragesManager::LoadFile(const std::string& fileId) {
    const auto definition = DefinitionOf(fileId, "Failed to load file with id = '{0}' because it's not registered");
    return definition ? LoadFile(*definition) : nullptr;
}

bool StoragesManager::DeleteFile(const Storages::IStorageFileDefinition& definition) {
    Storages::IStorage* storage =
        StorageOf(definition, "Failed to delete file (id = '{0}') because storage with id = '{1}' is not registered");
    return storage != nullptr && storage->Delete(definition);
}

bool StoragesManager::DeleteFile(const std::string& fileId) {
    const auto definition = DefinitionOf(fileId, "Failed to delete file with id = '{0}' because it's not registered");
    return definition && DeleteFile(*definition);
}

bool StoragesManager::FileExists(const Storages::IStorageFileDefinition& definition) {
    Storages::IStorage* storage = StorageOf(
        definition, "Failed to check existence of file (id = '{0}') because storage with id = '{1}' is not registered");
    // False is no proof that the file is absent: an unregistered storage gives the same answer,
    // told apart only by the log.
    return storage != nullptr && storage->Exists(definition);
}

bool StoragesManager::FileExists(const std::string& fileId) {
    const auto definition =
        DefinitionOf(fileId, "Failed to check existence of file with id = '{0}' because it's not registered");
    return definition && FileExists(*definition);
}

void StoragesManager::DeleteAllFiles() {
    // A copy: a storage's delete may not change the registry under the walk.
    const auto definitions = _filesDefinitions.Entries();
    // Reaches files that are registered, loaded or not; stored files without a definition here
    // stay. A delete that answers false does not stop the walk, but an exception ends it with the
    // remaining files untouched. The definitions stay registered, so the files can be saved again.
    for (const auto& [fileId, definition] : definitions) {
        if (definition) {
            DeleteFile(*definition);
        }
    }
}

}  // namespace Ostra::IO::StorageFiles
