#pragma once

#include "framework/data/StorageFileUtils.hpp"
#include "framework/data/StorageFilesDataManager.hpp"

#include <memory>
#include <string>

namespace Ostra::IO::StorageFiles {

// Holds the loaded data object of a storage file of any stored class TData and saves it on
// request. Construction loads the file (once per file id: wrappers and singletons of one id
// share the cached object); when nothing can be loaded the default object becomes the data:
// the one given, else a new TData reset to its default. Without a definition, or with a null
// one, the default definition of TData is used.
template <typename TData>
class StorageFileWrapper {
public:
    StorageFileWrapper() : StorageFileWrapper(Storages::FileDefinitionPtr{}, nullptr) {}
    explicit StorageFileWrapper(std::string fileId)
        : StorageFileWrapper(StorageFileUtils::GenerateDefaultFileDefinition<TData>(std::move(fileId)), nullptr) {}
    explicit StorageFileWrapper(Storages::FileDefinitionPtr definition)
        : StorageFileWrapper(std::move(definition), nullptr) {}
    explicit StorageFileWrapper(std::shared_ptr<TData> defaultObject)
        : StorageFileWrapper(Storages::FileDefinitionPtr{}, std::move(defaultObject)) {}
    StorageFileWrapper(std::string fileId, std::shared_ptr<TData> defaultObject)
        : StorageFileWrapper(StorageFileUtils::GenerateDefaultFileDefinition<TData>(std::move(fileId)),
                             std::move(defaultObject)) {}
    StorageFileWrapper(Storages::FileDefinitionPtr definition, std::shared_ptr<TData> defaultObject)
        : _fileDefinition(definition ? std::move(definition) : StorageFileUtils::GenerateDefaultFileDefinition<TData>()) {
        if (!defaultObject) {
            // Made even when a stored file will be read.
            defaultObject = std::make_shared<TData>();
            defaultObject->ResetToDefault();
        }
        StorageFilesDataManager& manager = StorageFilesDataManager::Instance();
        manager.LoadData(_fileDefinition, [defaultObject]() -> Storages::StoredObject { return defaultObject; }, false);
        _data = manager.template GetData<TData>(_fileDefinition);
    }
    virtual ~StorageFileWrapper() = default;

    // The cached object (null only when the file id is cached with an object of another class).
    const std::shared_ptr<TData>& Data() const { return _data; }
    const Storages::FileDefinitionPtr& FileDefinition() const { return _fileDefinition; }

    void Save() { StorageFilesDataManager::Instance().Save(_fileDefinition); }

protected:
    void SetData(std::shared_ptr<TData> data) { _data = std::move(data); }

private:
    Storages::FileDefinitionPtr _fileDefinition;
    std::shared_ptr<TData> _data;
};

}  // namespace Ostra::IO::StorageFiles
