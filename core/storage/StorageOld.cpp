#include "core/storage/StorageOld.hpp"

#include "core/storage/ISerializable.hpp"
#include "core/storage/UStorage.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace Alpha {

namespace {

struct Settings {
    platform::FileSystem* fileSystem;
    std::string directory;
    std::unique_ptr<IStorage> storage;
    int openSaveSets = 0;
    // A saved file of each folder whose flush waits for the outermost save set.
    std::vector<std::string> unflushed;
    // The main files whose failed save has been logged as an error since the configuration:
    // a file that cannot be written fails every save, and one error says so.
    std::set<std::string> reportedFailures;
};

Settings& Configuration() {
    static platform::RealFileSystem disk;
    static Settings settings{&disk, ".", std::make_unique<UStorage>(disk), 0, {}, {}};
    return settings;
}

// The folder flush that makes a save's renames durable, now or at the end of the save set.
void FlushOrDefer(IStorage& storage, const std::string& savedFile) {
    Settings& settings = Configuration();
    if (settings.openSaveSets == 0) {
        storage.FlushFolder(savedFile);
        return;
    }
    const std::string folder = platform::DirectoryName(savedFile);
    for (const std::string& waiting : settings.unflushed) {
        if (platform::DirectoryName(waiting) == folder) {
            return;
        }
    }
    settings.unflushed.push_back(savedFile);
}

std::string_view PostfixText(StorageOld::Postfix postfix) {
    static constexpr std::array<std::string_view, 4> kTexts = {"", "_old", "_tmp", "_damaged"};
    return kTexts[static_cast<std::size_t>(postfix)];
}

// Renames an entry that is not a file (a directory, ...) out of the way of a save to a free
// "{path}.blocked", "{path}.blocked2", ... name: left there, it would fail every later save
// of the file. False when there is no such entry or it could not be moved.
bool MoveBlockerAside(const std::string& path) {
    platform::FileSystem& fileSystem = *Configuration().fileSystem;
    if (fileSystem.Exists(path) || !fileSystem.DirectoryExists(path)) {
        return false;
    }
    constexpr int kNames = 10;
    for (int n = 1; n <= kNames; ++n) {
        const std::string aside = path + ".blocked" + (n > 1 ? std::to_string(n) : "");
        if (fileSystem.Exists(aside) || fileSystem.DirectoryExists(aside)) {
            continue;
        }
        fileSystem.Rename(path, aside);
        platform::Log::Warning("'" + path + "' was in the way of saving and is kept as '" + aside + "'");
        return true;
    }
    return false;
}

// A rename of the save whose target is blocked moves the blocker aside and is tried again;
// any other failure reaches the caller.
void MoveIntoPlace(IStorage& storage, const std::string& source, const std::string& target) {
    try {
        storage.MoveFile(source, target);
        return;
    } catch (const std::exception&) {
        if (!MoveBlockerAside(target)) {
            throw;
        }
    }
    storage.MoveFile(source, target);
}

void LogFailedSave(const std::string& mainName, const std::exception& error) {
    if (Configuration().reportedFailures.insert(mainName).second) {
        platform::Log::Error("File '" + mainName +
                             "' is not saved. Take a look to the next message for more information");
        platform::Log::Exception(error);
        return;
    }
    platform::Log::Warning("File '" + mainName + "' is still not saved: " + error.what());
}

enum class Attempt { Loaded, NoFile, Failed };
using Bytes = std::vector<std::uint8_t>;

// What the error handlers receive when the file system failed to read a file twice, so
// that callers can tell a file they could not see from one whose content is damaged.
class ReadError final : public platform::IOError {
public:
    using platform::IOError::IOError;
};

// The bytes of the file an attempt reads, named in `fileName`; none when neither file
// exists. Raises when the file system fails, `fileName` then naming the file it was asked
// about.
std::optional<Bytes> ReadFileOf(IStorage& storage, const std::string& name, bool forceOld,
                                std::string& fileName) {
    fileName = StorageOld::GetFileName(name, StorageOld::Postfix::None);
    if (forceOld || !storage.FileExist(fileName)) {
        fileName = StorageOld::GetFileName(name, StorageOld::Postfix::Old);
        if (!storage.FileExist(fileName)) {
            return std::nullopt;
        }
    }
    return storage.OpenFile(fileName);
}

// A read that fails once (an interrupted read, too many open files) is tried again: it
// says nothing about the file's content, and counting it as damage would roll the game
// back to the old copy.
std::optional<Bytes> ReadFileRetried(IStorage& storage, const std::string& name, bool forceOld,
                                     std::string& fileName) {
    try {
        return ReadFileOf(storage, name, forceOld, fileName);
    } catch (const std::exception& error) {
        platform::Log::Warning("Reading '" + fileName + "' failed and is tried again: " + error.what());
    }
    return ReadFileOf(storage, name, forceOld, fileName);
}

Attempt LoadAttempt(ISerializable& instance, const std::string& name, bool forceOld,
                    const StorageOld::ErrorHandler& onError) {
    std::optional<Bytes> bytes;
    std::string fileName;
    try {
        bytes = ReadFileRetried(StorageOld::Storage(), name, forceOld, fileName);
    } catch (const std::exception& error) {
        platform::Log::Error("File '" + fileName +
                             "' could not be read. Take a look to the next message for more information");
        platform::Log::Exception(error);
        if (onError) {
            onError(ReadError(error.what()));
        }
        return Attempt::Failed;
    }
    if (!bytes) {
        return Attempt::NoFile;
    }
    try {
        platform::BinaryReader reader(*bytes);
        instance.Deserialize(reader);
    } catch (const std::exception& error) {
        platform::Log::Error("File '" + fileName +
                             "' is corrupted. Take a look to the next message for more information");
        platform::Log::Exception(error);
        if (onError) {
            onError(error);
        }
        return Attempt::Failed;
    }
    platform::Log::Info("File '" + fileName + "' is loaded");
    return Attempt::Loaded;
}

}  // namespace

