/*
 * Checks and holds the immutable description of one platform file, which the storage later reads
 * to choose paths, format and backup handling.
 */
#include "framework/data/PlatformFileSystemStorageFileDefinition.hpp"

#include "framework/data/PlatformFileSystemStorage.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

namespace Ostra::IO::Storages::PlatformFileSystem {

namespace {

// Runs inside the initializer of Path, the first member declared, so an empty path raises before
// the other members are set.
const std::string& RequirePath(const std::string& path) {
    if (path.empty()) {
        throw platform::ArgumentNullError("path", "Argument 'path' cannot be null or empty");
    }
    return path;
}

}  // namespace

PlatformFileSystemStorageFileDefinition::PlatformFileSystemStorageFileDefinition(
    std::string path, const Serializers::StorageDataType* dataType, PlatformFileSystem::FileFormat format,
    FileSystemStorageScope scope, PlatformFileSystem::BackupMode backupMode)
    : Path(RequirePath(path)), Scope(scope), BackupMode(backupMode), DataType(dataType), FileFormat(format) {
    // PlatformFileSystemStorage::GetDataType follows this pointer unchecked and relies on this
    // test.
    if (DataType == nullptr) {
        throw platform::ArgumentNullError("dataType");
    }
    if (Scope == FileSystemStorageScope::None) {
        platform::Log::Warning("A scope is not specified for the file '" + Path +
                               "'. You have to specify it for multi-platform support.");
    }
}

const std::string& PlatformFileSystemStorageFileDefinition::StorageId() const {
    // The same ID that the storage answers from its own Id(), so the two compare equal.
    static const std::string id = PlatformFileSystemStorage::ID;
    return id;
}

}  // namespace Ostra::IO::Storages::PlatformFileSystem
