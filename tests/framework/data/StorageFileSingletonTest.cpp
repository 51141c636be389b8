/*
 * Covers data objects reached as singletons or through wrappers, both backed by the cache in
 * StorageFilesDataManager. The first access loads the stored object or, when there is none, uses a
 * default one, and Save() writes the cached object through the storage that its definition names.
 * Progress lives in the default file of its class, while Options sends itself to the preferences
 * store. Instances and managers outlive a test, so the fixture resets them before and after each
 * one.
 */
#include "framework/data/StorageFileSingleton.hpp"
#include "framework/data/StorageFileWrapper.hpp"

#include "framework/data/PreferencesStorage.hpp"
#include "framework/data/StoragesManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"
#include "tests/framework/data/StoredTestData.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace Ostra::IO::StorageFiles;
using Ostra::Serializers::StoredJson;
using storage_test::GameCenterCache;

namespace {

// A singleton data class in the default file, counting its hooks.
class Progress : public StorageFileSingleton<Progress> {
public:
    // The default file id is built from this name: "Progress" gives Progress_FileId, kept in
    // /data/Progress_FileId.json. With another name, files already stored would no longer be
    // found.
    static constexpr std::string_view StorageTypeName = "Progress";

    // Starts at 0 while ResetToDefault sets 1, so a test can tell an object that was only
    // constructed from one that was reset.
    std::int32_t level = 0;
    int resets = 0;
    int afterLoads = 0;

    void ResetToDefault() override {
        level = 1;
        ++resets;
    }

protected:
    void OnAfterLoad() override { ++afterLoads; }
};
// Only level is stored; the hook counters belong to the object in memory. These functions stay in
// the namespace of the class so that the JSON library finds them by argument-dependent lookup.
inline void to_json(StoredJson& json, const Progress& progress) { json = {{"level", progress.level}}; }
// A file without "level" reads as 0, not as the 1 that a reset would give.
inline void from_json(const StoredJson& json, Progress& progress) { progress.level = json.value("level", 0); }

// A singleton kept in the preferences store.
class Options : public StorageFileSingleton<Options> {
public:
    static constexpr std::string_view StorageTypeName = "Options";

    bool vibration = false;
    void ResetToDefault() override { vibration = true; }

protected:
    // Overriding this is all it takes to change the store: the definition carries the storage id
    // by which saves and loads are routed.
    Ostra::IO::Storages::FileDefinitionPtr GetFileDefinition() override {
        return std::make_shared<Ostra::IO::Storages::Preferences::PreferencesStorageFileDefinition>(
            "options", &Ostra::Serializers::StorageDataTypeOf<Options>());
    }
};
inline void to_json(StoredJson& json, const Options& options) { json = {{"vibration", options.vibration}}; }
inline void from_json(const StoredJson& json, Options& options) { options.vibration = json.value("vibration", false); }

class StorageFileSingletonTest : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        Reset();
    }
    void TearDown() override {
        // The singletons are dropped while the test environment is still up, in the reverse order
        // of SetUp.
        Reset();
        StorageTest::TearDown();
    }
    static void Reset() {
        // Instances and managers go together. An instance that stayed after its data left the
        // cache would still be returned but could no longer be saved.
        Progress::ResetInstance();
        Options::ResetInstance();
        StorageFilesDataManager::ResetInstance();
        StoragesManager::ResetInstance();
    }
};

}  // namespace

TEST_F(StorageFileSingletonTest, WithoutAFileTheInstanceIsANewObjectResetToDefault) {
    Progress& progress = Progress::Instance();
    EXPECT_EQ(&progress, &Progress::Instance());
    EXPECT_EQ(progress.level, 1);
    EXPECT_EQ(progress.resets, 1);
    // The after-load hook runs for a default object too, not only for one read from a file.
    EXPECT_EQ(progress.afterLoads, 1);
    EXPECT_TRUE(fs.Files().empty()) << "nothing is written before a save";

    progress.level = 4;
    progress.Save();
    EXPECT_TRUE(fs.Exists("/data/Progress_FileId.json"));
}

TEST_F(StorageFileSingletonTest, AStoredFileIsReadWithoutAReset) {
    fs.WriteAll("/data/Progress_FileId.json", Bytes(R"({"level": 9})"));
    Progress& progress = Progress::Instance();
    EXPECT_EQ(progress.level, 9);
    EXPECT_EQ(progress.resets, 0);
    EXPECT_EQ(progress.afterLoads, 1);

    // Unloaded, the instance stays but cannot be saved.
    StorageFilesDataManager::Instance().UnloadData("Progress_FileId");
    EXPECT_EQ(&Progress::Instance(), &progress);
    progress.Save();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "file not loaded : fileId = 'Progress_FileId'"));
}

TEST_F(StorageFileSingletonTest, AnIdCachedWithAnotherClassIsAClearError) {
    // With no such file stored, this caches a GameCenterCache under the id that Progress uses, so
    // Progress finds an object it cannot return.
    StorageFilesDataManager::Instance().LoadData(
        StorageFileUtils::GenerateDefaultFileDefinition<GameCenterCache>("Progress_FileId"),
        [] { return std::make_shared<GameCenterCache>(); }, false);
    EXPECT_THROW(Progress::Instance(), platform::InvalidOperationError);
}

TEST_F(StorageFileSingletonTest, AClassMayKeepItsDataInThePreferencesStore) {
    platform::EngineOptions options;
    options.dataDir = "/data";
    options.fileSystem = &fs;
    // The engine supplies the preferences store, so it has to exist before Options is first used.
    platform::Engine engine(options);

    Options& first = Options::Instance();
    EXPECT_TRUE(first.vibration);
    first.vibration = false;
    first.Save();
    EXPECT_TRUE(engine.Preferences().HasKey("options"));
    EXPECT_TRUE(fs.Files().empty());

    Reset();
    // A reset default would be true, so false can only have come from the preferences store.
    EXPECT_FALSE(Options::Instance().vibration);
}

TEST_F(StorageFileSingletonTest, WrappersShareTheCachedObjectAndUseAGivenDefaultAsItIs) {
    const auto given = std::make_shared<GameCenterCache>();
    given->score = 77;
    StorageFileWrapper<GameCenterCache> first("scores", given);
    EXPECT_EQ(first.Data(), given);
    // The given object is cached as it is: the reset is for objects the wrapper makes itself and
    // would have overwritten the 77.
    EXPECT_EQ(given->resets, 0);

    StorageFileWrapper<GameCenterCache> second("scores");
    // The id is already cached, so the second wrapper gets the first one's object and makes no
    // default of its own.
    EXPECT_EQ(second.Data(), given);
    second.Data()->score = 78;
    second.Save();
    EXPECT_NE(Text("/data/scores.json").find("\"score\": 78"), std::string::npos);

    // With nothing given, a new object reset to default.
    StorageFileWrapper<GameCenterCache> fresh;
    EXPECT_EQ(fresh.FileDefinition()->FileId(), "GameCenterCache_FileId");
    EXPECT_EQ(fresh.Data()->score, 100);
    EXPECT_EQ(fresh.Data()->resets, 1);
    // The typed empty pointer selects the constructor that takes a definition. A null definition
    // stands for the default file of the class, so this wrapper shares its object with fresh.
    StorageFileWrapper<GameCenterCache> fromNull(Ostra::IO::Storages::FileDefinitionPtr{});
    EXPECT_EQ(fromNull.Data(), fresh.Data());
}
