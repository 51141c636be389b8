/*
 * Checks how the file storage turns a definition into paths and how a save moves through the
 * temporary, current and backup copies. A save writes the temporary file, moves the current file
 * to the backup and then moves the temporary file into its place; a load falls back to the backup
 * when the current file cannot be used. Most tests run on the fixture's file system, which can be
 * told to fail a chosen operation, and read the captured log. The last test runs on the real disk.
 */
#include "framework/data/PlatformFileSystemStorage.hpp"

#include "framework/data/InMemoryKeyValueStorage.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"
#include "tests/framework/data/StoredTestData.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Ostra::IO::Storages::PlatformFileSystem;
using Ostra::Serializers::StorageDataTypeOf;
using platform::FileOp;
using storage_test::GameCenterCache;
using ::testing::ElementsAre;

namespace {

class PlatformFileSystemStorageTest : public storage_test::StorageTest {
protected:
    // The mode comes right after the path here because it is what the tests vary most, while the
    // definition's constructor takes it last, after format and scope.
    static PlatformFileSystemStorageFileDefinition Definition(const std::string& path,
                                                              BackupMode mode = BackupMode::KeepPreviousCopy,
                                                              FileFormat format = FileFormat::JSON,
                                                              FileSystemStorageScope scope = FileSystemStorageScope::Internal) {
        return PlatformFileSystemStorageFileDefinition(path, &StorageDataTypeOf<GameCenterCache>(), format, scope, mode);
    }
    static std::shared_ptr<GameCenterCache> Cache(std::int32_t score) {
        auto cache = std::make_shared<GameCenterCache>();
        cache->score = score;
        return cache;
    }
    // Gives -1 for a null object or one of another class, so a failed load shows as a wrong score
    // and not as a null dereference.
    static std::int32_t ScoreOf(const Ostra::IO::Storages::StoredObject& object) {
        const auto cache = std::dynamic_pointer_cast<GameCenterCache>(object);
        return cache ? cache->score : -1;
    }

    // GoogleTest builds a new fixture for each test, so nothing this object keeps carries over to
    // the next one.
    PlatformFileSystemStorage storage;
};

}  // namespace

TEST_F(PlatformFileSystemStorageTest, PathsFollowScopeFormatAndReplica) {
    struct Case {
        std::string path;
        FileSystemStorageScope scope;
        FileFormat format;
        std::string current;
        std::string backup;
    };
    // The last extension of the file name is replaced by that of the format, and the replica
    // suffix goes in front of it: "saves/slot.dat" as BSON gives slot.bson and slot_bak.bson.
    // "a.b.c" loses only ".c", and the dot in the folder "v1.2" does not count as an extension. An
    // absolute path gets no scope directory, and scope None leaves a relative path as it is.
    const Case cases[] = {
        {"GameCenterCache_FileId", FileSystemStorageScope::Native, FileFormat::JSON, "/data/GameCenterCache_FileId.json",
         "/data/GameCenterCache_FileId_bak.json"},
        {"saves/slot.dat", FileSystemStorageScope::Internal, FileFormat::BSON, "/data/saves/slot.bson",
         "/data/saves/slot_bak.bson"},
        {"a.b.c", FileSystemStorageScope::External, FileFormat::JSON, "/sdcard/a.b.json", "/sdcard/a.b_bak.json"},
        {"v1.2/cache", FileSystemStorageScope::Internal, FileFormat::JSON, "/data/v1.2/cache.json",
         "/data/v1.2/cache_bak.json"},
        {"rel/x.txt", FileSystemStorageScope::None, FileFormat::JSON, "rel/x.json", "rel/x_bak.json"},
        {"/abs/x", FileSystemStorageScope::Internal, FileFormat::BSON, "/abs/x.bson", "/abs/x_bak.bson"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto definition = Definition(c.path, BackupMode::KeepPreviousCopy, c.format, c.scope);
        EXPECT_EQ(storage.GetPath(definition), c.current);
        EXPECT_EQ(storage.GetPath(definition, FileReplicaType::Backup), c.backup);
    }
    EXPECT_EQ(storage.GetPath(Definition("x"), FileReplicaType::Temp), "/data/x_tmp.json");
    // Values outside the enums are refused with different errors: NotSupportedError for the
    // replica, NotImplementedError for the format.
    EXPECT_THROW(storage.GetPath(Definition("x"), static_cast<FileReplicaType>(5)), platform::NotSupportedError);
    EXPECT_THROW(storage.GetPath(Definition("x", BackupMode::Disabled, static_cast<FileFormat>(9))),
                 platform::NotImplementedError);
    // This warning comes from the "rel/x.txt" case in the loop above, the one with scope None.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "A scope is not specified for the file 'rel/x.txt'. You have to specify it for "
                             "multi-platform support."));
}

