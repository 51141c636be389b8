#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class FileSystem;

// The key-value preferences store: text values by text key, kept in insertion order, read
// from its file when made and written back by Save as one atomic replacement of the file
// (SafeWriteFile), so a crash leaves the old store or the new one.
//
// File: one entry per line, "key=value", where '\', '=', newline and carriage return are
// written as "\\", "\=", "\n" and "\r". A line that does not parse is logged and skipped.
class Preferences {
public:
    // Reads the store from `filePath`; a missing file is an empty store, an unreadable one
    // is logged and gives an empty store.
    Preferences(FileSystem& fileSystem, std::string filePath);

    const std::string& FilePath() const { return _filePath; }
    bool HasKey(std::string_view key) const;
    // The value, or `defaultValue` when the key is missing.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the store when it changed since it was read or last saved. A failure is
    // logged, answers false and keeps the values in memory for the next attempt.
    bool Save();

private:
    void Load();
    std::vector<std::pair<std::string, std::string>>::iterator FindEntry(std::string_view key);

    FileSystem& _fileSystem;
    std::string _filePath;
    std::vector<std::pair<std::string, std::string>> _entries;
    bool _dirty = false;
};

}  // namespace platform
