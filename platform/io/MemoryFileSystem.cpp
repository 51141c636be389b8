/*
 * Implements the file operations on a sorted map from path to bytes and creation time, plus a set
 * of created directories. Paths are compared as plain text. Each file system operation first
 * passes Enter, which counts it and may raise an injected failure, then checks its preconditions,
 * and only then changes the maps, so a refused call leaves the files as they were.
 */
#include "platform/io/MemoryFileSystem.hpp"

#include "platform/io/errors.hpp"

namespace platform {

namespace {

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

}  // namespace

void MemoryFileSystem::Enter(FileOp op, const std::string& path) {
    ++_calls[op];
    const auto failure = _failures.find(op);
    // The stored number counts down: after FailOn(op, 3) two calls lower it to 1 and the third
    // reaches 0 and throws. Erasing the entry before the throw makes the failure happen once.
    if (failure != _failures.end() && --failure->second == 0) {
        _failures.erase(failure);
        throw IOError("Injected failure on " + Quoted(path));
    }
}

// `action` completes the message, as in "Could not read 'a': no such file". The reference stays
// valid until that entry is erased, since map insertions do not move elements.
const MemoryFileSystem::File& MemoryFileSystem::Find(const std::string& path, const char* action) const {
    const auto file = _files.find(path);
    if (file == _files.end()) {
        throw IOError(std::string("Could not ") + action + " " + Quoted(path) + ": no such file");
    }
    return file->second;
}

void MemoryFileSystem::RequireAbsent(const std::string& path, const char* action) const {
    if (_files.contains(path)) {
        throw IOError(std::string("Could not ") + action + " to " + Quoted(path) + ": the file exists");
    }
}

// The source must exist and the target must be free: an empty node has no key to set, and insert
// would keep an existing target and drop the moved file. The bytes are not copied.
void MemoryFileSystem::Move(const std::string& source, const std::string& target) {
    // The entry keeps its creation time, as an inode does through a rename.
    auto node = _files.extract(source);
    node.key() = target;
    _files.insert(std::move(node));
}

bool MemoryFileSystem::HasDirectory(const std::string& path) const {
    if (path == "." || path == "/" || _directories.contains(path)) {
        return true;
    }
    // The closing slash keeps "saves2/a" from counting as a file below "saves". In sorted order
    // the first path not less than the prefix is below the directory if any file is.
    const std::string prefix = path.ends_with('/') ? path : path + "/";
    const auto below = _files.lower_bound(prefix);
    return below != _files.end() && below->first.starts_with(prefix);
}

bool MemoryFileSystem::Exists(const std::string& path) {
    Enter(FileOp::Exists, path);
    return _files.contains(path);
}

std::vector<std::uint8_t> MemoryFileSystem::ReadAll(const std::string& path) {
    Enter(FileOp::ReadAll, path);
    return Find(path, "read").bytes;
}

void MemoryFileSystem::WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) {
    Enter(FileOp::WriteAll, path);
    auto [file, created] = _files.try_emplace(path);
    // Only a new entry gets a creation time; overwriting an existing file keeps the old one.
    if (created) {
        file->second.creationTicks = _clock.UtcNowTicks();
    }
    file->second.bytes.assign(bytes.begin(), bytes.end());
}

void MemoryFileSystem::Append(const std::string& path, std::span<const std::uint8_t> bytes) {
    Enter(FileOp::Append, path);
    // A missing file is created empty, so appending to it equals writing it.
    auto [file, created] = _files.try_emplace(path);
    if (created) {
        file->second.creationTicks = _clock.UtcNowTicks();
    }
    file->second.bytes.insert(file->second.bytes.end(), bytes.begin(), bytes.end());
}

std::uint64_t MemoryFileSystem::Size(const std::string& path) {
    Enter(FileOp::Size, path);
    return Find(path, "read the size of").bytes.size();
}

