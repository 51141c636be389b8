/*
 * Stands between the holders of stored objects and StoragesManager. Loading puts an object into
 * the cache under its file id, the getters hand out that same shared object, and saving passes it
 * back to the storage. Calls that take a definition reduce to its file id, and only LoadData also
 * registers the definition. A load has to come before a save, which otherwise just logs an error.
 */
#include "framework/data/StorageFilesDataManager.hpp"

#include "framework/data/StorageEnvironment.hpp"
#include "framework/data/StoragesManager.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

namespace Ostra::IO::StorageFiles {

namespace {

std::shared_ptr<StorageFilesDataManager>& Slot() {
    static std::shared_ptr<StorageFilesDataManager> instance;
    return instance;
}

}  // namespace

StorageFilesDataManager& StorageFilesDataManager::Instance() {
    if (!Slot()) {
        Slot().reset(new StorageFilesDataManager());
        // Bound to this manager only: after a reset, the next manager subscribes itself.
        std::weak_ptr<StorageFilesDataManager> manager = Slot();
        // The environment keeps its handlers for the run, so capturing a strong pointer would keep
        // a forgotten manager alive and let it go on saving its old cache.
        StorageEnvironment::AddLatePauseHandler([manager] {
            if (const auto alive = manager.lock()) {
                alive->SaveAll();
            }
        });
    }
    return *Slot();
}

void StorageFilesDataManager::ResetInstance() { Slot().reset(); }

bool StorageFilesDataManager::IsDataLoaded(const Storages::FileDefinitionPtr& definition) {
    return definition && IsDataLoaded(definition->FileId());
}

bool StorageFilesDataManager::IsDataLoaded(const std::string& fileId) {
    return !fileId.empty() && _filesDatas.Contains(fileId);
}

bool StorageFilesDataManager::LoadData(const Storages::FileDefinitionPtr& definition,
                                       const DefaultDataFunc& defaultDataFunc, bool force) {
    if (!definition) {
        throw platform::ArgumentNullError("definition");
    }
    StoragesManager& storages = StoragesManager::Instance();
    // Asked first because RegisterFileDefinition logs an error for a known id, and loading the
    // same id repeatedly is normal.
    if (!storages.IsFileRegistered(*definition)) {
        storages.RegisterFileDefinition(definition, false);
    }
    return LoadData(definition->FileId(), defaultDataFunc, force);
}

bool StorageFilesDataManager::LoadData(const std::string& fileId, const DefaultDataFunc& defaultDataFunc, bool force) {
    if (_filesDatas.Contains(fileId) && !force) {
        return false;
    }
    StoragesManager& storages = StoragesManager::Instance();
    if (!storages.IsFileRegistered(fileId)) {
        return false;
    }
    // Null also comes back when the definition's storage is not registered. The default is then
    // cached as usual, but saving it fails with a log entry.
    Storages::StoredObject data = storages.LoadFile(fileId);
    if (!data) {
        // Not written now: the next save writes it.
        data = defaultDataFunc ? defaultDataFunc() : nullptr;
        if (!data) {
            return false;
        }
    }
    // A forced reload replaces the pointer: holders of the earlier object keep it alive, but their
    // later changes are no longer what a save writes.
    _filesDatas.Set(fileId, std::move(data));
    return true;
}

Storages::StoredObject StorageFilesDataManager::GetData(const Storages::FileDefinitionPtr& definition) {
    return definition ? GetData(definition->FileId()) : nullptr;
}

Storages::StoredObject StorageFilesDataManager::GetData(const std::string& fileId) {
    const Storages::StoredObject* found = _filesDatas.Find(fileId);
    return found != nullptr ? *found : nullptr;
}

bool StorageFilesDataManager::UnloadData(const Storages::FileDefinitionPtr& definition) {
    return definition && UnloadData(definition->FileId());
}

bool StorageFilesDataManager::UnloadData(const std::string& fileId) { return _filesDatas.Erase(fileId); }

void StorageFilesDataManager::Save(const Storages::FileDefinitionPtr& definition) {
    if (definition) {
        Save(definition->FileId());
    }
}

void StorageFilesDataManager::Save(const std::string& fileId) {
    const Storages::StoredObject* data = _filesDatas.Find(fileId);
    if (data == nullptr) {
        platform::Log::Error("Error! StorageFilesDataManager.Save() - file not loaded : fileId = '" + fileId + "'");
        return;
    }
    // An exception from the storage is not caught here and reaches the caller, unlike in SaveAll.
    if (!StoragesManager::Instance().SaveFile(fileId, *data)) {
        platform::Log::Error("Error! StorageFilesDataManager.Save() - storage file save error : fileId = '" + fileId +
                             "'");
    }
}

void StorageFilesDataManager::SaveAll() {
    // A copy: saving must not be disturbed by a storage that touches the cache.
    const auto files = _filesDatas.Entries();
    for (const auto& [fileId, data] : files) {
        // Stays false when SaveFile throws, so such a file is logged twice: once with the
        // exception, once with its id.
        bool saved = false;
        try {
            saved = StoragesManager::Instance().SaveFile(fileId, data);
        } catch (const std::exception& error) {
            // A failed rotation must not keep the other files from being saved on a pause.
            platform::Log::Exception(error);
        }
        if (!saved) {
            platform::Log::Error("Error! StorageFilesDataManager.SaveAll() - storage file save error : fileId = '" +
                                 fileId + "'");
        }
    }
}

void StorageFilesDataManager::UnloadAndDeleteAllFiles() {
    // With the cache empty, the next late pause has nothing to write back over the deletion.
    // Holders keep their objects, but saving them by id logs an error until the id is loaded
    // again.
    _filesDatas.Clear();
    StoragesManager::Instance().DeleteAllFiles();
}

}  // namespace Ostra::IO::StorageFiles
