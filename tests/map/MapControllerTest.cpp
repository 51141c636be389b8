/*
 * Checks how the map controller turns the session's regions and missiles into pins, icons,
 * colours, arcs and zooms. The fixture builds a small map over a world held by the current
 * session; the tests edit that world in place, call the controller, step frames until the
 * animations have run out and then read the scene objects. What should happen at once is read with
 * no frame in between. The player, events and session are globals, so the fixture sets them up and
 * takes them down around every test.
 */
#include "map/MapController.hpp"

#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "map/MapContent.hpp"
#include "map/MapIcons.hpp"
#include "map/MapMissile.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/MapRegionView.hpp"
#include "map/map_asset.hpp"
#include "map/map_icon_assets.hpp"
#include "map/map_missile_asset.hpp"
#include "map/map_source.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/map/MapSceneTest.hpp"
#include "tests/map/mid_game_world.hpp"
#include "ui/controls/KText.hpp"
#include "ui/meshes/CurveMesh.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

using platform::Color;
using platform::Color32;
using platform::Vector2;
using States = Region::States;
using Types = RegionEvent::Types;

// A map of four square islands in a row (x 0, 500, 1000, 1500; the last one higher up) over
// a world of as many regions, owned, available, unavailable and owned.
MapSource SmallMap(int regions) {
    // The islands are 300 units wide with 200 between them, and their points are offsets from the
    // lower left corner. Expected numbers in the tests come from here: the rocket place of island
    // 0 is (0 + 150, 100 + 120) = (150, 220), that of island 3 is (1650, 520), and the pin of
    // island 1 is (650, 350).
    MapSource map;
    map.ContentSize = {2000, 1000};
    for (int i = 0; i < regions; ++i) {
        const float x = 500.0f * static_cast<float>(i);
        const float y = i == 3 ? 400.0f : 100.0f;
        MapRegionSource region;
        region.Id = i;
        region.Outlines = {{{x, y, 0}, {x + 300, y, 0}, {x + 300, y + 300, 0}, {x, y + 300, 0}}};
        region.ZoomInCenter = {x + 150, y + 150};
        region.ZoomInSize = 250;
        region.RocketPlace = {x + 150, y + 120};
        region.Name = {x + 150, y + 200};
        region.Pin = {x + 150, y + 250};
        region.Icons = {x + 200, y + 150};
        map.Regions.push_back(region);
    }
    return map;
}

class MapControllerTest : public MapSceneTest {
protected:
    // The two counts are separate so that a derived fixture can give the map more regions than the
    // world has.
    explicit MapControllerTest(int mapRegions = 4, int worldRegions = 4) {
        RegisterMapIconAssets(engine.Resources());
        RegisterMapMissileAsset(engine.Resources());
        Player::SetRealPlayer(std::make_unique<Player>());
        Events::ResetInstance();
        GameSession::SetCurrent(std::make_unique<GameSession>());
        // World() dereferences the current session, so it can be used only once the session has
        // been set.
        std::vector<Region>& regions = World();
        regions.clear();
        for (int i = 0; i < worldRegions; ++i) {
            regions.emplace_back(i);
        }
        const States states[] = {States::Owned, States::Available, States::Unavailable, States::Owned};
        for (int i = 0; i < worldRegions; ++i) {
            // The states repeat by i % 4: a world of two regions gets an owned and an available
            // one.
            regions[static_cast<std::size_t>(i)].State = states[i % 4];
        }
        platform::SceneObject& object = platform::SceneObject::Create("Map");
        BuildMap(object, SmallMap(mapRegions));
        map = object.GetComponent<MapController>();
        // Half of this, (320, 568), is the middle of the view that the snap and zoom tests expect.
        map->Content->ViewSize = {640, 1136};
    }
    ~MapControllerTest() override {
        // Taken down in the reverse order of the set-up, so that the next test does not inherit
        // these globals.
        GameSession::SetCurrent(nullptr);
        Events::ResetInstance();
        Player::SetRealPlayer(nullptr);
    }

    // Returns the session's own vector, not a copy, so edits made through it change the world the
    // tests run on.
    static std::vector<Region>& World() { return GameSession::Current()->World().Regions; }
    // Dereferences without a check: the index must be one the map has, which may be more than the
    // world has.
    MapRegion& RegionAt(int i) { return *map->RegionAt(i); }

    MapController* map = nullptr;
};

