#pragma once

#include "framework/data/IDataProvider.hpp"

namespace Ostra::IO::DataProviders {

// The file system of the storage environment, as the file storages use it: each operation
// is the file system's call of the same name; files are flushed once written and their
// directory once a file moved, so a rotation of copies survives a power loss. Stateless.
class CommonFileSystemDataProvider final : public IHierarhicalFileSystemDataProvider {
public:
    bool FileExists(const std::string& path) override;
    void CreateFile(const std::string& path, std::span<const std::uint8_t> content) override;
    std::vector<std::uint8_t> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& source, const std::string& target) override;
    void MoveFile(const std::string& source, const std::string& target) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
};

}  // namespace Ostra::IO::DataProviders
