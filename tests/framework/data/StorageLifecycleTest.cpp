// A scripted run over the memory file system with the framework's own foundation: a
// storage-file singleton is loaded and changed, the engine reports the application's pause,
// and the foundation's late pause writes the file; after a resume and a second pause the
// first version is the backup.

#include "framework/core/OstraFoundation.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "framework/data/StorageFileSingleton.hpp"
#include "framework/data/StoragesManager.hpp"
#include "tests/framework/core/FrameworkFixture.hpp"

#include <gtest/gtest.h>

using namespace Ostra::IO::StorageFiles;
using Ostra::Serializers::StoredJson;

namespace {

class Campaign : public StorageFileSingleton<Campaign> {
public:
    static constexpr std::string_view StorageTypeName = "Campaign";
    std::int32_t turn = 0;
    void ResetToDefault() override { turn = 1; }
};
inline void to_json(StoredJson& json, const Campaign& campaign) { json = {{"turn", campaign.turn}}; }
inline void from_json(const StoredJson& json, Campaign& campaign) { campaign.turn = json.value("turn", 0); }

class StorageLifecycleTest : public Ostra::testing::FrameworkFixture {
protected:
    StorageLifecycleTest() { Ostra::IO::StorageEnvironment::SetFileSystem(&fileSystem); }
    ~StorageLifecycleTest() override {
        Campaign::ResetInstance();
        StorageFilesDataManager::ResetInstance();
        StoragesManager::ResetInstance();
    }
    std::int32_t TurnIn(const std::string& name) {
        return StoredJson::parse(fileSystem.ReadAll(std::string(DataDir) + "/" + name)).value("turn", -1);
    }
};

}  // namespace

TEST_F(StorageLifecycleTest, AnApplicationPauseSavesTheChangedSingletonThroughTheFoundation) {
    // The storage framework is made before the foundation; its save still reaches the late pause.
    StorageFilesDataManager::Instance();
    Ostra::OstraFoundation::Instance();
    Ostra::OstraFoundation::CreateHost().BuildAndRun();
    Step();

    Campaign& campaign = Campaign::Instance();
    EXPECT_EQ(campaign.turn, 1);
    campaign.turn = 5;
    engine->ApplicationPause(true);
    EXPECT_EQ(TurnIn("Campaign_FileId.json"), 5);
    EXPECT_FALSE(fileSystem.Exists(std::string(DataDir) + "/Campaign_FileId_bak.json"));

    engine->ApplicationPause(false);
    Step();
    campaign.turn = 6;
    engine->ApplicationPause(true);
    EXPECT_EQ(TurnIn("Campaign_FileId.json"), 6);
    EXPECT_EQ(TurnIn("Campaign_FileId_bak.json"), 5);
}
