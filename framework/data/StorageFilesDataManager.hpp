#pragma once

#include "framework/data/IStorage.hpp"
#include "framework/data/InsertionOrderedMap.hpp"

#include <functional>
#include <memory>
#include <string>

namespace Ostra::IO::StorageFiles {

// The cache of loaded storage files: one data object per file id, shared with everyone who
// asks for it, so that what any holder changes is what the next save writes. A load that
// finds nothing usable takes the default object instead. Every cached file is saved on each
// late pause of the foundation: the manager subscribes when it is made, through the
// storage environment, whichever of it and the foundation comes first. Main thread only.
class StorageFilesDataManager {
public:
    using DefaultDataFunc = std::function<Storages::StoredObject()>;

    static StorageFilesDataManager& Instance();
    // Forgets the manager and its cache (tests); its late-pause handler then does nothing.
    static void ResetInstance();

    bool IsDataLoaded(const Storages::FileDefinitionPtr& definition);
    bool IsDataLoaded(const std::string& fileId);

    // Registers the definition when its file id is not registered yet (an earlier definition
    // of the id stays and is the one used). A null definition raises ArgumentNullError.
    bool LoadData(const Storages::FileDefinitionPtr& definition, const DefaultDataFunc& defaultDataFunc, bool force);
    // True when an object was put into the cache: the stored one, or the default when
    // nothing could be loaded. False, changing nothing, when the id is cached already and
    // not `force`, when it is not registered, or when there is no default.
    bool LoadData(const std::string& fileId, const DefaultDataFunc& defaultDataFunc, bool force);

    Storages::StoredObject GetData(const Storages::FileDefinitionPtr& definition);
    Storages::StoredObject GetData(const std::string& fileId);
    // The cached object when it is a TData, else null.
    template <typename TData, typename Key>
    std::shared_ptr<TData> GetData(const Key& definitionOrFileId) {
        return std::dynamic_pointer_cast<TData>(GetData(definitionOrFileId));
    }

    // Removes the id from the cache without saving.
    bool UnloadData(const Storages::FileDefinitionPtr& definition);
    bool UnloadData(const std::string& fileId);

    // Logs "Error! StorageFilesDataManager.Save() - ..." when the id is not loaded or the
    // storage could not write it.
    void Save(const Storages::FileDefinitionPtr& definition);
    void Save(const std::string& fileId);
    // Saves every cached file in turn. A file that fails, by an answer or by an error of its
    // storage, is logged and the others are still saved.
    void SaveAll();
    void UnloadAndDeleteAllFiles();

private:
    StorageFilesDataManager() = default;

    InsertionOrderedMap<Storages::StoredObject> _filesDatas;
};

}  // namespace Ostra::IO::StorageFiles
