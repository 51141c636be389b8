/*
 * Runs the world map screen inside the gameplay root and checks what selections, pending events
 * and missile strikes lead to. Session state that matters to loading is set before OpenMap; Select
 * calls the map's handler directly, and Answer closes the open dialog and lets a second pass. The
 * opening of a battle or an audience is seen as an entry in `log`. By then the map is gone, so
 * Map() returns null and the earlier reference must not be used. The finger tests at the end go
 * through taps on the screen instead.
 */
#include "core/world/Faction.hpp"
#include "core/world/Missile.hpp"
#include "core/world/RegionEvent.hpp"
#include "map/MapPin.hpp"
#include "map/dialogs/MapRegionInfo.hpp"
#include "ui/text/TextLabel.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/errors.hpp"
#include "tests/map/screen/WorldMapFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Alpha::DialogResult;
using Alpha::Region;
using Alpha::RegionEvent;
using States = Region::States;

class WorldMapTest : public WorldMapFixture {};

// Matches a whole entry, so the region id and the attack or defence word must agree too.
bool Logged(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST_F(WorldMapTest, OpensAsTheRootsScreenInMapStateSnappedHomeAndRefusesAPlainLoad) {
    Alpha::WorldMap& map = OpenMap();
    EXPECT_EQ(Alpha::Gameplay::Instance()->RootControl(), static_cast<Alpha::IGameState*>(&map));
    EXPECT_EQ(Alpha::WorldMap::Active(), &map);
    EXPECT_EQ(Session().State, Alpha::GameSession::States::Map);
    EXPECT_EQ(Alpha::Gameplay::Instance()->CentralButton()->Type(), Alpha::CentralButton::Types::Army);
    EXPECT_FLOAT_EQ(map.Controller()->Opacity(), 1.0f) << "faded in";
    EXPECT_THROW(map.Load(), platform::NotSupportedError);
    // Writes the map's present scale to the session, where the next line reads it.
    map.SaveMapPosition();
    EXPECT_FLOAT_EQ(Session().MapScale.x, 1.0f) << "a new game opens at scale 1";
}

TEST_F(WorldMapTest, DecliningTheInvasionEndsTheSelectionAndTheBackKeyWorksAgain) {
    Alpha::WorldMap& map = OpenMap();
    const int foreign = FirstWithState(States::Available);
    Select(map, foreign);
    ASSERT_NE(OpenDialog(), nullptr) << "the invade confirmation";
    EXPECT_EQ(Session().ActiveRegion, &WorldRegion(foreign));
    Answer(DialogResult::Cancel);
    EXPECT_FALSE(map.IsLocked);
    EXPECT_FALSE(Alpha::Gameplay::Instance()->RootControlLocked());

    // Selecting the same region again shows that the refusal left nothing locked.
    Select(map, foreign);
    Answer(DialogResult::Positive);
    Seconds(1.0f);
    EXPECT_TRUE(Logged(log, "Army:LoadBattle " + std::to_string(WorldRegion(foreign).Id) + " attack"));
    EXPECT_EQ(Map(), nullptr) << "closed for the battle";
    EXPECT_EQ(Alpha::WorldMap::Active(), nullptr);
}

TEST_F(WorldMapTest, PendingWarAndPassionAreShownInOrderWithoutEnteringAndCancelKeepsThePassion) {
    const int home = Session().World().HomeIndex();
    Region& region = WorldRegion(home);
    const int rebels = region.Factions[0]->Id;
    const int crowd = region.Factions[1]->Id;
    region.Events.clear();
    // The war is queued ahead of the passion, and the dialogs are expected in this order.
    region.Events.push_back(RegionEvent(RegionEvent::Types::WarStarted, rebels));
    region.Events.push_back(RegionEvent(RegionEvent::Types::PopularPassion, crowd));
    Alpha::WorldMap& map = OpenMap();

    Select(map, home);
    EXPECT_FALSE(map.IsLocked) << "the selection ended with the dialogs queued";
    EXPECT_EQ(Session().State, Alpha::GameSession::States::Map);
    Answer(DialogResult::Positive);
    EXPECT_EQ(region.Events.size(), 1u) << "the war started is answered; the war goes on";
    ASSERT_NE(OpenDialog(), nullptr) << "the passion comes next";
    Answer(DialogResult::Cancel);
    // Cancel leaves the passion in the region's events, so the next selection can show it again;
    // accepting removes it and counts it in the profile.
    ASSERT_EQ(region.Events.size(), 1u);
    EXPECT_EQ(region.Events[0].Type, RegionEvent::Types::PopularPassion);

    Select(map, home);
    ASSERT_NE(OpenDialog(), nullptr) << "the kept passion is shown again";
    Answer(DialogResult::Positive);
    EXPECT_TRUE(region.Events.empty());
    EXPECT_EQ(Alpha::Player::RealPlayer().PopularPassionsAccepted(), 1);

    // Cleared so that the comparison below can demand exactly one entry.
    log.clear();
    Select(map, home);
    Seconds(1.5f);
    EXPECT_EQ(log, std::vector<std::string>{"FractionsPanel:Load"}) << "a tap without events zooms into the audience";
    EXPECT_EQ(Map(), nullptr);
}

TEST_F(WorldMapTest, OneStrikePerLoadTheOtherHitWaitsForTheNextMap) {
    const int home = Session().World().HomeIndex();
    const int foreign = FirstWithState(States::Available);
    Alpha::Missile first;
    first.Origin = foreign;
    first.Target = home;
    Alpha::Missile second = first;
    // The launch turn tells the two missiles apart, so the check at the end can see which one was
    // used.
    second.LaunchedTurn = 1;
    // Must be in place before the map opens, because the strike starts during loading.
    Session().HitMissiles = {first, second};
    Alpha::WorldMap& map = OpenMap();
    EXPECT_EQ(map.StrikesStarted(), 1);
    Seconds(2.0f);
    EXPECT_TRUE(Logged(log, "Army:LoadBattle " + std::to_string(WorldRegion(home).Id) + " defence"));
    EXPECT_EQ(Session().HitMissiles, std::vector<Alpha::Missile>{second}) << "the defence took its missile";
    EXPECT_EQ(Map(), nullptr);
}

TEST_F(WorldMapTest, OnlyTheExcludedRegionDiffersFromTheRest) {
    Alpha::WorldMap& map = OpenMap();
    const int count = map.Controller()->PairedRegions();
    struct Case {
        bool enabled;
        int exclude;
    };
    // {false, 1} expects taps on region 1 alone and {false, 0} on region 0, so index 0 is a real
    // exclusion and not "none". With -1 no index matches and all taps stay on.
    for (const Case c : {Case{false, 1}, Case{false, 0}, Case{true, -1}, Case{true, 99}}) {
        map.SetMapRegionsEnabled(c.enabled, c.exclude);
        for (int i = 0; i < count; ++i) {
            Alpha::MapRegion* region = map.Controller()->RegionAt(i);
            const bool expected = i == c.exclude ? !c.enabled : c.enabled;
            EXPECT_EQ(region->Tap->Enabled(), expected) << "region " << i << " exclude " << c.exclude;
        }
    }
}

// A finger lands where the player sees a pin or a region name, as the script runner's taps
// do: the capital the map opens on lies clear of the head-up display at both shapes.
class WorldMapFingerTest : public WorldMapFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    WorldMapFingerTest() : WorldMapFixture(GetParam()) {}
};

