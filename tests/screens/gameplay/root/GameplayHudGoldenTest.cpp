#include "battle/hall/ArmyHall.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/World.hpp"
#include "map/MapController.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/map_asset.hpp"
#include "map/screen/WorldMap.hpp"
#include "map/screen/WorldMapLoader.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/audience/AudienceFactions.hpp"
#include "screens/gameplay/exit_to_map.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "tests/screens/gameplay/root/GameplayRootFixture.hpp"
#include "ui/controls/child_control.hpp"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Alpha::GameSession;
using Alpha::Gameplay;

// The root over the real world map, as a new campaign opens.
class GameplayOverMapTest : public GameplayRootFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    GameplayOverMapTest() : GameplayRootFixture(GetParam()) {
        Alpha::RegisterMapAssets(engine.Resources());
        // World gets a bare pointer to a member of this fixture, so the destructor has to clear it
        // while the loader still exists.
        Alpha::World::SetMapLoader(&_loader);
        Alpha::GameplayNeighbours slots = Slots();
        slots.Map = &Alpha::WorldMap::Create;
        Gameplay::SetNeighbours(slots);
        // With the tutorial on, the root would open its battle and not the map, as the last test
        // here shows.
        Alpha::Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
        // The map's clouds and birds draw from both generators.
        Alpha::Help::SetRandom(std::make_unique<Alpha::RandomGenerator>(11));
        // Fixed seeds make the sky repeat from run to run; without them the golden picture could
        // not match.
        platform::Random::InitState(11);
    }
    ~GameplayOverMapTest() override {
        Alpha::World::SetMapLoader(nullptr);
        Alpha::Help::SetRandom(nullptr);
    }

    // Null while no map stands under the root, which the tutorial test relies on.
    Alpha::WorldMap* Map() const {
        platform::SceneObject* object = Find("SceneRoot/TheMap");
        return object != nullptr ? object->GetComponent<Alpha::WorldMap>() : nullptr;
    }

private:
    Alpha::WorldMapLoader _loader;
};

TEST_P(GameplayOverMapTest, TheHudStandsOverTheMapWithTheArmyButtonUp) {
    Gameplay& root = StartRoot();
    Seconds(2.0f);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(root.RootControl(), static_cast<Alpha::IGameState*>(Map()));
    EXPECT_EQ(root.CentralButton()->Type(), Alpha::CentralButton::Types::Army);
    EXPECT_FALSE(root.CentralButton()->IsFlipping());
    HideTexts();
    ExpectGolden(REGIME_GOLDEN_DIR, "hud_over_map");
}

TEST_P(GameplayOverMapTest, TheMapEndsTheTurnThroughTheRulesAndItsHomeRegionOpensTheAudience) {
    if (GetParam().name != std::string("phone")) {
        GTEST_SKIP() << "the map's contract does not depend on the shape";
    }
    Alpha::Player::RealPlayer().SkipTutorial();
    StartRoot();
    Seconds(1.0f);
    // Read before the exit, because the check below needs the rise of exactly one and not an
    // absolute turn number.
    const int turn = Session().Turns();
    Alpha::Help::ExitToMap(true, -1);
    // The open map fades out before the next one loads and ends the turn.
    Seconds(1.0f);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Session().Turns(), turn + 1);

    Alpha::MapController* controller = Map()->Controller();
    ASSERT_NE(controller, nullptr);
    const int home = Session().World().HomeIndex();
    Alpha::MapRegion* region = controller->RegionAt(home);
    ASSERT_NE(region, nullptr);
    // Drops whatever start-up and the exit recorded, so the log holds just what the region's
    // selection causes.
    log.clear();
    Map()->OnRegionSelected(*region, Session().World().Regions[static_cast<std::size_t>(home)]);
    Seconds(1.5f);
    EXPECT_EQ(log, std::vector<std::string>{"FractionsPanel:Load"});
    // Compares addresses: the active region has to be the element inside the world's own list, not
    // an equal copy.
    EXPECT_EQ(Session().ActiveRegion, &Session().World().Regions[static_cast<std::size_t>(home)]);
}

TEST_P(GameplayOverMapTest, TheAudienceEnteredFromTheMapBringsBackTheWhiteBackTheMapPutAway) {
    if (GetParam().name != std::string("phone")) {
        GTEST_SKIP() << "the hand-over does not depend on the shape";
    }
    // Starts from the installed slots so the real map stays, and replaces the recorded audience
    // with the real one.
    Alpha::GameplayNeighbours slots = Gameplay::Neighbours();
    slots.Audience = [](platform::SceneObject& parent) {
        auto& audience = Alpha::AddChildControl<Alpha::AudienceFactions>(parent, Alpha::AudienceFactions::ObjectName, {});
        return Alpha::RoutedScreen{&audience, &audience};
    };
    Gameplay::SetNeighbours(slots);
    Alpha::Player::RealPlayer().SkipTutorial();
    StartRoot();
    Seconds(2.0f);
    ASSERT_NE(Map(), nullptr);
    EXPECT_FALSE(Get("SceneRoot/Back").ActiveInHierarchy()) << "the map draws without the back";

    const int home = Session().World().HomeIndex();
    Alpha::MapRegion* region = Map()->Controller()->RegionAt(home);
    ASSERT_NE(region, nullptr);
    Map()->OnRegionSelected(*region, Session().World().Regions[static_cast<std::size_t>(home)]);
    Seconds(3.0f);
    ASSERT_NE(Find("SceneRoot/FractionsPanel"), nullptr);
    EXPECT_TRUE(Get("SceneRoot/Back").ActiveInHierarchy());
}

TEST_P(GameplayOverMapTest, AFreshProfileStartsInTheTutorialBattleInsteadOfTheMap) {
    if (GetParam().name != std::string("phone")) {
        GTEST_SKIP() << "the hand-over does not depend on the shape";
    }
    Alpha::GameplayNeighbours slots = Gameplay::Neighbours();
    slots.ArmyHall = &Alpha::ArmyHall::Create;
    Gameplay::SetNeighbours(slots);
    // Undoes the constructor's setting before the root starts, since the flag decides which screen
    // opens first.
    Alpha::Player::RealPlayer().SetHomeInvasionTutorialEnabled(true);
    Gameplay& root = StartRoot();
    Seconds(1.0f);
    // Looks the object up first, so a missing hall becomes a null pointer that the assert below
    // reports.
    auto* hall = Find("SceneRoot/Army") != nullptr ? Get("SceneRoot/Army").GetComponent<Alpha::ArmyHall>() : nullptr;
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->IsBattle());
    EXPECT_EQ(root.RootControl(), static_cast<Alpha::IGameState*>(hall));
    EXPECT_EQ(Map(), nullptr) << "the map waits for the tutorial battle's end";
}

// Each test is instantiated for both shapes under the shape's name; the three that do not depend
// on it skip themselves on the tablet.
INSTANTIATE_TEST_SUITE_P(Shapes, GameplayOverMapTest, ::testing::Values(PhoneShape, TabletShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing
