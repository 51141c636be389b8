#pragma once

#include "platform/io/FileSystem.hpp"

namespace platform {

// FileSystem on the POSIX disk. Rename refuses an existing target through renameat2 with
// RENAME_NOREPLACE, or link and unlink where the file system does not support that flag;
// Replace is rename(2), which is atomic. Flushes are fsync(2) on the file or directory.
// The object has no state; one instance may serve the whole program.
class RealFileSystem final : public FileSystem {
public:
    bool Exists(const std::string& path) override;
    std::vector<std::uint8_t> ReadAll(const std::string& path) override;
    void WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) override;
    void Append(const std::string& path, std::span<const std::uint8_t> bytes) override;
    std::uint64_t Size(const std::string& path) override;
    void Delete(const std::string& path) override;
    void Rename(const std::string& source, const std::string& target) override;
    void Replace(const std::string& source, const std::string& target) override;
    void Copy(const std::string& source, const std::string& target) override;
    std::int64_t CreationTimeUtc(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
    void FlushFile(const std::string& path) override;
    void FlushDirectory(const std::string& path) override;
};

}  // namespace platform
