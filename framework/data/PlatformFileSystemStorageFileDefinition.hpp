#pragma once

#include "framework/data/IStorage.hpp"
#include "framework/data/PlatformFileSystemTypes.hpp"

#include <string>

namespace Ostra::Serializers {
struct StorageDataType;
}

namespace Ostra::IO::Storages::PlatformFileSystem {

// A file of the platform file storage. The file id is the path.
class PlatformFileSystemStorageFileDefinition final : public IStorageFileDefinition {
public:
    // An empty path raises ArgumentNullError "path" ("Argument 'path' cannot be null or
    // empty"), a null data type ArgumentNullError "dataType"; the scope None is accepted with
    // a logged warning.
    PlatformFileSystemStorageFileDefinition(std::string path, const Serializers::StorageDataType* dataType,
                                            FileFormat format, FileSystemStorageScope scope, BackupMode backupMode);

    const std::string& FileId() const override { return Path; }
    const std::string& StorageId() const override;

    // Relative to the scope's directory (an absolute path is used as it is); its extension,
    // if any, is replaced by the format's.
    const std::string Path;
    const FileSystemStorageScope Scope;
    const PlatformFileSystem::BackupMode BackupMode;
    const Serializers::StorageDataType* const DataType;
    const PlatformFileSystem::FileFormat FileFormat;
};

}  // namespace Ostra::IO::Storages::PlatformFileSystem
