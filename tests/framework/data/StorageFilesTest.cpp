/*
 * Exercises two process-wide registries. StoragesManager routes a file to the storage its
 * definition names, and StorageFilesDataManager caches loaded objects by file id and uses the
 * first for loading and saving. When a load finds nothing, a default function supplies the object
 * to cache. The tests check what is logged, what is thrown and what reaches the file system, with
 * scripted storages and definitions where only the routing matters. Both managers are reset around
 * each test, since they would otherwise carry registrations and objects over.
 */
#include "framework/data/StorageFilesDataManager.hpp"
#include "framework/data/StorageFileUtils.hpp"
#include "framework/data/StoragesManager.hpp"

#include "framework/data/InMemoryKeyValueStorage.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"
#include "tests/framework/data/StoredTestData.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Ostra::IO::StorageFiles;
using namespace Ostra::IO::Storages;
using Ostra::Serializers::StorageDataTypeOf;
using platform::FileOp;
using platform::LogLevel;
using storage_test::GameCenterCache;

namespace {

// A storage that answers from a script, for the registry's routing.
class ScriptedStorage final : public IStorage {
public:
    // The id is free to choose, so two instances can share one and a test can see which of them a
    // save reaches.
    explicit ScriptedStorage(std::string id) : _id(std::move(id)) {}
    const std::string& Id() const override { return _id; }
    bool Exists(const IStorageFileDefinition&) override { return true; }
    // Answers with the same object whatever the definition; null plays the part of a file that is
    // not there.
    StoredObject Load(const IStorageFileDefinition&) override { return loaded; }
    // Only the file id is recorded and the object is ignored, so tests can pass null for it.
    bool Save(const IStorageFileDefinition& definition, const StoredObject&) override {
        saved.push_back(definition.FileId());
        return true;
    }
    bool Delete(const IStorageFileDefinition& definition) override {
        deleted.push_back(definition.FileId());
        return true;
    }

    StoredObject loaded;
    std::vector<std::string> saved;
    std::vector<std::string> deleted;

private:
    std::string _id;
};

// A definition naming any storage id.
class ForeignDefinition final : public IStorageFileDefinition {
public:
    // Nothing checks the storage id here, so a definition can name a storage that is not
    // registered.
    ForeignDefinition(std::string fileId, std::string storageId)
        : _fileId(std::move(fileId)), _storageId(std::move(storageId)) {}
    const std::string& FileId() const override { return _fileId; }
    const std::string& StorageId() const override { return _storageId; }

private:
    std::string _fileId;
    std::string _storageId;
};

class StorageFilesTest : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        StoragesManager::ResetInstance();
        StorageFilesDataManager::ResetInstance();
    }
    void TearDown() override {
        // The reverse of SetUp: the data manager goes first, because it saves through the storages
        // manager and listens to the foundation that belongs to the test environment.
        StorageFilesDataManager::ResetInstance();
        StoragesManager::ResetInstance();
        StorageTest::TearDown();
    }

    // The score is captured by value because the function outlives this call. Different scores let
    // a test see which default ended up in the cache.
    static StorageFilesDataManager::DefaultDataFunc Default(std::int32_t score) {
        return [score]() -> StoredObject {
            auto cache = std::make_shared<GameCenterCache>();
            cache->score = score;
            return cache;
        };
    }
    static FileDefinitionPtr FileDefinition(const std::string& fileId) {
        return StorageFileUtils::GenerateDefaultFileDefinition<GameCenterCache>(fileId);
    }
    // Gives -1 when nothing is cached under the id or when the object is of another class.
    std::int32_t CachedScore(const std::string& fileId) {
        const auto cache = StorageFilesDataManager::Instance().GetData<GameCenterCache>(fileId);
        return cache ? cache->score : -1;
    }
};

}  // namespace