TEST_P(WorldMapFingerTest, ThePinOpensTheRegionInformationAndAForeignNameTheInvasion) {
    Alpha::WorldMap& map = OpenMap();
    Seconds(1.5f);  // the pins flip in after the fade
    Alpha::MapRegion& capital = *map.Controller()->RegionAt(Session().World().HomeIndex());
    // A tap at the pin's place on the screen also covers finding the target under the finger,
    // which Select skips.
    Tap(WorldOf(capital.PinObject->Object()));
    Frames(2);
    Alpha::Dialog* info = OpenDialog();
    ASSERT_NE(info, nullptr) << "the capital's pin opened nothing";
    EXPECT_EQ(info->Object().Name(), Alpha::MapRegionInfo::ObjectName);
    // Closes the information, so the dialog found later can only be the invasion's.
    Answer(DialogResult::Cancel);

    const int foreign = FirstWithState(States::Available);
    Alpha::MapRegion& neighbour = *map.Controller()->RegionAt(foreign);
    // Moves the map to the neighbour so that its name is on the screen to be tapped; the two
    // frames let the move take effect before the position is read.
    map.Controller()->SnapToRegion(neighbour, 1.0f, false);
    Frames(2);
    Tap(WorldOf(neighbour.Name->Object()));
    Frames(2);
    ASSERT_NE(OpenDialog(), nullptr) << "the neighbour's name opened nothing";
    EXPECT_EQ(Session().ActiveRegion, &WorldRegion(foreign));
}

TEST_P(WorldMapFingerTest, TheCapitalsNameZoomsIntoItsAudience) {
    Alpha::WorldMap& map = OpenMap();
    Seconds(1.5f);
    // The name is a separate target from the pin: the same region gives an audience here and the
    // information dialog there.
    Tap(WorldOf(map.Controller()->RegionAt(Session().World().HomeIndex())->Name->Object()));
    Seconds(1.5f);
    EXPECT_EQ(OpenDialog(), nullptr) << "the name is no part of the pin";
    EXPECT_NE(Screen("FractionsPanel"), nullptr);
    EXPECT_EQ(Map(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldMapFingerTest, ::testing::Values(DesignShape, PhoneShape, TabletShape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing
