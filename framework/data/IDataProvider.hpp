#pragma once

#include "platform/io/errors.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ostra::IO::DataProviders {

// Marker of everything the storages read and write through.
class IDataProvider {
public:
    virtual ~IDataProvider() = default;
};

// Whole-file operations of the file storages. Files are byte buffers: CreateFile writes the
// whole content at once (creating or truncating the file) and OpenFile reads it whole.
// Failures raise IOError.
class IFileSystemDataProvider : public IDataProvider {
public:
    virtual bool FileExists(const std::string& path) = 0;
    // Once this returns the content is durable.
    virtual void CreateFile(const std::string& path, std::span<const std::uint8_t> content) = 0;
    virtual std::vector<std::uint8_t> OpenFile(const std::string& path) = 0;
    // A missing file is no error.
    virtual void DeleteFile(const std::string& path) = 0;
    // Both fail when the target exists.
    virtual void CopyFile(const std::string& source, const std::string& target) = 0;
    // Once this returns the move is durable.
    virtual void MoveFile(const std::string& source, const std::string& target) = 0;
};

// Directory operations beside the file operations (nothing in the framework calls them).
class IHierarhicalFileSystemDataProvider : public IFileSystemDataProvider {
public:
    virtual bool DirectoryExists(const std::string& path) = 0;
    // Creates missing parents too.
    virtual void CreateDirectory(const std::string& path) = 0;
    // Deletes everything below it.
    virtual void DeleteDirectory(const std::string& path) = 0;
};

// Text values by text key, for the key-value storages. An empty key raises
// ArgumentNullError "key".
class IKeyValueDataProvider : public IDataProvider {
public:
    virtual bool ContainsKey(const std::string& key) = 0;
    // True when a value was removed.
    virtual bool Remove(const std::string& key) = 0;
    virtual bool TryGetValue(const std::string& key, std::string& value) = 0;
    // The indexer's read: a missing key is the provider's own affair (see each provider).
    virtual std::string Get(const std::string& key) = 0;
    // The indexer's write: adds or replaces.
    virtual void Set(const std::string& key, std::string value) = 0;
    virtual void Save() = 0;

protected:
    static const std::string& RequireKey(const std::string& key) {
        if (key.empty()) {
            throw platform::ArgumentNullError("key");
        }
        return key;
    }
};

}  // namespace Ostra::IO::DataProviders
