#pragma once

#include "framework/data/PlatformFileSystemStorageFileDefinition.hpp"
#include "framework/data/StorageDataType.hpp"

#include <memory>
#include <string>

namespace Ostra::IO::StorageFiles {

// The default file of a stored class: a JSON file named from the class, in the internal
// storage directory, with its previous copy kept.
struct StorageFileUtils {
    static constexpr const char* DefaultVersion = "default";

    // "{0}_FileId" with the class's simple name: "GameCenterCache_FileId".
    template <typename T>
    static std::string GenerateDefaultFileId() {
        return std::string(T::StorageTypeName) + "_FileId";
    }

    template <typename T>
    static std::shared_ptr<const Storages::IStorageFileDefinition> GenerateDefaultFileDefinition(std::string fileId) {
        using namespace Storages::PlatformFileSystem;
        return std::make_shared<const PlatformFileSystemStorageFileDefinition>(
            std::move(fileId), &Serializers::StorageDataTypeOf<T>(), FileFormat::Default, FileSystemStorageScope::Native,
            BackupMode::KeepPreviousCopy);
    }

    template <typename T>
    static std::shared_ptr<const Storages::IStorageFileDefinition> GenerateDefaultFileDefinition() {
        return GenerateDefaultFileDefinition<T>(GenerateDefaultFileId<T>());
    }
};

}  // namespace Ostra::IO::StorageFiles