TEST_F(StorageFilesTest, TheRegistryLogsWhatItCannotRoute) {
    StoragesManager& manager = StoragesManager::Instance();
    const ForeignDefinition orphan("orphan", "Nowhere_StorageId");
    struct Case {
        std::function<bool()> call;
        std::string message;
    };
    // Each call is reduced to a bool, with a null load counting as false. The first group has a
    // definition whose storage is unknown, the second an id without a definition, and the last two
    // repeat an id without forcing it. InMemoryKeyValue_StorageId is taken from the start, because
    // the manager registers that storage itself.
    const std::vector<Case> cases = {
        {[&] { return manager.SaveFile(orphan, nullptr); },
         "Failed to save file (id = 'orphan') because storage with id = 'Nowhere_StorageId' is not registered"},
        {[&] { return manager.LoadFile(orphan) != nullptr; },
         "Failed to load file (id = 'orphan') because storage with id = 'Nowhere_StorageId' is not registered"},
        {[&] { return manager.DeleteFile(orphan); },
         "Failed to delete file (id = 'orphan') because storage with id = 'Nowhere_StorageId' is not registered"},
        {[&] { return manager.FileExists(orphan); },
         "Failed to check existence of file (id = 'orphan') because storage with id = 'Nowhere_StorageId' is not "
         "registered"},
        {[&] { return manager.SaveFile("ghost", nullptr); },
         "Failed to save file with id = 'ghost' because it's not registered"},
        {[&] { return manager.LoadFile("ghost") != nullptr; },
         "Failed to load file with id = 'ghost' because it's not registered"},
        {[&] { return manager.DeleteFile("ghost"); },
         "Failed to delete file with id = 'ghost' because it's not registered"},
        {[&] { return manager.FileExists("ghost"); },
         "Failed to check existence of file with id = 'ghost' because it's not registered"},
        {[&] { return manager.RegisterStorage(std::make_shared<ScriptedStorage>("InMemoryKeyValue_StorageId"), false); },
         "Failed to register a storage with id = 'InMemoryKeyValue_StorageId' because another storage with same id "
         "is already registered."},
        {[&] {
             // The first registration succeeds and logs nothing, so the single entry expected
             // below comes from the second.
             manager.RegisterFileDefinition(FileDefinition("twice"), false);
             return manager.RegisterFileDefinition(FileDefinition("twice"), false);
         },
         "Failed to register a storage file definition with id = 'twice' because another one with same id is "
         "already registered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case must find its own message alone, so the entries of the case before are dropped
        // first.
        log.Clear();
        EXPECT_FALSE(c.call());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, c.message);
    }
    // A null storage is a caller's error and throws, unlike the refusals above, which are logged
    // and answered with false.
    EXPECT_THROW(manager.RegisterStorage(nullptr, false), platform::ArgumentNullError);
}

TEST_F(StorageFilesTest, AForcedRegistrationServesFromThenOn) {
    StoragesManager& manager = StoragesManager::Instance();
    auto first = std::make_shared<ScriptedStorage>("Scripted_StorageId");
    auto second = std::make_shared<ScriptedStorage>("Scripted_StorageId");
    EXPECT_TRUE(manager.RegisterStorage(first, false));
    EXPECT_FALSE(manager.RegisterStorage(second, false));
    const ForeignDefinition definition("f", "Scripted_StorageId");
    // The refused registration changed nothing, so this save still goes to first; the one after
    // the forced registration goes to second. That gives one save each.
    manager.SaveFile(definition, nullptr);
    EXPECT_TRUE(manager.RegisterStorage(second, true));
    manager.SaveFile(definition, nullptr);
    EXPECT_EQ(first->saved.size(), 1u);
    EXPECT_EQ(second->saved.size(), 1u);

    // An object of another class than asked for.
    first->loaded = std::make_shared<storage_test::Achievements>();
    // Since second was serving the id, first has to be forced back in before its scripted object
    // can be loaded.
    manager.RegisterStorage(first, true);
    EXPECT_THROW(manager.LoadFile<GameCenterCache>(definition), platform::InvalidCastError);
    first->loaded = nullptr;
    // Null passes through as "no object"; only an object of the wrong class makes the typed load
    // throw.
    EXPECT_EQ(manager.LoadFile<GameCenterCache>(definition), nullptr);
}

