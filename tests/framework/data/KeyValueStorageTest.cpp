/*
 * Checks two storages that keep an object under a key: one in the engine's preferences and one in
 * memory. A definition joins a key with a data type, and the storage uses it to save, load, find
 * or delete the object. The tests save a sample, load it again and compare the contents, then look
 * at the log and the fixture's file system for side effects. When a storage operation fails it
 * returns false or null and logs an error, whereas a bad definition throws on construction.
 */
#include "framework/data/InMemoryKeyValueStorage.hpp"
#include "framework/data/PreferencesStorage.hpp"

#include "framework/data/PlatformFileSystemStorageFileDefinition.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/io/base64.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"
#include "tests/framework/data/StoredTestData.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace Ostra::IO::Storages;
using Ostra::Serializers::StorageDataTypeOf;
using storage_test::GameCenterCache;

namespace {

class KeyValueStorageTest : public storage_test::StorageTest {
protected:
    // Points the engine at the fixture's own file system, so a test can look through fs at what
    // was written under /data.
    platform::EngineOptions Options() {
        platform::EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &fs;
        return options;
    }
    // Returns a new object each time, so comparing a loaded value with another sample compares
    // contents and not pointers. The colour parts are exact in binary, which keeps their text
    // short and the equality reliable.
    static std::shared_ptr<GameCenterCache> Sample() {
        auto cache = std::make_shared<GameCenterCache>();
        cache->score = 7;
        cache->player = "Ana";
        cache->tint = platform::Color(0.5f, 0.25f, 1.0f, 1.0f);
        return cache;
    }
};

}  // namespace

TEST_F(KeyValueStorageTest, APreferencesEntryIsBase64OfCompactJsonAndReadsBackEqual) {
    // The storage is not given the engine, yet what it saves appears in this engine's preferences,
    // so the engine is created first and lives until the storage is gone.
    platform::Engine engine(Options());
    Preferences::PreferencesStorage storage;
    const Preferences::PreferencesStorageFileDefinition definition("cache", &StorageDataTypeOf<GameCenterCache>());
    EXPECT_EQ(definition.StorageId(), "Preferences_StorageId");

    EXPECT_FALSE(storage.Exists(definition));
    EXPECT_EQ(storage.Load(definition), nullptr);
    // This has to come before the damaged entry below, which does write to the log.
    EXPECT_TRUE(log.Entries().empty()) << "a missing preferences key reads as nothing, silently";

    ASSERT_TRUE(storage.Save(definition, Sample()));
    // Reads the raw entry past the storage to fix the stored form itself: Base64 around minified
    // JSON, with members in a set order and whole floats written as 1.0.
    const std::string stored = engine.Preferences().GetString("cache");
    const auto decoded = platform::Base64Decode(stored);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()),
              R"({"score":7,"player":"Ana","tint":{"r":0.5,"g":0.25,"b":1.0,"a":1.0}})");
    const auto read = std::dynamic_pointer_cast<GameCenterCache>(storage.Load(definition));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, *Sample());
    // Save changes only the preferences held by the engine; no file appears as a result.
    EXPECT_FALSE(fs.Exists("/data/preferences.txt")) << "saving does not write the store";

    // The key exists now, but its text cannot be decoded. Load still returns null, and unlike a
    // missing key this is logged.
    engine.Preferences().SetString("cache", "%%% not base64");
    EXPECT_EQ(storage.Load(definition), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to deserialize object from data by key cache"));

    // A damaged entry can still be deleted. The second call finds nothing and answers false.
    EXPECT_TRUE(storage.Delete(definition));
    EXPECT_FALSE(storage.Delete(definition));
    EXPECT_FALSE(engine.Preferences().HasKey("cache"));
}

TEST_F(KeyValueStorageTest, AnInMemoryKeyNeverSavedIsLoggedAndGivesNothing) {
    InMemoryKeyValue::InMemoryKeyValueStorage storage;
    const InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition definition("session",
                                                                             &StorageDataTypeOf<GameCenterCache>());
    // Here a missing key is logged as an error, while the preferences storage treats it as a
    // silent, normal case.
    EXPECT_EQ(storage.Load(definition), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to get data by key session"));

    ASSERT_TRUE(storage.Save(definition, Sample()));
    EXPECT_TRUE(storage.Exists(definition));
    const auto read = std::dynamic_pointer_cast<GameCenterCache>(storage.Load(definition));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, *Sample());
    // The value was kept without any file being written.
    EXPECT_TRUE(fs.Files().empty());

    // A value of another class than the definition's cannot be written.
    EXPECT_FALSE(storage.Save(definition, std::make_shared<storage_test::Achievements>()));
    // The refusal is reported by the return value and a log entry that names the key, with no
    // exception.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to serialize object. Storage key = session"));
}

TEST_F(KeyValueStorageTest, DefinitionsNeedAKeyAndAStorageOfTheirOwnClass) {
    // The error is caught by hand because the parameter name and the full message are checked, not
    // just the type.
    try {
        Preferences::PreferencesStorageFileDefinition("", &StorageDataTypeOf<GameCenterCache>());
        ADD_FAILURE() << "an empty key was taken";
    } catch (const platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "key");
        EXPECT_EQ(std::string(error.what()), "Argument 'key' cannot be null or empty\nParameter name: key");
    }
    // The data type is required as well as the key.
    EXPECT_THROW(InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition("k", nullptr), platform::ArgumentNullError);

    InMemoryKeyValue::InMemoryKeyValueStorage storage;
    // This definition is valid in itself but belongs to another storage class. The in-memory
    // storage refuses it by returning false, and the log names the full class of the definition.
    const PlatformFileSystem::PlatformFileSystemStorageFileDefinition file(
        "k", &StorageDataTypeOf<GameCenterCache>(), PlatformFileSystem::FileFormat::JSON,
        PlatformFileSystem::FileSystemStorageScope::Internal, PlatformFileSystem::BackupMode::Disabled);
    EXPECT_FALSE(storage.Save(file, Sample()));
    EXPECT_FALSE(storage.Exists(file));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Unsupported file definition type: "
                             "Ostra::IO::Storages::PlatformFileSystem::PlatformFileSystemStorageFileDefinition"));
}
