/*
 * Maps a file definition to its paths, serializer and data provider, and rotates the copies of a
 * file when its backup mode asks for that. Exists, Load and Save given only a definition look at
 * the mode first: Disabled hands the work to the base class, KeepPreviousCopy works over the
 * current and backup copies, with the temp copy as the place where a save writes first. The
 * overloads that take a replica type skip the mode and act on that one copy. The class has no
 * fields of its own; each operation derives its paths from the definition again.
 */
#include "framework/data/PlatformFileSystemStorage.hpp"

#include "framework/data/ObjectSerializer.hpp"
#include "framework/data/CommonFileSystemDataProvider.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"

namespace Ostra::IO::Storages::PlatformFileSystem {

namespace {

// The three parts joined in order give the input path back, so a caller can swap the extension or
// add to the stem without touching the rest.
struct SplitPath {
    std::string directory;  // with its trailing separator, or empty
    std::string stem;
    std::string extension;  // with its dot, or empty
};

// Only a dot inside the file name starts an extension; of several, the last.
SplitPath Split(const std::string& path) {
    // For "saves/slot.1.json" the slash is at 5 and the last dot at 12, which gives "saves/",
    // "slot.1" and ".json".
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    // A dot before the name belongs to a directory: in "v1.2/slot" the dot at 2 lies before the
    // name's start at 5, so the extension is empty and the stem is "slot".
    if (dot == std::string::npos || dot < nameStart) {
        dot = path.size();
    }
    return {path.substr(0, nameStart), path.substr(nameStart, dot - nameStart), path.substr(dot)};
}

// FileFormat::Default has the same value as JSON and so takes the ".json" case; the throw is
// reached only by a number outside the enum.
const char* FormatExtension(FileFormat format) {
    switch (format) {
        case FileFormat::JSON: return ".json";
        case FileFormat::BSON: return ".bson";
    }
    throw platform::NotImplementedError("FileMode");
}

// Internal and Native leave the switch by break and share the last return, and so does a number
// outside the enum: an unknown scope raises no error here, unlike an unknown format or backup
// mode.
std::string ScopeDirectory(FileSystemStorageScope scope) {
    switch (scope) {
        case FileSystemStorageScope::None: return {};
        case FileSystemStorageScope::External: return StorageEnvironment::ExternalStoragePath();
        case FileSystemStorageScope::Internal:
        case FileSystemStorageScope::Native: break;
    }
    return StorageEnvironment::InternalStoragePath();
}

[[noreturn]] void UnsupportedBackupMode(BackupMode mode) {
    throw platform::NotSupportedError("Backup mode '" + std::to_string(static_cast<int>(mode)) + "' is not supported");
}

// The public operations call this before they touch a file, so an unknown mode raises with the
// disk unchanged.
bool KeepsPreviousCopy(BackupMode mode) {
    switch (mode) {
        case BackupMode::Disabled: return false;
        case BackupMode::KeepPreviousCopy: return true;
    }
    UnsupportedBackupMode(mode);
}

}  // namespace

// The reference returned needs a string that outlives the call, while ID is a plain character
// pointer; the static local supplies that string.
const std::string& PlatformFileSystemStorage::Id() const {
    static const std::string id = ID;
    return id;
}

// The scope directory is joined before the split, and whatever follows the last dot of the name is
// dropped: "saves/slot.dat" as BSON ends in "saves/slot.bson". Two definitions of one scope and
// format that differ only in that extension therefore mean the same file.
std::string PlatformFileSystemStorage::GetPath(const PlatformFileSystemStorageFileDefinition& definition) {
    const SplitPath split = Split(platform::JoinPath(ScopeDirectory(definition.Scope), definition.Path));
    return split.directory + split.stem + FormatExtension(definition.FileFormat);
}

std::string PlatformFileSystemStorage::GetPath(const PlatformFileSystemStorageFileDefinition& definition,
                                               FileReplicaType replicaType) {
    const char* suffix = nullptr;
    switch (replicaType) {
        case FileReplicaType::Current: return GetPath(definition);
        case FileReplicaType::Backup: suffix = "bak"; break;
        case FileReplicaType::Temp: suffix = "tmp"; break;
    }
    // Still null only when the replica type is a number outside the enum, as Current has already
    // returned.
    if (suffix == nullptr) {
        throw platform::NotSupportedError("file replica type '" + std::to_string(static_cast<int>(replicaType)) +
                                          "' is not supported");
    }
    // Splits the finished path, so the suffix lands between the stem and the format's extension:
    // "slot.json" becomes "slot_bak.json" for Backup.
    const SplitPath split = Split(GetPath(definition));
    return split.directory + split.stem + "_" + suffix + split.extension;
}

const Serializers::StorageDataType& PlatformFileSystemStorage::GetDataType(
    const PlatformFileSystemStorageFileDefinition& definition) {
    // The definition's constructor refuses a null data type and the pointer is const, so it can be
    // followed without a check.
    return *definition.DataType;
}

std::unique_ptr<Serializers::ISerializer> PlatformFileSystemStorage::GetSerializer(
    const PlatformFileSystemStorageFileDefinition& definition) {
    switch (definition.FileFormat) {
        case FileFormat::JSON: return std::make_unique<Serializers::JsonObjectSerializer>(Serializers::SerializerSettings{true});
        case FileFormat::BSON: return std::make_unique<Serializers::BsonObjectSerializer>();
    }
    throw platform::NotImplementedError("FileMode");
}

std::unique_ptr<DataProviders::IFileSystemDataProvider> PlatformFileSystemStorage::GetDataProvider(
    const PlatformFileSystemStorageFileDefinition&) {
    return std::make_unique<DataProviders::CommonFileSystemDataProvider>();
}

bool PlatformFileSystemStorage::Exists(const PlatformFileSystemStorageFileDefinition& definition) {
    if (!KeepsPreviousCopy(definition.BackupMode)) {
        return CommonFileSystemStorage::Exists(definition);
    }
    // A backup alone counts as existing, in step with Load, which would read it. A temp copy does
    // not count, since Load never reads one.
    return Exists(definition, FileReplicaType::Current) || Exists(definition, FileReplicaType::Backup);
}

bool PlatformFileSystemStorage::Delete(const PlatformFileSystemStorageFileDefinition& definition) {
    // Asked before the first delete, so that an unknown mode raises while the current file is
    // still there.
    const bool keepsCopies = KeepsPreviousCopy(definition.BackupMode);
    Delete(definition, FileReplicaType::Current);
    if (keepsCopies) {
        Delete(definition, FileReplicaType::Backup);
        Delete(definition, FileReplicaType::Temp);
    }
    return true;
}

StoredObject PlatformFileSystemStorage::Load(const PlatformFileSystemStorageFileDefinition& definition) {
    if (!KeepsPreviousCopy(definition.BackupMode)) {
        return CommonFileSystemStorage::Load(definition);
    }
    // An empty result, whether the file is missing or could not be read, leads on to the backup.
    if (StoredObject current = Load(definition, FileReplicaType::Current)) {
        return current;
    }
    return Load(definition, FileReplicaType::Backup);
}

// With A as current, Z as backup and B to be saved: B is written to temp, Z is deleted, A becomes
// the backup and B becomes current. The content is written in full before the older copies are
// touched.
bool PlatformFileSystemStorage::Save(const PlatformFileSystemStorageFileDefinition& definition,
                                     const StoredObject& data) {
    if (!KeepsPreviousCopy(definition.BackupMode)) {
        return CommonFileSystemStorage::Save(definition, data);
    }
    const std::string current = GetPath(definition);
    const std::string temp = GetPath(definition, FileReplicaType::Temp);
    const std::string backup = GetPath(definition, FileReplicaType::Backup);
    auto provider = GetDataProvider(definition);
    // A failed write ends here, with the current and backup copies as they were.
    if (!CommonFileSystemStorage::Save(definition, *provider, temp, data)) {
        return false;
    }
    // Between the two moves only the backup holds the content; a load then reads it.
    provider->DeleteFile(backup);
    // A first save has no current file to keep, so it ends without a backup.
    if (provider->FileExists(current)) {
        provider->MoveFile(current, backup);
    }
    provider->MoveFile(temp, current);
    return true;
}

bool PlatformFileSystemStorage::Exists(const PlatformFileSystemStorageFileDefinition& definition,
                                       FileReplicaType replicaType) {
    return GetDataProvider(definition)->FileExists(GetPath(definition, replicaType));
}

bool PlatformFileSystemStorage::Delete(const PlatformFileSystemStorageFileDefinition& definition,
                                       FileReplicaType replicaType) {
    GetDataProvider(definition)->DeleteFile(GetPath(definition, replicaType));
    return true;
}

StoredObject PlatformFileSystemStorage::Load(const PlatformFileSystemStorageFileDefinition& definition,
                                             FileReplicaType replicaType) {
    auto provider = GetDataProvider(definition);
    return CommonFileSystemStorage::Load(definition, *provider, GetPath(definition, replicaType));
}

}  // namespace Ostra::IO::Storages::PlatformFileSystem
