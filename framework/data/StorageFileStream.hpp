#pragma once

#include "framework/data/StorageScope.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ostra::IO {

// One copy of a legacy Storage file, held whole in memory. A stream made by Create collects
// the new content and, on Close, writes it to the temporary copy, flushes it and activates
// it (the active copy becomes the backup, the temporary copy the active one), then flushes
// the directory. A write stream destroyed without Close writes nothing, so content that
// failed half-way never replaces a good file. A stream made by Open holds the bytes of an
// existing copy.
class StorageFileStream {
public:
    // A stream for the new content of `name`; nothing touches the disk before Close.
    static StorageFileStream Create(const std::string& name);
    // The bytes of the copy of `name` in `scope`; IOError when it cannot be read.
    static StorageFileStream Open(const std::string& name, StorageScope scope);

    StorageFileStream(StorageFileStream&&) = default;
    StorageFileStream& operator=(StorageFileStream&&) = default;

    // The content: what has been written so far, or the bytes read.
    std::vector<std::uint8_t>& Buffer() { return _bytes; }
    std::span<const std::uint8_t> Bytes() const { return _bytes; }

    // For a write stream: writes, flushes and activates the temporary copy; errors of the
    // file system pass on (the active and backup copies then stay as the activation left
    // them). A second Close does nothing more.
    void Close();

private:
    StorageFileStream(std::string filename, bool activateOnClose, std::vector<std::uint8_t> bytes);

    std::string _filename;
    bool _activateOnClose;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace Ostra::IO
