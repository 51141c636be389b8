/*
 * Checks the storage providers behind their common operations: two key-value stores, one kept in
 * preferences and one in memory, and a provider for files and directories. Both stores run through
 * the same steps by way of their shared interface, and their differences are tested afterwards.
 * The file test is one long sequence in which later steps depend on files left by earlier ones.
 */
#include "framework/data/CommonFileSystemDataProvider.hpp"
#include "framework/data/InMemoryKeyValueDataProvider.hpp"
#include "framework/data/PreferencesDataProvider.hpp"

#include "platform/engine/Preferences.hpp"
#include "platform/io/errors.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Ostra::IO::DataProviders;

namespace {

class DataProviderTest : public storage_test::StorageTest {};

}  // namespace

// The two key-value providers differ only in what a missing key reads as.
TEST_F(DataProviderTest, KeyValueProvidersKeepTextByKey) {
    platform::Preferences preferences(fs, "/data/preferences.txt");
    PreferencesDataProvider onPreferences(&preferences);
    InMemoryKeyValueDataProvider inMemory;
    for (IKeyValueDataProvider* provider : std::initializer_list<IKeyValueDataProvider*>{&onPreferences, &inMemory}) {
        // A failed lookup must clear the output, so it starts with text that would show if it were
        // left untouched.
        std::string value = "stale";
        EXPECT_FALSE(provider->ContainsKey("k"));
        EXPECT_FALSE(provider->TryGetValue("k", value));
        EXPECT_EQ(value, "");
        EXPECT_FALSE(provider->Remove("k"));
        provider->Set("k", "one");
        // Setting an existing key replaces its value without an error.
        provider->Set("k", "two");
        EXPECT_TRUE(provider->TryGetValue("k", value));
        EXPECT_EQ(value, "two");
        EXPECT_EQ(provider->Get("k"), "two");
        EXPECT_TRUE(provider->Remove("k"));
        EXPECT_THROW(provider->Set("", "x"), platform::ArgumentNullError);
    }
    EXPECT_EQ(onPreferences.Get("missing"), "");
    EXPECT_THROW(inMemory.Get("missing"), platform::KeyNotFoundError);

    onPreferences.Set("kept", "yes");
    // The check below opens a second Preferences object on the same file, which can see the value
    // only once it has been saved.
    onPreferences.Save();
    EXPECT_EQ(platform::Preferences(fs, "/data/preferences.txt").GetString("kept"), "yes");
}

TEST_F(DataProviderTest, TheFileProviderIsTheFileSystemOfTheEnvironment) {
    CommonFileSystemDataProvider provider;
    provider.CreateDirectory("/data/a/b");
    EXPECT_TRUE(provider.DirectoryExists("/data/a/b"));
    provider.CreateFile("/data/a/b/f.json", Bytes("{}"));
    EXPECT_TRUE(provider.FileExists("/data/a/b/f.json"));
    // Creating the file flushed it exactly once, so the bytes are not left in a buffer.
    EXPECT_EQ(fs.Calls(platform::FileOp::FlushFile), 1);
    provider.CopyFile("/data/a/b/f.json", "/data/a/g.json");
    // Neither copy nor move overwrites an existing target. The refused move leaves f.json where it
    // was, and the directory deletion at the end relies on that.
    EXPECT_THROW(provider.CopyFile("/data/a/b/f.json", "/data/a/g.json"), platform::IOError);
    EXPECT_THROW(provider.MoveFile("/data/a/b/f.json", "/data/a/g.json"), platform::IOError);
    provider.MoveFile("/data/a/g.json", "/data/h.json");
    EXPECT_EQ(provider.OpenFile("/data/h.json"), Bytes("{}"));
    provider.DeleteFile("/data/h.json");
    // Deleting a file that is already gone is no error.
    EXPECT_NO_THROW(provider.DeleteFile("/data/h.json"));
    // Deletes the whole tree: "b" and the f.json inside it are still there at this point.
    provider.DeleteDirectory("/data/a");
    EXPECT_FALSE(provider.DirectoryExists("/data/a/b"));
    EXPECT_FALSE(provider.FileExists("/data/a/b/f.json"));
}
