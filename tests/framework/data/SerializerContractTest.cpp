// The storages use a serializer through its stream side when it has one; these serializers
// have only a text side, or neither, as a storage of another kind might supply.

#include "framework/data/CommonFileSystemDataProvider.hpp"
#include "framework/data/CommonFileSystemStorage.hpp"
#include "framework/data/CommonKeyValueStorage.hpp"
#include "framework/data/InMemoryKeyValueDataProvider.hpp"
#include "framework/data/InMemoryKeyValueStorage.hpp"
#include "framework/data/ObjectSerializer.hpp"
#include "framework/data/PlatformFileSystemStorageFileDefinition.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"
#include "tests/framework/data/StoredTestData.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Ostra::IO::Storages;
using namespace Ostra::Serializers;
using storage_test::GameCenterCache;

namespace {

// Forwards to the JSON serializer but implements only IStringSerializer, so a storage that looks
// for the stream side does not find it, even though the JSON produced is the same.
class TextOnlySerializer final : public IStringSerializer {
public:
    std::string Serialize(const StoredObject& value, const StorageDataType& type) override {
        return _json.Serialize(value, type);
    }
    StoredObject Deserialize(const std::string& value, const StorageDataType& type) override {
        return _json.Deserialize(value, type);
    }

private:
    JsonObjectSerializer _json;
};

// Implements the base interface alone, which gives a storage no way to turn an object into text or
// bytes.
class NoSerializer final : public ISerializer {};

using MakeSerializer = std::function<std::unique_ptr<ISerializer>()>;

// Files named by their path under /data, with no copies: the base storage's own operations.
class PlainFileStorage final : public CommonFileSystemStorage<PlatformFileSystem::PlatformFileSystemStorageFileDefinition> {
public:
    // A factory is kept and not a serializer, because GetSerializer hands over ownership with each
    // call and so needs a new object every time.
    explicit PlainFileStorage(MakeSerializer make) : _make(std::move(make)) {}
    const std::string& Id() const override {
        // Id() returns a reference, so the string is a function-local static that outlives the
        // storage object.
        static const std::string id = "PlainFile_StorageId";
        return id;
    }

protected:
    using Definition = PlatformFileSystem::PlatformFileSystemStorageFileDefinition;
    // Format and scope are not consulted here, so "plain.txt" keeps its extension although the
    // definition says JSON.
    std::string GetPath(const Definition& definition) override { return "/data/" + definition.Path; }
    const StorageDataType& GetDataType(const Definition& definition) override { return *definition.DataType; }
    std::unique_ptr<ISerializer> GetSerializer(const Definition&) override { return _make(); }
    std::unique_ptr<Ostra::IO::DataProviders::IFileSystemDataProvider> GetDataProvider(const Definition&) override {
        return std::make_unique<Ostra::IO::DataProviders::CommonFileSystemDataProvider>();
    }

private:
    MakeSerializer _make;
};

class PlainEntryStorage final
    : public CommonKeyValueStorage<InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition> {
public:
    explicit PlainEntryStorage(MakeSerializer make) : _make(std::move(make)) {}
    const std::string& Id() const override {
        static const std::string id = "PlainEntry_StorageId";
        return id;
    }
    // Opens the protected provider to the tests, so that they can read the stored text itself and
    // not only what Load makes of it.
    Ostra::IO::DataProviders::IKeyValueDataProvider& Values() { return Provider(); }

protected:
    using Definition = InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition;
    const std::string& GetKey(const Definition& definition) override { return definition.Key; }
    const StorageDataType& GetDataType(const Definition& definition) override { return *definition.DataType; }
    std::unique_ptr<ISerializer> GetSerializer() override { return _make(); }
    std::unique_ptr<Ostra::IO::DataProviders::IKeyValueDataProvider> GetDataProvider() override {
        return std::make_unique<Ostra::IO::DataProviders::InMemoryKeyValueDataProvider>();
    }

private:
    MakeSerializer _make;
};

class SerializerContractTest : public storage_test::StorageTest {
protected:
    static std::shared_ptr<GameCenterCache> Cache(std::int32_t score) {
        auto cache = std::make_shared<GameCenterCache>();
        cache->score = score;
        return cache;
    }
    // Both definitions describe the same class, so one kind of object can be sent through either
    // storage.
    const PlatformFileSystem::PlatformFileSystemStorageFileDefinition file{
        "plain.txt", &StorageDataTypeOf<GameCenterCache>(), PlatformFileSystem::FileFormat::JSON,
        PlatformFileSystem::FileSystemStorageScope::Internal, PlatformFileSystem::BackupMode::Disabled};
    const InMemoryKeyValue::InMemoryKeyValueStorageFileDefinition entry{"plain", &StorageDataTypeOf<GameCenterCache>()};
};

}  // namespace

