#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "map/MapAsBackground.hpp"
#include "map/MapContent.hpp"
#include "map/MapController.hpp"
#include "map/MapMissile.hpp"
#include "map/MapRegion.hpp"
#include "map/map_asset.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "tests/map/MapRenderScene.hpp"
#include "tests/map/mid_game_world.hpp"
#include "tests/support/expect_golden.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "ui/text/TextLabelBase.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Alpha::test {
namespace {

class MapGameRenderTest : public ::testing::TestWithParam<Aspect> {
protected:
    MapGameRenderTest() {
        Player::SetRealPlayer(std::make_unique<Player>());
        Events::ResetInstance();
    }
    ~MapGameRenderTest() override {
        GameSession::SetCurrent(nullptr);
        Events::ResetInstance();
        Player::SetRealPlayer(nullptr);
    }
    // The map of a mid-game session with its pins, icons, missiles and decorations, zoomed
    // onto the second region.
    static MapController& ShowMidGameMap(MapRenderScene& scene) {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        PrepareMidGame(*GameSession::Current());
        platform::SceneObject& object =
            scene.Engine().Resources().Load<platform::SceneAsset>(DefaultMapAsset)->Instantiate();
        MapController& map = *object.GetComponent<MapController>();
        for (int i = 0; i < map.PairedRegions(); ++i) {
            map.PrepareRegion(*map.RegionAt(i), GameSession::Current()->World().Regions[static_cast<std::size_t>(i)]);
        }
        map.PrepareMissiles();
        map.UpdateGameplayData();
        map.SetEnableEnvironment(true);
        map.SnapToRegion(*map.RegionAt(1), 1.0f, false);
        return map;
    }
    static std::string Golden(const std::string& what) {
        return std::string(REGIME_GOLDEN_DIR) + "/" + what + "_" + GetParam().name + ".png";
    }
};

// Text stays out of the pictures (glyphs change between font library versions): the names,
// incomes and badges' numbers are drawn by no renderer.
TEST_P(MapGameRenderTest, AMidGameMapShowsPinsIconsAndTwoMissiles) {
    MapRenderScene scene(GetParam());
    const MapController& map = ShowMidGameMap(scene);
    EXPECT_EQ(map.Missiles().size(), 2u);
    scene.Frames(100);
    for (TextLabelBase* label : scene.Engine().Scenes().FindObjectsOfType<TextLabelBase>()) {
        for (platform::Renderer* renderer : label->Object().GetComponents<platform::Renderer>()) {
            renderer->SetEnabled(false);
        }
    }
    scene.Frames(1);
    platform::ExpectMatchesGolden(scene.Picture(), Golden("map_midgame_pins_icons_missiles"));
}

// The map's still layers (the sea, its dots, the regions while no wave rolls over them) are
// drawn once into an off-screen target and copied back while clouds, birds and waves move
// over them: every frame is the very picture drawing the whole list gives.
TEST_P(MapGameRenderTest, AFrameDrawnOverTheKeptStillLayersIsTheFullDrawingsPicture) {
    MapRenderScene scene(GetParam());
    ShowMidGameMap(scene);
    platform::RenderSystem& renderer = *platform::RenderSystem::Current();
    int framesKept = 0;
    int mostKept = 0;
    for (int frame = 0; frame < 90; ++frame) {
        // The last step drew the frame through the kept layers.
        scene.Frames(1);
        const platform::Image kept = scene.Picture();
        const int keptItems = renderer.KeptItems().empty() ? 0 : renderer.KeptItems().front();
        framesKept += keptItems > 0 ? 1 : 0;
        mostKept = std::max(mostKept, keptItems);
        renderer.SetKeepStillLayers(false);
        renderer.RenderFrame();
        const platform::Image full = scene.Picture();
        renderer.SetKeepStillLayers(true);
        ASSERT_TRUE(kept == full) << "frame " << frame << " (" << keptItems << " items kept)";
    }
    // Most frames drew over the kept layers, which held the sea, the dots and more.
    EXPECT_GT(framesKept, 60);
    EXPECT_GT(mostKept, 3);
}

TEST_P(MapGameRenderTest, TheMenuBackdropIsARedMapCrossedByAMissile) {
    MapRenderScene scene(GetParam());
    auto& backdrop = platform::SceneObject::Create("MainMenu").AddComponent<MapAsBackground>();
    backdrop.StartBackground();
    ASSERT_NE(backdrop.Map, nullptr);
    scene.Frames(150);
    EXPECT_GT(backdrop.OffsetAngle(), 0.0f);
    platform::ExpectMatchesGolden(scene.Picture(), Golden("menu_backdrop_red_map_missile"));
}

INSTANTIATE_TEST_SUITE_P(Aspects, MapGameRenderTest,
                         ::testing::Values(Aspect{"phone", 640, 1387}, Aspect{"tablet", 852, 1136}),
                         [](const ::testing::TestParamInfo<Aspect>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Alpha::test
