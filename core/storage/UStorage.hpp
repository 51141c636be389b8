#pragma once

#include "core/storage/IStorage.hpp"

namespace platform {
class FileSystem;
}

namespace Alpha {

// The safe-save layer's file operations on a file system (the disk, or memory in tests).
class UStorage final : public IStorage {
public:
    explicit UStorage(platform::FileSystem& fileSystem) : _fileSystem(fileSystem) {}

    void CreateFile(const std::string& name, std::span<const std::uint8_t> content) override;
    std::vector<std::uint8_t> OpenFile(const std::string& name) override;
    void DeleteFile(const std::string& name) override;
    void MoveFile(const std::string& source, const std::string& destination) override;
    void FlushFolder(const std::string& name) override;
    bool FileExist(const std::string& name) override;

private:
    platform::FileSystem& _fileSystem;
};

}  // namespace Alpha
