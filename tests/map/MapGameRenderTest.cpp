#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/SceneController.hpp"
#include "map/MapAsBackground.hpp"
#include "map/MapContent.hpp"
#include "map/MapController.hpp"
#include "map/MapMissile.hpp"
#include "map/MapRegion.hpp"
#include "map/map_asset.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshRenderer.hpp"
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
#include <vector>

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

// A see-through veil and an opaque panel seen by a dialog camera of their own over the map.
platform::SceneObject& ShowDialog(platform::Camera& under) {
    constexpr int DialogLayer = 30;
    under.SetCullingMask(under.CullingMask() & ~(1u << DialogLayer));
    platform::SceneObject& root = platform::SceneObject::Create("Dialog");
    root.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = root.AddComponent<platform::Camera>();
    camera.SetOrthographicSize(50.0f);
    camera.SetDepth(under.Depth() + 1.0f);
    camera.SetClearFlags(platform::CameraClearFlags::Depth);
    camera.SetCullingMask(1u << DialogLayer);
    const auto quad = [&](const char* name, float half, platform::Color color) -> platform::SceneObject& {
        platform::SceneObject& object = platform::SceneObject::Create(name, &root);
        object.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
        object.SetLayer(DialogLayer);
        auto mesh = std::make_shared<platform::Mesh>();
        mesh->SetVertices({{-half, -half}, {-half, half}, {half, half}, {half, -half}});
        mesh->SetColors({color, color, color, color});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        object.AddComponent<platform::MeshFilter>().SetSharedMesh(mesh);
        object.AddComponent<platform::MeshRenderer>().SetSharedMaterial(std::make_shared<platform::Material>());
        return object;
    };
    quad("Veil", 200.0f, {0.0f, 0.0f, 0.0f, 0.55f});
    return quad("Panel", 20.0f, {0.8f, 0.7f, 0.5f, 1.0f});
}

// The still part of the frame (the sea, its dots, the regions while no wave rolls over them,
// and over a still map a dialog's veil and panel) is drawn once into an off-screen target and
// copied back while clouds, birds, waves or the panel move: every frame is the very picture
// drawing everything in full gives.
TEST_P(MapGameRenderTest, AFrameDrawnOverTheKeptStillPartIsTheFullDrawingsPicture) {
    MapRenderScene scene(GetParam());
    ShowMidGameMap(scene);
    platform::SceneObject& panel = ShowDialog(*SceneController::Instance()->camera());
    platform::RenderSystem& renderer = *platform::RenderSystem::Current();
    // Per camera, the frames that took items from the kept part.
    std::vector<int> framesKept(2, 0);
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 90) {
            // The map's animations stop.
            scene.Engine().Time().SetTimeScale(0.0f);
        }
        if (frame > 90 && frame % 10 == 0) {
            panel.transform().SetLocalPosition({static_cast<float>(frame % 20), 0.0f, 10.0f});
        }
        // The last step drew the frame over the kept part.
        scene.Frames(1);
        const platform::Image kept = scene.Picture();
        const std::vector<int> keptItems = renderer.KeptItems();
        ASSERT_EQ(keptItems.size(), 2u);
        for (std::size_t camera = 0; camera < 2; ++camera) {
            framesKept[camera] += keptItems[camera] > 0 ? 1 : 0;
        }
        renderer.SetKeepStillLayers(false);
        renderer.RenderFrame();
        const platform::Image full = scene.Picture();
        renderer.SetKeepStillLayers(true);
        ASSERT_TRUE(kept == full) << "frame " << frame << " (" << keptItems[0] << " and " << keptItems[1]
                                  << " items kept)";
    }
    // The map was kept under its moving decorations, and once still, the dialog over it too.
    EXPECT_GT(framesKept[0], 120);
    EXPECT_GT(framesKept[1], 40);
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