TEST_F(StorageFilesTest, LoadingFallsBackToTheDefaultOnceAndKeepsTheFirstObject) {
    StorageFilesDataManager& data = StorageFilesDataManager::Instance();
    // A storage nobody registered: the load is logged, the default is cached.
    const auto orphan = std::make_shared<ForeignDefinition>("orphan", "Nowhere_StorageId");
    // True means that an object is now cached, even though the load itself failed and the default
    // was used.
    EXPECT_TRUE(data.LoadData(orphan, Default(3), false));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load file (id = 'orphan')"));
    EXPECT_EQ(CachedScore("orphan"), 3);

    EXPECT_FALSE(data.LoadData(orphan, Default(4), false));
    EXPECT_EQ(CachedScore("orphan"), 3);
    // The last argument forces a reload. Without it the cached object with score 3 stays and the
    // call returns false; with it the new default replaces that object.
    EXPECT_TRUE(data.LoadData(orphan, Default(5), true));
    EXPECT_EQ(CachedScore("orphan"), 5);

    // Loading by id alone works only for a registered definition, so the default function does not
    // help here.
    EXPECT_FALSE(data.LoadData("ghost", Default(1), false)) << "not registered";
    // A default function that returns null leaves nothing to cache, so the load reports failure
    // and the id stays unloaded.
    EXPECT_FALSE(data.LoadData(FileDefinition("empty"), [] { return StoredObject(); }, false));
    EXPECT_FALSE(data.IsDataLoaded("empty"));
    EXPECT_THROW(data.LoadData(FileDefinitionPtr(), Default(1), false), platform::ArgumentNullError);
    // Queries take a null definition or an empty id and answer false or null, while LoadData
    // throws on a null definition.
    EXPECT_FALSE(data.IsDataLoaded(FileDefinitionPtr()));
    EXPECT_FALSE(data.IsDataLoaded(""));
    EXPECT_EQ(data.GetData(""), nullptr);
    // Asking for the wrong class gives null here, whereas the typed LoadFile of the storages
    // manager throws.
    EXPECT_EQ(data.GetData<storage_test::Achievements>("orphan"), nullptr);

    EXPECT_TRUE(data.UnloadData(orphan));
    EXPECT_FALSE(data.UnloadData(orphan));
    EXPECT_TRUE(fs.Files().empty()) << "a default object is written by the next save only";
}

TEST_F(StorageFilesTest, TheFirstOfTwoDefinitionsOfOneIdWins) {
    StorageFilesDataManager& data = StorageFilesDataManager::Instance();
    const auto inMemory = std::make_shared<InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition>(
        "shared", &StorageDataTypeOf<GameCenterCache>());
    StoragesManager::Instance().RegisterFileDefinition(inMemory, false);
    // The id already belongs to the in-memory definition, so the file definition passed here does
    // not replace it, and the save by id below follows the registered one.
    ASSERT_TRUE(data.LoadData(FileDefinition("shared"), Default(8), false));
    data.Save("shared");
    EXPECT_TRUE(fs.Files().empty()) << "saved through the first definition's storage, not as a file";
    EXPECT_TRUE(StoragesManager::Instance().FileExists("shared"));
}

TEST_F(StorageFilesTest, SaveAllGoesOnPastAFileThatFails) {
    StorageFilesDataManager& data = StorageFilesDataManager::Instance();
    for (const char* id : {"one", "two", "three"}) {
        data.LoadData(FileDefinition(id), Default(1), false);
    }
    // The second file's rotation breaks: its temporary copy cannot become the current one.
    fs.FailOn(FileOp::Rename, 2);
    // A first save has no current file to set aside and makes a single rename, so the second
    // rename belongs to "two". The storage throws in that case, and SaveAll has to catch and log
    // it for "three" to be written.
    data.SaveAll();
    EXPECT_TRUE(fs.Exists("/data/one.json"));
    EXPECT_FALSE(fs.Exists("/data/two.json"));
    EXPECT_TRUE(fs.Exists("/data/three.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Error! StorageFilesDataManager.SaveAll() - storage file save error : fileId = 'two'"));
    EXPECT_FALSE(log.Contains("fileId = 'one'"));
    EXPECT_FALSE(log.Contains("fileId = 'three'"));

    // A storage that answers false is logged the same way.
    fs.FailOn(FileOp::WriteAll, 3);
    log.Clear();
    // Counting starts anew at the FailOn call, so the three writes of the earlier SaveAll do not
    // matter: the third write from here is that of "three".
    data.SaveAll();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveAll() - storage file save error : fileId = 'three'"));
    // The object of "two" stayed in the cache after its failed save, so the next SaveAll writes
    // it.
    EXPECT_TRUE(fs.Exists("/data/two.json"));
}

