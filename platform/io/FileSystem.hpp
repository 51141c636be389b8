#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The file operations the save layers and storages need, over whole files: a file is read
// into memory and parsed there, and a record is built in memory and written in one call.
// RealFileSystem works on the disk; MemoryFileSystem stands in for it in tests and can fail
// on demand. Paths are plain strings joined with JoinPath (paths.hpp). Every failure raises
// IOError with a message that names the path.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True for an existing regular file (a directory is not a file).
    virtual bool Exists(const std::string& path) = 0;
    virtual std::vector<std::uint8_t> ReadAll(const std::string& path) = 0;
    // Creates the file or truncates an existing one; the parent directory must exist.
    virtual void WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // Adds the bytes at the end of the file, creating it when missing; the parent directory
    // must exist. A failure partway may leave part of the bytes written.
    virtual void Append(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // The length in bytes of an existing file.
    virtual std::uint64_t Size(const std::string& path) = 0;
    // Deleting a file that does not exist does nothing.
    virtual void Delete(const std::string& path) = 0;
    // Moves a file to a name that must not exist yet; an existing target fails and is left
    // untouched (a plain POSIX rename would silently replace it).
    virtual void Rename(const std::string& source, const std::string& target) = 0;
    // Moves a file over the target, replacing it in one atomic step: at every moment the
    // target holds either its old content or the source's, never neither.
    virtual void Replace(const std::string& source, const std::string& target) = 0;
    // Copies a file to a name that must not exist yet.
    virtual void Copy(const std::string& source, const std::string& target) = 0;
    // Ticks (ticks.hpp) in UTC of the file's creation; the last write time where the file
    // system keeps no birth time.
    virtual std::int64_t CreationTimeUtc(const std::string& path) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    // Creates the directory and any missing parents; an existing directory is fine.
    virtual void CreateDirectory(const std::string& path) = 0;
    // Deletes the directory with everything below it; a directory that does not exist does
    // nothing. A path naming a file is refused. Symbolic links below it are removed, never
    // followed.
    virtual void DeleteDirectory(const std::string& path) = 0;
    // Durability: once these return, the file's content and the directory's entries (a
    // rename, a new file) survive a power loss.
    virtual void FlushFile(const std::string& path) = 0;
    virtual void FlushDirectory(const std::string& path) = 0;
};

}  // namespace platform