TEST_F(PlatformFileSystemStorageTest, DefinitionsRefuseAnEmptyPathOrType) {
    // A try block is used because the parameter name and the message are checked as well as the
    // error type. ADD_FAILURE is reached only when the constructor does not throw.
    try {
        Definition("");
        ADD_FAILURE() << "an empty path was taken";
    } catch (const platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "path");
        EXPECT_EQ(std::string(error.what()), "Argument 'path' cannot be null or empty\nParameter name: path");
    }
    EXPECT_THROW(PlatformFileSystemStorageFileDefinition("x", nullptr, FileFormat::JSON, FileSystemStorageScope::Internal,
                                                         BackupMode::Disabled),
                 platform::ArgumentNullError);
    // The file id is the path as it was given, without directory or extension added.
    EXPECT_EQ(Definition("x").FileId(), "x");
    EXPECT_EQ(Definition("x").StorageId(), "PlatformFileSystem_StorageId");
}

TEST_F(PlatformFileSystemStorageTest, TheFirstSaveLeavesNoBackupAndTheSecondKeepsTheFirst) {
    const auto definition = Definition("cache");
    EXPECT_FALSE(storage.Exists(definition));
    ASSERT_TRUE(storage.Save(definition, Cache(1)));
    // The list must match exactly, so this also proves that no _tmp file is left behind after a
    // save.
    EXPECT_THAT(fs.Files(), ElementsAre("/data/cache.json"));
    ASSERT_TRUE(storage.Save(definition, Cache(2)));
    EXPECT_THAT(fs.Files(), ElementsAre("/data/cache.json", "/data/cache_bak.json"));
    EXPECT_EQ(ScoreOf(storage.Load(definition)), 2);
    // The second save moved the file with score 1 to the backup before score 2 took its place.
    EXPECT_EQ(ScoreOf(storage.Load(definition, FileReplicaType::Backup)), 1);
    EXPECT_TRUE(storage.Exists(definition, FileReplicaType::Backup));
    // Indented UTF-8 JSON text.
    EXPECT_EQ(Text("/data/cache.json").substr(0, 14), "{\n  \"score\": 2");
    // The new copy is durable before it replaces the old one.
    EXPECT_GE(fs.Calls(FileOp::FlushFile), 2);
    // Three is the sum of the moves: the first save has no current file to set aside and makes
    // one, the second makes two.
    EXPECT_GE(fs.Calls(FileOp::FlushDirectory), 3);
}

