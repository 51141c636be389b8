/*
 * Checks how an asset is found by type and path: among registered objects, through loaders, or as
 * raw bytes from a folder on disk. The fixture builds a real temporary folder for each test and
 * points Resources at it. The tests then cover which source wins, what is cached, and what remains
 * after unused assets are unloaded.
 */
#include "platform/engine/Resources.hpp"

#include "platform/engine/BytesAsset.hpp"
#include "platform/io/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// An arbitrary asset type that the tests register or load themselves, so that lookups by type can
// be told apart from those for BytesAsset.
struct Profile {
    std::string edition;
};

class ResourcesTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    ResourcesTest() : root(fs::temp_directory_path() / ("regime-resources-" + std::to_string(::getpid()))) {
        fs::create_directories(root / "Texts");
        Write(root / "petitiondb.bytes", "catalogue");
        Write(root / "Texts" / "en.txt", "text table");
        Write(root / "Texts" / "en.json", "later by name");
        resources.SetAssetRoot(root.string());
    }
    ~ResourcesTest() override { fs::remove_all(root); }

    static void Write(const fs::path& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root;
    Resources resources;
};

TEST_F(ResourcesTest, RawBytesComeFromTheAssetFolderWithOrWithoutExtension) {
    const auto catalogue = resources.Load<BytesAsset>("petitiondb");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->Text(), "catalogue");
    // Without an extension both en.json and en.txt match, and "en.json" sorts first. Naming the
    // extension, as below, selects the other file.
    EXPECT_EQ(resources.Load<BytesAsset>("Texts/en")->Text(), "later by name")
        << "the first name in order wins";
    EXPECT_EQ(resources.Load<BytesAsset>("Texts/en.txt")->Text(), "text table");
    EXPECT_EQ(resources.Load<BytesAsset>("Missing/file"), nullptr);
    EXPECT_EQ(resources.Load<BytesAsset>("Texts"), nullptr) << "a folder is no asset";
}

TEST_F(ResourcesTest, LoadersAreTriedInOrderAndTheirResultsCached) {
    int calls = 0;
    resources.RegisterLoader<Profile>([&](const std::string& path) -> std::shared_ptr<Profile> {
        ++calls;
        if (path == "Broken") {
            throw std::runtime_error("bad profile bytes");
        }
        // Null means "not mine" and passes the path to the loader registered next. A throw has the
        // same effect, but is logged as well.
        return path == "AppProfile" ? std::make_shared<Profile>(Profile{"full"}) : nullptr;
    });
    resources.RegisterLoader<Profile>([](const std::string& path) -> std::shared_ptr<Profile> {
        return std::make_shared<Profile>(Profile{"fallback for " + path});
    });

    const auto first = resources.Load<Profile>("AppProfile");
    EXPECT_EQ(first->edition, "full");
    // Comparing the pointers shows that the second load returns the same object, and the call
    // count that no loader ran for it.
    EXPECT_EQ(resources.Load<Profile>("AppProfile"), first);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(resources.Load<Profile>("Other")->edition, "fallback for Other");

    LogCapture capture;
    EXPECT_EQ(resources.Load<Profile>("Broken")->edition, "fallback for Broken");
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "bad profile bytes"));
}

TEST_F(ResourcesTest, RegisteredAssetsWinAndUnusedCachedOnesAreDropped) {
    resources.Register("AppProfile", std::make_shared<Profile>(Profile{"registered"}));
    int calls = 0;
    resources.RegisterLoader<Profile>([&](const std::string&) {
        ++calls;
        return std::make_shared<Profile>(Profile{"loaded"});
    });
    EXPECT_EQ(resources.Load<Profile>("AppProfile")->edition, "registered");
    EXPECT_EQ(resources.Load<BytesAsset>("AppProfile"), nullptr) << "assets are told apart by type";

    // Holding the pointer keeps this asset in use, while the result for "Dropped" is discarded at
    // once and leaves nothing outside Resources that refers to it.
    auto held = resources.Load<Profile>("Held");
    resources.Load<Profile>("Dropped");
    resources.UnloadUnusedAssets();
    EXPECT_EQ(resources.Load<Profile>("Held"), held);
    resources.Load<Profile>("Dropped");
    // One call for "Held" and two for "Dropped", which had to be loaded again after the unload.
    // "AppProfile" never reached the loader.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(resources.Load<Profile>("AppProfile")->edition, "registered") << "registered assets stay";
}

}  // namespace
}  // namespace platform::test
