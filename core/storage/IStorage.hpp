#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Alpha {

// The file operations of the safe-save layer (StorageOld), on full file names and whole
// files. Every failure raises (IOError from the file system).
class IStorage {
public:
    virtual ~IStorage() = default;

    // Creates the file or empties an existing one and writes the content; once it returns
    // the content is on the disk.
    virtual void CreateFile(const std::string& name, std::span<const std::uint8_t> content) = 0;
    // The content of an existing file.
    virtual std::vector<std::uint8_t> OpenFile(const std::string& name) = 0;
    virtual void DeleteFile(const std::string& name) = 0;
    // Renames; the destination must not exist. The rename is on the disk once the folder
    // has been flushed (FlushFolder).
    virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
    // Puts every rename made so far in the folder of the file `name` on the disk.
    virtual void FlushFolder(const std::string& name) = 0;
    virtual bool FileExist(const std::string& name) = 0;
};

}  // namespace Alpha
