#pragma once

namespace Ostra::IO::StorageFiles {

// A data object kept by the storage framework: every cached object is one, and it can put
// itself into its default state (the state used when nothing could be loaded).
class IStorageFileData {
public:
    virtual ~IStorageFileData() = default;
    virtual void ResetToDefault() = 0;
};

}  // namespace Ostra::IO::StorageFiles