// Each row sets up region 0 anew and names the pin and icons it should end with. Danger wins over
// passion whichever event comes first, icons from an event and from a trouble add up as flags, and
// a region that is not owned shows nothing even with events.
TEST_F(MapControllerTest, PinsAndIconsFollowTheRegionsStateEventsAndTrouble) {
    struct Case {
        const char* name;
        States state;
        std::vector<Types> events;
        std::optional<RegionTrouble::Types> trouble;
        MapRegionPins pin;
        MapRegionIcons icons;
    };
    const std::vector<Case> cases{
        {"passion then assassination", States::Owned, {Types::PopularPassion, Types::Assassination}, {},
         MapRegionPins::Danger, MapRegionIcons::None},
        {"assassination then passion", States::Owned, {Types::Assassination, Types::PopularPassion}, {},
         MapRegionPins::Danger, MapRegionIcons::None},
        {"sabotage", States::Owned, {Types::Sabotage}, {}, MapRegionPins::Notification, MapRegionIcons::None},
        {"war", States::Owned, {Types::War}, {}, MapRegionPins::Info, MapRegionIcons::War},
        {"plague and war", States::Owned, {Types::War}, RegionTrouble::Types::Plague, MapRegionPins::Info,
         MapRegionIcons::War | MapRegionIcons::Plague},
        {"cataclysm", States::Owned, {Types::Cataclysm}, RegionTrouble::Types::Cataclysm, MapRegionPins::Info,
         MapRegionIcons::Cataclysm},
        {"war started", States::Owned, {Types::WarStarted, Types::WarVictory}, {}, MapRegionPins::Danger,
         MapRegionIcons::None},
        {"foreign with events", States::Available, {Types::PopularPassion, Types::War}, {}, MapRegionPins::None,
         MapRegionIcons::None},
    };
    for (const Case& c : cases) {
        Region& data = World()[0];
        data.State = c.state;
        // The same region serves every row, so the events and, below, the trouble of the row
        // before must be cleared; an empty trouble is passed on as nullopt for that.
        data.Events.clear();
        for (const Types type : c.events) {
            data.Events.push_back(RegionEvent(type, RegionEvent::WHOLE_REGION));
        }
        data.SetActiveTrouble(c.trouble ? std::optional<RegionTrouble>(RegionTrouble(*c.trouble)) : std::nullopt);
        map->UpdatePinAndIcons(RegionAt(0), data);
        // Four frames are one second, which lets the change of pin and icons finish before they
        // are read.
        Frames(4);
        EXPECT_EQ(RegionAt(0).PinObject->Pin(), c.pin) << c.name;
        EXPECT_EQ(RegionAt(0).IconsObject->Icons(), c.icons) << c.name;
    }
    // Pins the number behind the combined flags, so giving the icons other values fails here.
    EXPECT_EQ(static_cast<int>(MapRegionIcons::War | MapRegionIcons::Plague), 5);
}

// Only the state changes between the two halves: the income of 1200 and the war event stay in the
// data, so it is the loss of ownership alone that must hide them.
TEST_F(MapControllerTest, ARegionLostLosesItsIncomePinAndIcons) {
    Region& data = World()[0];
    data.LastIncome = 1200;
    data.Events.push_back(RegionEvent(Types::War, RegionEvent::WHOLE_REGION));
    map->UpdatePinAndIcons(RegionAt(0), data);
    Frames(4);
    EXPECT_TRUE(RegionAt(0).LastIncomeVisible());
    EXPECT_EQ(RegionAt(0).PinObject->Pin(), MapRegionPins::Info);

    data.State = States::Unavailable;
    map->UpdatePinAndIcons(RegionAt(0), data);
    Frames(4);
    EXPECT_FALSE(RegionAt(0).LastIncomeVisible());
    EXPECT_EQ(RegionAt(0).PinObject->Pin(), MapRegionPins::None);
    EXPECT_EQ(RegionAt(0).IconsObject->Icons(), MapRegionIcons::None);
}