void StorageOld::Configure(platform::FileSystem& fileSystem, std::string internalStoragePath) {
    Settings& settings = Configuration();
    settings.fileSystem = &fileSystem;
    settings.directory = std::move(internalStoragePath);
    settings.storage = std::make_unique<UStorage>(fileSystem);
    settings.reportedFailures.clear();
}

const std::string& StorageOld::InternalStoragePath() {
    return Configuration().directory;
}

IStorage& StorageOld::Storage() {
    return *Configuration().storage;
}

std::string StorageOld::GetShortFileName(const std::string& name, Postfix postfix) {
    return name + std::string(PostfixText(postfix)) + ".dat";
}

std::string StorageOld::GetFileName(const std::string& name, Postfix postfix) {
    return platform::JoinPath(InternalStoragePath(), GetShortFileName(name, postfix));
}

bool StorageOld::Save(ISerializable& instance, const std::string& name) {
    IStorage& storage = Storage();
    const std::string mainName = GetFileName(name, Postfix::None);
    try {
        std::vector<std::uint8_t> content;
        platform::BinaryWriter writer(content);
        instance.Serialize(writer);

        const std::string tempName = GetFileName(name, Postfix::Temp);
        storage.CreateFile(tempName, content);
        // From here until the last rename the old copy alone holds the last good content;
        // a load finds it there when the main file is missing.
        if (storage.FileExist(mainName)) {
            const std::string oldName = GetFileName(name, Postfix::Old);
            if (storage.FileExist(oldName)) {
                storage.DeleteFile(oldName);
            }
            MoveIntoPlace(storage, mainName, oldName);
        }
        MoveIntoPlace(storage, tempName, mainName);
        FlushOrDefer(storage, mainName);
        return true;
    } catch (const std::exception& error) {
        LogFailedSave(mainName, error);
        return false;
    }
}

bool StorageOld::Load(ISerializable& instance, const std::string& name, bool forceOld,
                      const ErrorHandler& onError) {
    return LoadAttempt(instance, name, forceOld, onError) != Attempt::Failed;
}