TEST_F(SerializerContractTest, ATextSerializerWritesTextAndReadsPastAByteOrderMark) {
    PlainFileStorage files([] { return std::make_unique<TextOnlySerializer>(); });
    IStorage& storage = files;
    // The base storage answers false when there is no file to delete, whereas
    // PlatformFileSystemStorage answers true.
    EXPECT_FALSE(storage.Delete(file)) << "nothing to delete";
    ASSERT_TRUE(storage.Save(file, Cache(3)));
    // The serializer's text reaches the file unchanged: compact, with player and tint written at
    // the values they have when Cache sets only the score.
    EXPECT_EQ(Text("/data/plain.txt"), R"({"score":3,"player":"","tint":{"r":0.0,"g":0.0,"b":0.0,"a":0.0}})");
    // These three bytes are the UTF-8 byte-order mark. The last hex escape ends at the brace,
    // which is not a hex digit; a digit or a letter from a to f there would be taken into the
    // escape.
    fs.WriteAll("/data/plain.txt", Bytes("\xEF\xBB\xBF{\"score\":4}"));
    const auto read = std::dynamic_pointer_cast<GameCenterCache>(storage.Load(file));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->score, 4);
    EXPECT_TRUE(storage.Exists(file));
    EXPECT_TRUE(storage.Delete(file));
    EXPECT_FALSE(storage.Exists(file));

    PlainEntryStorage entries([] { return std::make_unique<TextOnlySerializer>(); });
    ASSERT_TRUE(entries.Save(entry, Cache(5)));
    // Eleven characters cover the brace, the quoted name, the colon, the 5 and the comma. Base64
    // text could not start with a brace.
    EXPECT_EQ(entries.Values().Get("plain").substr(0, 11), R"({"score":5,)") << "text as it is, not Base64";
    EXPECT_EQ(std::dynamic_pointer_cast<GameCenterCache>(entries.Load(entry))->score, 5);
}

TEST_F(SerializerContractTest, ASerializerOfNeitherKindIsLoggedAndWritesNothing) {
    PlainFileStorage files([] { return std::make_unique<NoSerializer>(); });
    IStorage& storage = files;
    EXPECT_FALSE(storage.Save(file, Cache(3)));
    EXPECT_TRUE(fs.Files().empty());
    // A readable file is put in place so that the load cannot return null merely because the file
    // is missing.
    fs.WriteAll("/data/plain.txt", Bytes("{}"));
    EXPECT_EQ(storage.Load(file), nullptr);

    PlainEntryStorage entries([] { return std::make_unique<NoSerializer>(); });
    EXPECT_FALSE(entries.Save(entry, Cache(3)));
    EXPECT_EQ(entries.Load(entry), nullptr);
    // Asking whether an entry exists needs no serializer, so this call adds no error to the count
    // below; it also shows that the failed save stored nothing.
    EXPECT_FALSE(entries.Exists(entry));

    // One error for each save and each load: two from the file storage and two from the entry
    // storage.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 4u);
    // The message names the serializer's run-time class with its namespace, so renaming or moving
    // NoSerializer changes the expected text.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Unsupported serializer type: (anonymous namespace)::NoSerializer"));
}