// A duration of 0 paints at once, so the colours are read without stepping a frame. A warning
// reddens only an owned region: the available one with a plot warning keeps its blue, and a war
// without a warning is not what turns the fourth row red.
TEST_F(MapControllerTest, RegionColoursComeFromTheStateTableAndAWarningTurnsAnOwnedRegionRed) {
    struct Case {
        States state;
        std::vector<Types> events;
        Color32 color1;
        Color32 color2;
    };
    for (const Case& c : {Case{States::Unavailable, {}, {174, 180, 188}, {174, 180, 188}},
                          Case{States::Available, {Types::PlotWarning}, {61, 189, 217}, {62, 160, 210}},
                          Case{States::Owned, {}, {102, 188, 0}, {102, 188, 0}},
                          Case{States::Owned, {Types::War, Types::PlotWarning}, {248, 11, 39}, {176, 0, 55}},
                          Case{States::Owned, {Types::OverflowWarning}, {248, 11, 39}, {176, 0, 55}}}) {
        std::vector<RegionEvent> events;
        for (const Types type : c.events) {
            events.push_back(RegionEvent(type, RegionEvent::WHOLE_REGION));
        }
        map->SetRegionColor(RegionAt(1), c.state, &events, 0.0f);
        EXPECT_TRUE(RegionAt(1).RegionView->RegionColor1() == c.color1.ToColor());
        EXPECT_TRUE(RegionAt(1).RegionView->RegionColor2() == c.color2.ToColor());
    }
    // The last row left the region red, so green here shows that a null event list repaints it as
    // a region without warnings.
    map->SetRegionColor(RegionAt(1), States::Owned, nullptr, 0.0f);
    EXPECT_TRUE(RegionAt(1).RegionView->RegionColor1() == Color32(102, 188, 0).ToColor()) << "no events at all";
    // 7 is no state in the colour table; it must throw instead of painting some default.
    EXPECT_THROW(map->SetRegionColor(RegionAt(1), static_cast<States>(7), nullptr, 0.0f), platform::NotSupportedError);
}

// The second call asks for the colours the region already has, so it must start no animation.
// White serves as a marker: it survives if nothing is running and is replaced once a real change
// is asked for.
TEST_F(MapControllerTest, AColourChangeRunsOnlyWhenTheColoursDiffer) {
    MapRegionView& view = *RegionAt(2).RegionView;
    map->SetRegionColor(RegionAt(2), States::Available, nullptr, 0.0f);
    map->SetRegionColor(RegionAt(2), States::Available, nullptr, 0.5f);
    // Were an action running, it would paint over this within the next frames.
    view.SetRegionColor1(Color::White());
    Frames(4);
    EXPECT_TRUE(view.RegionColor1() == Color::White());

    // The white marker differs from the owned green, so this call does start a change; four
    // frames, one second, outlast its 0.5 s.
    map->SetRegionColor(RegionAt(2), States::Owned, nullptr, 0.5f);
    EXPECT_TRUE(view.RegionColor1() == Color::White()) << "eases, not at once";
    Frames(4);
    EXPECT_TRUE(view.RegionColor1() == Color32(102, 188, 0).ToColor());
}

// The badge counts the turns left to the hit but never goes below 1, and the factor is the share
// of the flight behind it, 1 - badge / (hit - launched). For a flight from turn 5 to 8, turn 6
// gives badge 2 and factor 1/3, while turns 8 and 9 both stay at badge 1 and factor 2/3. A flight
// launched and landing on the same turn has no length to divide by and gets factor 1.
TEST_F(MapControllerTest, TheMissileFactorAndBadgeFollowTheTurns) {
    struct Case {
        int turn;
        int launched;
        int hit;
        const char* text;
        float factor;
    };
    for (const Case& c : {Case{5, 5, 8, "3", 0.0f}, Case{6, 5, 8, "2", 1.0f / 3.0f}, Case{8, 5, 8, "1", 2.0f / 3.0f},
                          Case{9, 5, 8, "1", 2.0f / 3.0f}, Case{4, 4, 4, "1", 1.0f}}) {
        GameSession::Current()->SetTurns(c.turn);
        MapMissile* missile = map->CreateMissile(Flight(1, 0, c.launched, c.hit));
        ASSERT_NE(missile, nullptr);
        EXPECT_EQ(missile->Text(), c.text) << c.turn << " " << c.hit;
        EXPECT_FLOAT_EQ(missile->Factor(), c.factor) << c.turn << " " << c.hit;
        map->RemoveMissile(*missile);
    }
}

