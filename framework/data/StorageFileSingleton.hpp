#pragma once

#include "framework/data/IStorageFileData.hpp"
#include "framework/data/StorageFileUtils.hpp"
#include "framework/data/StorageFilesDataManager.hpp"
#include "platform/io/errors.hpp"

#include <memory>
#include <string>

namespace Ostra::IO::StorageFiles {

// A data class that is its own storage file: `T` derives from StorageFileSingleton<T>, and
// T::Instance() is the one object of the class, read from its file on first use or, when
// nothing can be read, a new T reset to its default. T is default-constructible by this base
// (befriend it when the constructor is not public) and is a stored class (StorageDataType.hpp).
// The instance lives for the run; every late pause saves it.
template <typename T>
class StorageFileSingleton : public IStorageFileData {
public:
    // InvalidOperationError when the file id is cached already with an object of another
    // class (file ids must be unique per class).
    static T& Instance() {
        if (!Slot()) {
            Slot() = Load();
        }
        return *Slot();
    }
    // Forgets the instance, so the next Instance() loads again (tests).
    static void ResetInstance() { Slot().reset(); }

    void Save() { StorageFilesDataManager::Instance().Save(_fileDefinition); }

    // Read by nothing in the framework.
    virtual std::string StorageFileVersion() const { return StorageFileUtils::DefaultVersion; }

protected:
    StorageFileSingleton() = default;

    // Null: the default definition of T.
    virtual Storages::FileDefinitionPtr GetFileDefinition() { return nullptr; }
    // Runs once, on the instance, after the first load.
    virtual void OnAfterLoad() {}

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }

    static std::shared_ptr<T> Load() {
        const std::shared_ptr<T> made(new T());
        // Through the base: T may keep its overrides protected.
        Storages::FileDefinitionPtr definition = static_cast<StorageFileSingleton&>(*made).GetFileDefinition();
        if (!definition) {
            definition = StorageFileUtils::GenerateDefaultFileDefinition<T>();
        }
        StorageFilesDataManager& manager = StorageFilesDataManager::Instance();
        manager.LoadData(definition, [made]() -> Storages::StoredObject {
            made->ResetToDefault();
            return made;
        }, false);
        std::shared_ptr<T> instance = manager.template GetData<T>(definition);
        if (!instance) {
            throw platform::InvalidOperationError("Storage file '" + definition->FileId() +
                                                  "' is cached with an object of another class");
        }
        StorageFileSingleton& base = *instance;
        base._fileDefinition = definition;
        base.OnAfterLoad();
        return instance;
    }

    Storages::FileDefinitionPtr _fileDefinition;
};

}  // namespace Ostra::IO::StorageFiles
