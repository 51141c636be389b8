#pragma once

#include "platform/io/FileSystem.hpp"
#include "platform/io/ManualClock.hpp"

#include <map>
#include <set>

namespace platform {

// The operations of FileSystem, for counting calls and injecting failures.
enum class FileOp {
    Exists,
    ReadAll,
    WriteAll,
    Delete,
    Rename,
    Replace,
    Copy,
    CreationTimeUtc,
    DirectoryExists,
    CreateDirectory,
    DeleteDirectory,
    FlushFile,
    FlushDirectory,
    Append,
    Size,
};

// A file system in memory for tests, with the same contract as the disk (Rename and Copy
// refuse an existing target, missing files fail, ...). It can be told to fail: FailOn makes
// the nth call of an operation from now raise IOError before it changes anything, which
// lets a test break a save at each of its steps. Creation times come from its own clock.
// Directories exist once created or once a file lies below them; writing a file does not
// need its directory to exist. "." and "/" always exist.
class MemoryFileSystem final : public FileSystem {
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

    // The nth call (1 = the next one) of `op` counted from now fails, once. A later FailOn
    // of the same operation replaces the earlier one.
    void FailOn(FileOp op, int nth = 1);
    void ClearFailures() { _failures.clear(); }
    // Calls of `op` since the file system was made, failed ones included.
    int Calls(FileOp op) const;

    // Paths of all files, sorted, for checking what a failure left behind.
    std::vector<std::string> Files() const;
    ManualClock& Clock() { return _clock; }

private:
    struct File {
        std::vector<std::uint8_t> bytes;
        std::int64_t creationTicks = 0;
    };

    // Counts the call and raises the injected failure when it is due.
    void Enter(FileOp op, const std::string& path);
    const File& Find(const std::string& path, const char* action) const;
    void RequireAbsent(const std::string& path, const char* action) const;
    void Move(const std::string& source, const std::string& target);
    bool HasDirectory(const std::string& path) const;

    std::map<std::string, File> _files;
    std::set<std::string> _directories;
    std::map<FileOp, int> _calls;
    std::map<FileOp, int> _failures;
    ManualClock _clock;
};

}  // namespace platform
