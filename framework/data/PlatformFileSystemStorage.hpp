#pragma once

#include "framework/data/CommonFileSystemStorage.hpp"
#include "framework/data/PlatformFileSystemStorageFileDefinition.hpp"

namespace Ostra::IO::Storages::PlatformFileSystem {

// The platform file storage. A file lives in the directory of its scope (asked of the
// foundation anew each time), with the extension of its format (".json" indented JSON
// text, ".bson" binary JSON). With KeepPreviousCopy a save writes "{name}_tmp{ext}" first,
// then the previous file becomes "{name}_bak{ext}" and the new one takes its place; a load
// that finds no usable current file reads the backup. Directories are never created.
//
// Errors of reading and writing a file are logged and answered with false or null; errors
// of the rotation's deletes and moves pass to the caller. An unknown backup mode raises
// NotSupportedError "Backup mode '{0}' is not supported", an unknown format
// NotImplementedError "FileMode".
class PlatformFileSystemStorage final : public CommonFileSystemStorage<PlatformFileSystemStorageFileDefinition> {
public:
    static constexpr const char* ID = "PlatformFileSystem_StorageId";

    const std::string& Id() const override;

    using CommonFileSystemStorage::Delete;
    using CommonFileSystemStorage::Exists;
    using CommonFileSystemStorage::Load;
    using CommonFileSystemStorage::Save;

    // Delete answers true once the deletes were issued, whether or not a file existed.
    bool Exists(const PlatformFileSystemStorageFileDefinition& definition) override;
    bool Delete(const PlatformFileSystemStorageFileDefinition& definition) override;
    StoredObject Load(const PlatformFileSystemStorageFileDefinition& definition) override;
    bool Save(const PlatformFileSystemStorageFileDefinition& definition, const StoredObject& data) override;

    std::string GetPath(const PlatformFileSystemStorageFileDefinition& definition) override;
    // The path of one copy; an unknown replica type raises NotSupportedError
    // "file replica type '{0}' is not supported".
    std::string GetPath(const PlatformFileSystemStorageFileDefinition& definition, FileReplicaType replicaType);

    // On the one copy named, whatever the backup mode; Delete answers true once issued.
    bool Exists(const PlatformFileSystemStorageFileDefinition& definition, FileReplicaType replicaType);
    bool Delete(const PlatformFileSystemStorageFileDefinition& definition, FileReplicaType replicaType);
    StoredObject Load(const PlatformFileSystemStorageFileDefinition& definition, FileReplicaType replicaType);

protected:
    const Serializers::StorageDataType& GetDataType(const PlatformFileSystemStorageFileDefinition& definition) override;
    std::unique_ptr<Serializers::ISerializer> GetSerializer(const PlatformFileSystemStorageFileDefinition& definition) override;
    std::unique_ptr<DataProviders::IFileSystemDataProvider> GetDataProvider(
        const PlatformFileSystemStorageFileDefinition& definition) override;
};

}  // namespace Ostra::IO::Storages::PlatformFileSystem
