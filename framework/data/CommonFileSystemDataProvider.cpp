/*
 * Forwards file and directory operations to the file system that StorageEnvironment supplies,
 * adding a flush after a file is written and after a move.
 */
#include "framework/data/CommonFileSystemDataProvider.hpp"

#include "framework/data/StorageEnvironment.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/paths.hpp"

namespace Ostra::IO::DataProviders {

namespace {

// Asked for on every call instead of being kept, so the provider holds no reference of its own to
// a file system.
platform::FileSystem& Files() { return StorageEnvironment::FileSystem(); }

}  // namespace

bool CommonFileSystemDataProvider::FileExists(const std::string& path) { return Files().Exists(path); }

void CommonFileSystemDataProvider::CreateFile(const std::string& path, std::span<const std::uint8_t> content) {
    Files().WriteAll(path, content);
    // Written bytes may still sit in a system cache at this point, and the interface promises
    // durable content once the call returns.
    Files().FlushFile(path);
}

std::vector<std::uint8_t> CommonFileSystemDataProvider::OpenFile(const std::string& path) { return Files().ReadAll(path); }

void CommonFileSystemDataProvider::DeleteFile(const std::string& path) { Files().Delete(path); }

void CommonFileSystemDataProvider::CopyFile(const std::string& source, const std::string& target) {
    Files().Copy(source, target);
}

void CommonFileSystemDataProvider::MoveFile(const std::string& source, const std::string& target) {
    Files().Rename(source, target);
    // A rename changes directory entries, not file content, so the target's directory is what
    // needs flushing here.
    Files().FlushDirectory(platform::DirectoryName(target));
}

bool CommonFileSystemDataProvider::DirectoryExists(const std::string& path) { return Files().DirectoryExists(path); }

void CommonFileSystemDataProvider::CreateDirectory(const std::string& path) { Files().CreateDirectory(path); }

void CommonFileSystemDataProvider::DeleteDirectory(const std::string& path) { Files().DeleteDirectory(path); }

}  // namespace Ostra::IO::DataProviders
