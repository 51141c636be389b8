#pragma once

// The choices of a platform file: where it lives, whether a previous copy is kept, how it
// is written, and which of its copies an operation means.

#include <cstdint>

namespace Ostra::IO::Storages::PlatformFileSystem {

enum class FileSystemStorageScope : std::int32_t {
    None = 0,      // no directory: the path is used as it is (relative to the working directory)
    Internal = 1,  // the foundation's internal storage directory
    External = 2,  // the foundation's external storage directory
    Native = 3,    // the internal storage directory
};

enum class BackupMode : std::int32_t {
    Disabled = 0,
    KeepPreviousCopy = 1,  // "_bak" beside the file, written through "_tmp"
};

enum class FileFormat : std::int32_t {
    Default = 0,
    JSON = 0,  // indented JSON text, ".json"
    BSON = 1,  // binary JSON, ".bson"
};

enum class FileReplicaType : std::int32_t {
    Current = 0,
    Backup = 1,
    Temp = 2,
};

}  // namespace Ostra::IO::Storages::PlatformFileSystem
