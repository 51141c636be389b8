#include "core/storage/StorageOld.hpp"

#include "core/storage/ISerializable.hpp"
#include "core/storage/UStorage.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "platform/io/paths.hpp"

#include <array>
#include <memory>
#include <string_view>

namespace Alpha {

namespace {

struct Settings {
    platform::FileSystem* fileSystem;
    std::string directory;
    std::unique_ptr<IStorage> storage;
};

Settings& Configuration() {
    static platform::RealFileSystem disk;
    static Settings settings{&disk, ".", std::make_unique<UStorage>(disk)};
    return settings;
}

std::string_view PostfixText(StorageOld::Postfix postfix) {
    static constexpr std::array<std::string_view, 4> kTexts = {"", "_old", "_tmp", "_damaged"};
    return kTexts[static_cast<std::size_t>(postfix)];
}

}  // namespace

void StorageOld::Configure(platform::FileSystem& fileSystem, std::string internalStoragePath) {
    Settings& settings = Configuration();
    settings.fileSystem = &fileSystem;
    settings.directory = std::move(internalStoragePath);
    settings.storage = std::make_unique<UStorage>(fileSystem);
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
            storage.MoveFile(mainName, oldName);
        }
        storage.MoveFile(tempName, mainName);
        return true;
    } catch (const std::exception& error) {
        platform::Log::Error("File '" + mainName +
                             "' is not saved. Take a look to the next message for more information");
        platform::Log::Exception(error);
        return false;
    }
}

bool StorageOld::Load(ISerializable& instance, const std::string& name, bool forceOld,
                      const ErrorHandler& onError) {
    IStorage& storage = Storage();
    std::string fileName = GetFileName(name, Postfix::None);
    if (forceOld || !storage.FileExist(fileName)) {
        fileName = GetFileName(name, Postfix::Old);
        if (!storage.FileExist(fileName)) {
            return true;
        }
    }
    try {
        const std::vector<std::uint8_t> content = storage.OpenFile(fileName);
        platform::BinaryReader reader(content);
        instance.Deserialize(reader);
    } catch (const std::exception& error) {
        platform::Log::Error("File '" + fileName +
                             "' is corrupted. Take a look to the next message for more information");
        platform::Log::Exception(error);
        if (onError) {
            onError(error);
        }
        return false;
    }
    platform::Log::Info("File '" + fileName + "' is loaded");
    return true;
}

bool StorageOld::Load(ISerializable& instance, const std::string& name,
                      const ErrorHandler& onFirstAttemptFailed, const ErrorHandler& onSecondAttemptFailed) {
    if (Load(instance, name, false, onFirstAttemptFailed)) {
        return true;
    }
    instance.ResetForReload();
    if (!Storage().FileExist(GetFileName(name, Postfix::Old))) {
        return false;
    }
    return Load(instance, name, true, onSecondAttemptFailed);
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
        storage.MoveFile(fileName, asideName);
    } catch (const std::exception& error) {
        platform::Log::Error("File '" + fileName + "' could not be set aside as '" + asideName + "'");
        platform::Log::Exception(error);
        return false;
    }
    platform::Log::Warning("File '" + fileName + "' is kept as '" + asideName + "'");
    return true;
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