TEST_F(MapControllerTest, TheCurvesHandlesBendTheArcAwayFromTheLowerEnd) {
    // Uses the overload that takes two regions and returns the curve's two handles by value, first
    // the one at the origin and then the one at the target.
    const auto handles = [&](int from, int to) {
        MapMissile* missile = map->CreateMissile(RegionAt(from), RegionAt(to));
        const CurveMesh& curve = *missile->Curve();
        return std::pair{curve.Vector0(), curve.Vector1()};
    };
    const auto [level0, level1] = handles(0, 2);
    EXPECT_EQ(level0, Vector2(0, 180)) << "equal heights";
    EXPECT_EQ(level1, Vector2(0, 180));

    // From (150, 220) up to (1650, 520): d = hypot(1500, 300) / 2000.
    const float d = std::hypot(1500.0f, 300.0f) / 2000.0f;
    // Here d is about 0.765, so the handle at the upper end is about (-734.9, 661.9), while the
    // lower end keeps the plain (0, 180). Flying the other way swaps which handle is the long one
    // but not its sign.
    const auto [up0, up1] = handles(0, 3);
    EXPECT_EQ(up0, Vector2(0, 180));
    EXPECT_FLOAT_EQ(up1.x, -(d * 1000.0f - 30.0f));
    EXPECT_FLOAT_EQ(up1.y, d * 800.0f + 50.0f);
    const auto [down0, down1] = handles(3, 0);
    EXPECT_FLOAT_EQ(down0.x, -(d * 1000.0f - 30.0f));
    EXPECT_EQ(down1, Vector2(0, 180));

    MapMissile* missile = map->CreateMissile(RegionAt(0), RegionAt(3));
    EXPECT_EQ(missile->Curve()->Point0(), Vector2(150, 220));
    EXPECT_EQ(missile->Curve()->SegmentsCount(), 30);
    EXPECT_FLOAT_EQ(missile->StartingFactor, 0.05f);
    // The overload that takes two regions leaves the controller's list alone, even after the
    // several missiles made above.
    EXPECT_TRUE(map->Missiles().empty()) << "not registered";
}

// An update compares the missiles in the scene with those in the world: an unchanged flight keeps
// its object and eases to the new turn, a changed one gets a new object while the old fades, and
// one gone from the world fades too. The list drops a fading missile at once, before its object is
// destroyed.
TEST_F(MapControllerTest, MissilesAreKeptReplacedOrFadedAtEachUpdate) {
    GameSession::Current()->SetTurns(5);
    World()[1].Missile = Flight(1, 0, 4, 7);
    World()[2].Missile = Flight(2, 3, 4, 7);
    map->PrepareMissiles();
    ASSERT_EQ(map->Missiles().size(), 2u);
    MapMissile* kept = map->Missiles()[0].Get();
    // A weak handle, because this object is destroyed during the test and a raw pointer could not
    // tell.
    platform::WeakHandle<MapMissile> replaced(map->Missiles()[1].Get());

    GameSession::Current()->SetTurns(6);
    // Same origin and turns but another target, which is enough to count as another missile.
    World()[2].Missile = Flight(2, 0, 4, 7);
    map->UpdateGameplayData();
    ASSERT_EQ(map->Missiles().size(), 2u);
    EXPECT_EQ(map->Missiles()[0].Get(), kept);
    EXPECT_NE(map->Missiles()[1].Get(), replaced.Get());
    EXPECT_EQ(map->Missiles()[1]->Target, 0);
    ASSERT_TRUE(replaced);
    Frames(5);
    // At turn 6 of a flight from 4 to 7 the factor is (6 - 4) / 3; at turn 5 it was 1/3.
    EXPECT_FLOAT_EQ(kept->Factor(), 2.0f / 3.0f) << "eased to the new turn";
    EXPECT_FALSE(replaced) << "faded out in 0.5 s and gone";

    World()[1].Missile.reset();
    // Taken while the missile is still alive; from the fade on, the raw pointer may dangle.
    platform::WeakHandle<MapMissile> vanished(kept);
    map->UpdateGameplayData();
    EXPECT_EQ(map->Missiles().size(), 1u);
    // The missile must still exist here, half-way out, since the next line reads its opacity;
    // three more frames see it gone.
    Frames(2);
    EXPECT_LT(vanished->Opacity(), 1.0f);
    Frames(3);
    EXPECT_FALSE(vanished);
}