TEST_F(StorageFilesTest, SaveNeedsALoadedFileAndDeletingAllKeepsTheDefinitions) {
    StorageFilesDataManager& data = StorageFilesDataManager::Instance();
    // Save reports a problem only through the log, so the tests look there and not at a return
    // value.
    data.Save("never");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Error! StorageFilesDataManager.Save() - file not loaded : fileId = 'never'"));
    EXPECT_TRUE(fs.Files().empty());

    data.LoadData(FileDefinition("kept"), Default(1), false);
    data.Save("kept");
    // Saving again without a change still rotates the files, which is how the backup comes to
    // exist.
    data.Save("kept");
    EXPECT_TRUE(fs.Exists("/data/kept_bak.json"));

    fs.FailOn(FileOp::WriteAll);
    data.Save("kept");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Error! StorageFilesDataManager.Save() - storage file save error : fileId = 'kept'"));

    // The current file and its backup both go, together with the cached object. Since the
    // definition stays registered, the file can be loaded again by its id alone.
    data.UnloadAndDeleteAllFiles();
    EXPECT_FALSE(data.IsDataLoaded("kept"));
    EXPECT_TRUE(fs.Files().empty());
    EXPECT_TRUE(StoragesManager::Instance().IsFileRegistered("kept"));
}

TEST_F(StorageFilesTest, ADefaultFileIsNamedFromItsClass) {
    EXPECT_EQ(StorageFileUtils::GenerateDefaultFileId<GameCenterCache>(), "GameCenterCache_FileId");
    StorageFilesDataManager& data = StorageFilesDataManager::Instance();
    // Without an id, the definition takes the default one, formed from the class name and
    // "_FileId".
    const auto definition = StorageFileUtils::GenerateDefaultFileDefinition<GameCenterCache>();
    data.LoadData(definition, Default(2), false);
    data.Save(definition);
    EXPECT_TRUE(fs.Exists("/data/GameCenterCache_FileId.json"));
}

TEST_F(StorageFilesTest, TheLatePauseSavesWhicheverOfManagerAndFoundationCameFirst) {
    // The manager first: the foundation installed later still gets its save.
    Ostra::IO::StorageEnvironment::InstallFoundation(nullptr);
    StorageFilesDataManager& early = StorageFilesDataManager::Instance();
    // Without a foundation there is no directory to resolve the path against. The load throws
    // instead of falling back to the default, and caches nothing, so the same call can be repeated
    // later.
    EXPECT_THROW(early.LoadData(FileDefinition("early"), Default(1), false), platform::InvalidOperationError)
        << "no directory to read from yet";
    storage_test::FakeFoundation later;
    // The manager already exists at this point, so installing the foundation has to connect the
    // two; otherwise the pause raised below would save nothing.
    Ostra::IO::StorageEnvironment::InstallFoundation(&later);
    early.LoadData(FileDefinition("early"), Default(1), false);
    // No Save is called: the pause alone makes the manager write what it has loaded.
    later.RaiseLatePause();
    EXPECT_TRUE(fs.Exists("/data/early.json"));

    // A foundation already there gets the handler when the manager is made.
    StorageFilesDataManager::ResetInstance();
    // This access creates a new manager with an empty cache, so "early" is no longer among the
    // files it saves.
    StorageFilesDataManager::Instance().LoadData(FileDefinition("late"), Default(1), false);
    later.RaiseLatePause();
    EXPECT_TRUE(fs.Exists("/data/late.json"));
    // One write for early.json and one for late.json. A handler left behind by the reset manager
    // would write early.json again and make it three.
    EXPECT_EQ(fs.Calls(FileOp::WriteAll), 2) << "the reset manager saves nothing more";
}