bool StorageOld::Load(ISerializable& instance, const std::string& name,
                      const ErrorHandler& onFirstAttemptFailed, const ErrorHandler& onSecondAttemptFailed) {
    if (LoadAttempt(instance, name, false, onFirstAttemptFailed) != Attempt::Failed) {
        return true;
    }
    instance.ResetForReload();
    return LoadAttempt(instance, name, true, onSecondAttemptFailed) == Attempt::Loaded;
}

bool StorageOld::IsReadError(const std::exception& error) {
    return dynamic_cast<const ReadError*>(&error) != nullptr;
}

bool StorageOld::FileExists(const std::string& name) {
    IStorage& storage = Storage();
    return storage.FileExist(GetFileName(name, Postfix::None)) ||
           storage.FileExist(GetFileName(name, Postfix::Old));
}

void StorageOld::Delete(const std::string& name) {
    IStorage& storage = Storage();
    for (const Postfix postfix : {Postfix::None, Postfix::Old}) {
        const std::string fileName = GetFileName(name, postfix);
        if (storage.FileExist(fileName)) {
            storage.DeleteFile(fileName);
        }
    }
}

bool StorageOld::SetAside(const std::string& name, Postfix postfix) {
    IStorage& storage = Storage();
    const std::string fileName = GetFileName(name, postfix);
    const std::string asideName = GetFileName(name + std::string(PostfixText(postfix)), Postfix::Damaged);
    try {
        if (!storage.FileExist(fileName)) {
            return true;
        }
        if (storage.FileExist(asideName)) {
            storage.DeleteFile(asideName);
        }
        MoveIntoPlace(storage, fileName, asideName);
        storage.FlushFolder(asideName);
    } catch (const std::exception& error) {
        platform::Log::Error("File '" + fileName + "' could not be set aside as '" + asideName + "'");
        platform::Log::Exception(error);
        return false;
    }
    platform::Log::Warning("File '" + fileName + "' is kept as '" + asideName + "'");
    return true;
}

StorageOld::SaveSet::SaveSet() {
    ++Configuration().openSaveSets;
}

StorageOld::SaveSet::~SaveSet() {
    Close();
}

bool StorageOld::SaveSet::Close() {
    if (!_open) {
        return true;
    }
    _open = false;
    Settings& settings = Configuration();
    if (--settings.openSaveSets > 0) {
        return true;
    }
    std::vector<std::string> unflushed;
    unflushed.swap(settings.unflushed);
    bool flushed = true;
    for (const std::string& savedFile : unflushed) {
        try {
            settings.storage->FlushFolder(savedFile);
        } catch (const std::exception& error) {
            platform::Log::Error(
                "File '" + savedFile +
                "' is in place but not known to be on the disk. Take a look to the next message "
                "for more information");
            platform::Log::Exception(error);
            flushed = false;
        }
    }
    return flushed;
}

void StorageOld::FixLoadingIssues(const std::string& persistentDataPath) {
    const std::string& internalPath = InternalStoragePath();
    if (persistentDataPath == internalPath) {
        return;
    }
    for (const char* name : {"player", "session", "scenario"}) {
        FixLoadingIssue(persistentDataPath, internalPath, name, Postfix::None);
    }
}

void StorageOld::FixLoadingIssue(const std::string& oldPath, const std::string& newPath,
                                 const std::string& name, Postfix postfix) {
    platform::FileSystem& fileSystem = *Configuration().fileSystem;
    const std::string shortName = GetShortFileName(name, postfix);
    const std::string source = platform::JoinPath(oldPath, shortName);
    const std::string target = platform::JoinPath(newPath, shortName);
    if (!fileSystem.Exists(source)) {
        return;
    }
    if (fileSystem.Exists(target)) {
        if (fileSystem.CreationTimeUtc(target) >= fileSystem.CreationTimeUtc(source)) {
            return;
        }
        fileSystem.Replace(target, platform::JoinPath(newPath, GetShortFileName(shortName, Postfix::Temp)));
    }
    platform::Log::Info("Moving file '" + shortName + "' from '" + oldPath + "' to '" + newPath + "'");
    fileSystem.Rename(source, target);
}

}  // namespace Alpha
