/*
 * Reads a copy whole when it is opened, or holds new content in memory until Close sends it to
 * disk by way of Storage's paths and activation.
 */
#include "framework/data/StorageFileStream.hpp"

#include "framework/data/Storage.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/paths.hpp"

namespace Ostra::IO {

StorageFileStream::StorageFileStream(std::string filename, bool activateOnClose, std::vector<std::uint8_t> bytes)
    : _filename(std::move(filename)), _activateOnClose(activateOnClose), _bytes(std::move(bytes)) {}

StorageFileStream StorageFileStream::Create(const std::string& name) { return StorageFileStream(name, true, {}); }

StorageFileStream StorageFileStream::Open(const std::string& name, StorageScope scope) {
    return StorageFileStream(name, false, StorageEnvironment::FileSystem().ReadAll(Storage::GetFilePath(name, scope)));
}

void StorageFileStream::Close() {
    if (!_activateOnClose) {
        return;
    }
    // Cleared before any disk work, so after a Close that threw, a second call does not try again.
    _activateOnClose = false;
    platform::FileSystem& fs = StorageEnvironment::FileSystem();
    const std::string temp = Storage::GetFilePath(_filename, StorageScope::Temp);
    fs.WriteAll(temp, _bytes);
    // Must come before the activation: otherwise a power loss could leave an active copy whose
    // content never reached the disk.
    fs.FlushFile(temp);
    Storage::Activate(_filename);
    fs.FlushDirectory(platform::DirectoryName(temp));
}

}  // namespace Ostra::IO