TEST_F(PlatformFileSystemStorageTest, ACorruptCurrentFileIsReadFromTheBackup) {
    const auto definition = Definition("cache");
    storage.Save(definition, Cache(1));
    storage.Save(definition, Cache(2));
    // Writing straight to the file system goes round the storage, so no rotation happens and the
    // backup still holds score 1.
    fs.WriteAll("/data/cache.json", Bytes("{\"score\": oops"));
    EXPECT_EQ(ScoreOf(storage.Load(definition)), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to deserialize object from file /data/cache.json"));
    // Exactly one exception is logged, for the broken current file; reading the backup adds none.
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 1u);

    // Clearing here leaves only the entries made by the delete and by the load that finds nothing.
    log.Clear();
    storage.Delete(definition);
    EXPECT_EQ(storage.Load(definition), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "missing files are no error";
}

TEST_F(PlatformFileSystemStorageTest, AFailedWriteLeavesTheCopiesAndARotationErrorPassesOn) {
    const auto definition = Definition("cache");
    storage.Save(definition, Cache(1));
    storage.Save(definition, Cache(2));

    fs.FailOn(FileOp::WriteAll);
    // The failure hits the write of the temporary file, before either stored copy is moved, so
    // both keep their scores.
    EXPECT_FALSE(storage.Save(definition, Cache(3)));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to save file /data/cache_tmp.json"));
    // An object of the wrong class fails while it is serialized. The storage logs that and returns
    // false, so the serializer's exception does not reach the caller.
    EXPECT_FALSE(storage.Save(definition, std::make_shared<storage_test::Achievements>()));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to serialize object to file /data/cache_tmp.json"));
    EXPECT_EQ(ScoreOf(storage.Load(definition)), 2);
    EXPECT_EQ(ScoreOf(storage.Load(definition, FileReplicaType::Backup)), 1);

    // Between the two moves: the previous version stays readable from the backup.
    fs.FailOn(FileOp::Rename, 2);
    // The first rename moves the current file (score 2) over the backup (score 1), and the second,
    // which would bring in score 4, fails. So no current file is left and the backup now holds 2.
    // Unlike a failed write, this reaches the caller as an exception, so callers have to handle
    // both.
    EXPECT_THROW(storage.Save(definition, Cache(4)), platform::IOError);
    EXPECT_FALSE(storage.Exists(definition, FileReplicaType::Current));
    EXPECT_EQ(ScoreOf(storage.Load(definition)), 2);
}

TEST_F(PlatformFileSystemStorageTest, DeleteRemovesEveryCopyAndDisabledKeepsOnlyTheCurrentFile) {
    const auto definition = Definition("cache");
    fs.WriteAll("/data/cache_tmp.json", Bytes("stray"));
    EXPECT_TRUE(storage.Delete(definition));
    EXPECT_TRUE(fs.Files().empty());
    // Deleting when nothing is there still counts as success.
    EXPECT_TRUE(storage.Delete(definition));

    const auto single = Definition("single", BackupMode::Disabled);
    storage.Save(single, Cache(1));
    storage.Save(single, Cache(2));
    EXPECT_THAT(fs.Files(), ElementsAre("/data/single.json"));
    // A valid backup is planted next to a broken current file, so a load that fell back to it
    // would give score 9 and not null.
    fs.WriteAll("/data/single_bak.json", Bytes("{\"score\":9}"));
    fs.WriteAll("/data/single.json", Bytes("bad"));
    EXPECT_EQ(storage.Load(single), nullptr) << "no backup is read without the backup mode";
    EXPECT_TRUE(storage.Delete(single));
    EXPECT_FALSE(storage.Exists(single));

    // The definition itself accepts an unknown mode; the error comes only when the storage has to
    // act on it.
    const auto unknown = Definition("odd", static_cast<BackupMode>(7));
    EXPECT_THROW(storage.Save(unknown, Cache(1)), platform::NotSupportedError);
    EXPECT_THROW(storage.Exists(unknown), platform::NotSupportedError);
}

TEST_F(PlatformFileSystemStorageTest, ADefinitionOfAnotherStorageIsRefused) {
    const Ostra::IO::Storages::InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition other(
        "key", &StorageDataTypeOf<GameCenterCache>());
    // The interface takes a definition of whatever kind, so the storage has to check the class at
    // run time. A mismatch is logged and answered with false or null, not thrown.
    Ostra::IO::Storages::IStorage& asStorage = storage;
    EXPECT_FALSE(asStorage.Save(other, Cache(1)));
    EXPECT_EQ(asStorage.Load(other), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Unsupported file definition type: "
                                                        "Ostra::IO::Storages::KeyValueStorageFileDefinition"));
    EXPECT_TRUE(fs.Files().empty());
}

// On the disk: a BSON file in a folder, named with a foreign extension, lands under the
// internal directory as ".bson"; a folder that does not exist is never made.
TEST_F(PlatformFileSystemStorageTest, ABsonFileInAFolderOnTheDisk) {
    std::string pattern = (std::filesystem::temp_directory_path() / "regime-storage-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own buffer, and pattern
    // holds the real directory name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    platform::RealFileSystem disk;
    Ostra::IO::StorageEnvironment::SetFileSystem(&disk);
    // Both the file system and the internal directory are redirected, so the relative path in the
    // definition resolves below the temporary folder.
    foundation.internalPath = pattern;

    const auto definition = Definition("saves/slot.dat", BackupMode::KeepPreviousCopy, FileFormat::BSON);
    EXPECT_FALSE(storage.Save(definition, Cache(5)));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to save file " + pattern + "/saves/slot_tmp.bson"));

    // With the folder made, the same definition and the same storage succeed, so the earlier
    // failure left nothing behind that blocks a later save.
    disk.CreateDirectory(pattern + "/saves");
    ASSERT_TRUE(storage.Save(definition, Cache(5)));
    EXPECT_TRUE(disk.Exists(pattern + "/saves/slot.bson"));
    EXPECT_FALSE(disk.Exists(pattern + "/saves/slot.dat"));
    EXPECT_EQ(ScoreOf(storage.Load(definition)), 5);
    std::filesystem::remove_all(pattern);
}
