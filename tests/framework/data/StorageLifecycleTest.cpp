// A scripted run over the memory file system: a storage-file singleton is loaded and
// changed, the engine reports the application's pause, and the foundation's late pause
// writes the file; after a resume and a second pause the first version is the backup.

#include "framework/data/StorageFileSingleton.hpp"
#include "framework/data/StoragesManager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/framework/data/StorageTestEnvironment.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Ostra::IO::StorageFiles;
using Ostra::Serializers::StoredJson;

namespace {

// Stands in for the framework's foundation: a scene component that turns the application's
// pause into its late-pause event.
class FoundationStandIn final : public platform::Component, public Ostra::IO::IStorageFoundation {
public:
    std::string InternalStoragePath() override { return "/data"; }
    std::string ExternalStoragePath() override { return "/sdcard"; }
    void AddLatePauseHandler(std::function<void()> handler) override { _latePause.push_back(std::move(handler)); }

protected:
    void Awake() override { Ostra::IO::StorageEnvironment::InstallFoundation(this); }
    void OnDestroy() override { Ostra::IO::StorageEnvironment::InstallFoundation(nullptr); }
    void OnApplicationPause(bool paused) override {
        if (paused) {
            for (const auto& handler : _latePause) {
                handler();
            }
        }
    }

private:
    std::vector<std::function<void()>> _latePause;
};

class Campaign : public StorageFileSingleton<Campaign> {
public:
    static constexpr std::string_view StorageTypeName = "Campaign";
    std::int32_t turn = 0;
    void ResetToDefault() override { turn = 1; }
};
inline void to_json(StoredJson& json, const Campaign& campaign) { json = {{"turn", campaign.turn}}; }
inline void from_json(const StoredJson& json, Campaign& campaign) { campaign.turn = json.value("turn", 0); }

class StorageLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ostra::IO::StorageEnvironment::Reset();
        Ostra::IO::StorageEnvironment::SetFileSystem(&fs);
    }
    void TearDown() override {
        Campaign::ResetInstance();
        StorageFilesDataManager::ResetInstance();
        StoragesManager::ResetInstance();
        Ostra::IO::StorageEnvironment::Reset();
    }
    std::int32_t TurnIn(const std::string& path) { return StoredJson::parse(fs.ReadAll(path)).value("turn", -1); }

    platform::MemoryFileSystem fs;
};

}  // namespace

TEST_F(StorageLifecycleTest, AnApplicationPauseSavesTheChangedSingleton) {
    platform::EngineOptions options;
    options.dataDir = "/data";
    options.fileSystem = &fs;
    platform::Engine engine(options);
    engine.Time().SetFixedStep(0.25f);

    // The storage framework is made before the foundation; its save still reaches the late pause.
    StorageFilesDataManager::Instance();
    platform::SceneObject::Create("OstraFoundation").AddComponent<FoundationStandIn>();
    engine.Step();
    Campaign& campaign = Campaign::Instance();
    EXPECT_EQ(campaign.turn, 1);

    campaign.turn = 5;
    engine.ApplicationPause(true);
    EXPECT_EQ(TurnIn("/data/Campaign_FileId.json"), 5);
    EXPECT_FALSE(fs.Exists("/data/Campaign_FileId_bak.json"));

    engine.ApplicationPause(false);
    engine.Step();
    campaign.turn = 6;
    engine.ApplicationPause(true);
    EXPECT_EQ(TurnIn("/data/Campaign_FileId.json"), 6);
    EXPECT_EQ(TurnIn("/data/Campaign_FileId_bak.json"), 5);
}
