/*
 * Carries out the save layer's file operations by passing each one straight to the file system it
 * was built with.
 */
#include "core/storage/UStorage.hpp"

#include "platform/io/FileSystem.hpp"
#include "platform/io/paths.hpp"

namespace Alpha {

void UStorage::CreateFile(const std::string& name, std::span<const std::uint8_t> content) {
    _fileSystem.WriteAll(name, content);
    // Without this flush a later rename could reach the disk before the content does, leaving a
    // torn file under the final name.
    _fileSystem.FlushFile(name);
}

std::vector<std::uint8_t> UStorage::OpenFile(const std::string& name) {
    return _fileSystem.ReadAll(name);
}

void UStorage::DeleteFile(const std::string& name) {
    _fileSystem.Delete(name);
}

void UStorage::MoveFile(const std::string& source, const std::string& destination) {
    _fileSystem.Rename(source, destination);
}

void UStorage::FlushFolder(const std::string& name) {
    _fileSystem.FlushDirectory(platform::DirectoryName(name));
}

bool UStorage::FileExist(const std::string& name) {
    return _fileSystem.Exists(name);
}

}  // namespace Alpha