// A valid missile comes from a region inside the world that is not owned and flies at an owned
// one. Of the three hits the first aims at region 1, which is only available, so two get an object
// and processing strikes with the second, from origin 1.
TEST_F(MapControllerTest, AHitMissileStaysWhileValidAndProcessingDropsInvalidOnesFirst) {
    std::vector<Missile>& hits = GameSession::Current()->HitMissiles;
    hits = {Flight(2, 1, 1, 4), Flight(1, 0, 1, 4), Flight(2, 3, 1, 4)};
    EXPECT_FALSE(MapController::IsValidMissile(World(), hits[0])) << "at a foreign region";
    EXPECT_TRUE(MapController::IsValidMissile(World(), hits[1]));
    EXPECT_FALSE(MapController::IsValidMissile(World(), Flight(0, 3, 1, 4))) << "from an owned region";
    EXPECT_FALSE(MapController::IsValidMissile(World(), Flight(9, 0, 1, 4))) << "from outside the world";
    map->PrepareMissiles();
    EXPECT_EQ(map->Missiles().size(), 2u);
    MapMissile* strike = map->ProcessMissiles();
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->MissileData->Origin, 1);
    // The hit being struck is still in the list: only the invalid one has been removed, and the
    // update below therefore keeps both objects.
    EXPECT_EQ(hits.size(), 2u);
    map->UpdateGameplayData();
    EXPECT_EQ(map->Missiles().size(), 2u);
    hits.clear();
    EXPECT_EQ(map->ProcessMissiles(), nullptr);
}

// The content is placed by its anchor: the anchor moves to the pin of island 1, (650, 350) in
// content units, and the position puts that anchor in the middle of the view. No frame is stepped.
TEST_F(MapControllerTest, SnappingWithoutAnimationCentresThePinAtOnce) {
    map->SnapToRegion(RegionAt(1), -1.0f, false);
    MapContent& content = *map->Content;
    EXPECT_EQ(content.Position(), Vector2(320, 568));
    EXPECT_EQ(content.Scale(), Vector2(1, 1));
    EXPECT_FLOAT_EQ(content.AnchorPoint().x * content.ContentSize().x, 650.0f);
    EXPECT_FLOAT_EQ(content.AnchorPoint().y * content.ContentSize().y, 350.0f);
}

TEST_F(MapControllerTest, TheZoomRaisesTheBoundAndGlidesTheSquareToTheCentre) {
    map->Content->SetScale({1, 1});
    auto zoom = map->ActionZoomIntoRegion(RegionAt(2), 0.75f);
    // The zoom fits the square of 250 to the view's longer side: 1136 / 250 = 4.544, where the
    // width would give only 2.56.
    const float a = 1136.0f / 250.0f;
    // The upper bound on the scale rises as the action is made, before it runs; otherwise the
    // bound could hold the zoom back.
    EXPECT_FLOAT_EQ(map->Content->MaxScale().x, a);
    map->RunAction(zoom);
    Frames(5);
    EXPECT_NEAR(map->Content->Scale().x, a, 1e-4f);
    EXPECT_NEAR(map->Content->Position().x, 320.0f, 1e-3f);
    EXPECT_NEAR(map->Content->Position().y, 568.0f, 1e-3f);
    EXPECT_FLOAT_EQ(map->Opacity(), 0.0f);
}

TEST_F(MapControllerTest, HidingTheGameplayDataTakesEveryPinIconAndIncomeAway) {
    Region& data = World()[3];
    data.LastIncome = -300;
    data.Events.push_back(RegionEvent(Types::War, RegionEvent::WHOLE_REGION));
    map->UpdateGameplayData();
    Frames(4);
    map->HideGameplayData();
    Frames(4);
    // Looks at every region, also those that had nothing to show, since hiding must not depend on
    // a region's state.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(RegionAt(i).PinObject->Pin(), MapRegionPins::None);
        EXPECT_EQ(RegionAt(i).IconsObject->Icons(), MapRegionIcons::None);
        EXPECT_FALSE(RegionAt(i).LastIncomeVisible());
    }
}

class MapPairingTest : public MapControllerTest {
protected:
    // Four map regions over a world of two, so the last two have no data behind them.
    MapPairingTest() : MapControllerTest(4, 2) {}
};

TEST_F(MapPairingTest, AMapWithMoreRegionsThanTheWorldPairsOnlyTheWorldsAndSaysSoOnce) {
    // Capturing starts after the map is built, so the one error counted below comes from the calls
    // in this test, however many of them go over the regions.
    platform::LogCapture log;
    EXPECT_EQ(map->PairedRegions(), 2);
    map->UpdateGameplayData();
    map->PrepareMissiles();
    map->UpdateGameplayData();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(RegionAt(0).PinObject->Object().ActiveSelf(), true);
    EXPECT_TRUE(RegionAt(3).RegionView->RegionColor1() == Color::White()) << "left unpaired";
}

}  // namespace
}  // namespace Alpha::test