void MemoryFileSystem::Delete(const std::string& path) {
    Enter(FileOp::Delete, path);
    // Deleting a path that does not exist is not an error.
    _files.erase(path);
}

void MemoryFileSystem::Rename(const std::string& source, const std::string& target) {
    Enter(FileOp::Rename, source);
    Find(source, "rename");
    RequireAbsent(target, "rename");
    Move(source, target);
}

void MemoryFileSystem::Replace(const std::string& source, const std::string& target) {
    Enter(FileOp::Replace, source);
    // Checked before the target is erased, so a missing source does not cost the target. The
    // target then takes over the source's creation time.
    Find(source, "rename");
    _files.erase(target);
    Move(source, target);
}

void MemoryFileSystem::Copy(const std::string& source, const std::string& target) {
    Enter(FileOp::Copy, source);
    const File& original = Find(source, "copy");
    RequireAbsent(target, "copy");
    // A copy is a new file and gets the present time, unlike a renamed one. `original` survives
    // the insertion of the target.
    _files[target] = File{original.bytes, _clock.UtcNowTicks()};
}

std::int64_t MemoryFileSystem::CreationTimeUtc(const std::string& path) {
    Enter(FileOp::CreationTimeUtc, path);
    return Find(path, "stat").creationTicks;
}

bool MemoryFileSystem::DirectoryExists(const std::string& path) {
    Enter(FileOp::DirectoryExists, path);
    return HasDirectory(path);
}

void MemoryFileSystem::CreateDirectory(const std::string& path) {
    Enter(FileOp::CreateDirectory, path);
    if (_files.contains(path)) {
        throw IOError("Could not create directory " + Quoted(path) + ": a file has that name");
    }
    const std::string trimmed =
        path.size() > 1 && path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
    // Adds the parents too: "saves/a/b" inserts "saves", "saves/a" and then itself. The search
    // starts at 1 to skip the slash of an absolute path. Directories already present are no error.
    for (auto slash = trimmed.find('/', 1); slash != std::string::npos;
         slash = trimmed.find('/', slash + 1)) {
        _directories.insert(trimmed.substr(0, slash));
    }
    _directories.insert(trimmed);
}

void MemoryFileSystem::DeleteDirectory(const std::string& path) {
    Enter(FileOp::DeleteDirectory, path);
    if (_files.contains(path)) {
        throw IOError("Could not delete directory " + Quoted(path) + ": it is a file");
    }
    const std::string trimmed =
        path.size() > 1 && path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
    // The slash limits the removal to what lies below: deleting "saves" leaves "saves2" alone. A
    // directory that does not exist is silently accepted.
    const std::string prefix = trimmed + "/";
    std::erase_if(_files, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    std::erase_if(_directories, [&](const std::string& directory) {
        return directory == trimmed || directory.starts_with(prefix);
    });
}

void MemoryFileSystem::FlushFile(const std::string& path) {
    Enter(FileOp::FlushFile, path);
    // Memory has nothing to flush; only the file's existence is checked.
    Find(path, "flush");
}

void MemoryFileSystem::FlushDirectory(const std::string& path) {
    Enter(FileOp::FlushDirectory, path);
    if (!HasDirectory(path)) {
        throw IOError("Could not flush directory " + Quoted(path) + ": no such directory");
    }
}

void MemoryFileSystem::FailOn(FileOp op, int nth) {
    // Enter lowers the count before comparing it with 0, so a smaller start would never hit it.
    if (nth < 1) {
        throw ArgumentOutOfRangeError("nth");
    }
    _failures[op] = nth;
}

int MemoryFileSystem::Calls(FileOp op) const {
    // An operation never called has no entry, which reads as 0.
    const auto calls = _calls.find(op);
    return calls == _calls.end() ? 0 : calls->second;
}

std::vector<std::string> MemoryFileSystem::Files() const {
    std::vector<std::string> paths;
    for (const auto& [path, file] : _files) {
        paths.push_back(path);
    }
    return paths;
}

}  // namespace platform
