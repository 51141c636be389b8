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
#include "tests/support/expect_golden.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Alpha::test {
namespace {

using States = Region::States;
using Types = RegionEvent::Types;

Missile Flight(int origin, int target, int launched, int hit) {
    Missile missile;
    missile.Origin = origin;
    missile.Target = target;
    missile.LaunchedTurn = launched;
    missile.HitTurn = hit;
    return missile;
}

// A campaign in its fifth turn: the home region at war, a second owned region with a plague
// and a plot warning, a third with a passion pending; two foreign neighbours have missiles
// in the air, one a third and one half of the way.
void PrepareMidGame(GameSession& session) {
    session.SetTurns(5);
    std::vector<Region>& world = session.World().Regions;
    const States states[] = {States::Owned,       States::Owned,     States::Available,   States::Unavailable,
                             States::Unavailable, States::Available, States::Owned,       States::Unavailable,
                             States::Available,   States::Unavailable, States::Unavailable, States::Unavailable,
                             States::Unavailable};
    for (std::size_t i = 0; i < world.size(); ++i) {
        world[i].State = states[i];
        world[i].Events.clear();
        world[i].Missile.reset();
        world[i].LastIncome = 0;
    }
    world[0].Events.push_back(RegionEvent(Types::War, RegionEvent::WHOLE_REGION));
    world[0].LastIncome = 2500;
    world[1].Events.push_back(RegionEvent(Types::PlotWarning, RegionEvent::WHOLE_REGION));
    world[1].SetActiveTrouble(RegionTrouble(RegionTrouble::Types::Plague));
    world[1].LastIncome = -300;
    world[6].Events.push_back(RegionEvent(Types::PopularPassion, RegionEvent::WHOLE_REGION));
    world[6].LastIncome = 800;
    world[2].Missile = Flight(2, 1, 4, 7);
    world[5].Missile = Flight(5, 0, 3, 7);
}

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
    static std::string Golden(const std::string& what) {
        return std::string(REGIME_GOLDEN_DIR) + "/" + what + "_" + GetParam().name + ".png";
    }
};

// Text stays out of the pictures: the names and incomes have no font here and the badges'
// numbers are hidden.
TEST_P(MapGameRenderTest, AMidGameMapShowsPinsIconsAndTwoMissiles) {
    MapRenderScene scene(GetParam());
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
    EXPECT_EQ(map.Missiles().size(), 2u);
    for (const auto& missile : map.Missiles()) {
        missile->TextLabel()->SetVisible(false);
    }
    scene.Frames(100);
    platform::ExpectMatchesGolden(scene.Picture(), Golden("map_midgame_pins_icons_missiles"));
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
