/*
 * Exercises a Region's own records, such as audiences, events, troubles and buildings, and then
 * what winning or losing it does to the world around it. The first group mostly builds a bare
 * Region and adds a FakeWorldSession where a turn is stamped or the world is searched. The second
 * uses a fixture with regions taken from the session's world, since Invade and Lost also change
 * the states of neighbours, other regions' missiles and the shared hit queue.
 */
#include "core/world/Region.hpp"

#include "core/profile/Player.hpp"
#include "tests/core/profile/RecordingAchievements.hpp"
#include "tests/core/world/FakeWorldSession.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha {
namespace {

using Names = Region::Names;
using States = Region::States;
using Types = RegionEvent::Types;
using Testing::FakeWorldSession;
using Testing::RecordingAchievements;

// Reduces the history to ids in stored order, so it compares in one line. Ids alone cannot tell
// apart the factions of two regions.
std::vector<int> AudienceIds(const Region& region) {
    std::vector<int> ids;
    for (const auto& faction : region.LastAudienceFactions) {
        ids.push_back(faction->Id);
    }
    return ids;
}

TEST(RegionTest, ANewRegionHasItsFactionsAndFourUnbuiltBuildings) {
    const Region region(7);
    EXPECT_EQ(region.Id, 7);
    EXPECT_EQ(region.State, States::Unavailable);
    for (std::size_t id = 0; id < region.Factions.size(); ++id) {
        EXPECT_EQ(region.Factions[id]->Id, static_cast<int>(id));
    }
    std::vector<std::string> keys;
    for (const auto& building : region.Buildings()) {
        EXPECT_EQ(building->Level(), 0);
        keys.push_back(building->KeyName);
    }
    // This order is fixed: Builded lists the built ones in the same sequence.
    EXPECT_EQ(keys, (std::vector<std::string>{"OilDerricks", "Jail", "Bank", "Agitprop"}));
    EXPECT_TRUE(region.Builded().empty());
    // Six factions at the starting 7 each.
    EXPECT_EQ(region.TotalReputation(), 42);
    EXPECT_EQ(region.Name(), "Region.Name7");
    EXPECT_EQ(region.NameForBattle(), "Region.ForName7");
}

TEST(RegionTest, AudienceHistoryKeepsTheLastThreeOldestFirst) {
    Region region(0);
    // Four audiences for three places, so the first one, 4, drops out.
    for (const int id : {4, 1, 5, 2}) {
        region.NextAudience(region.Factions[static_cast<std::size_t>(id)]);
    }
    EXPECT_EQ(AudienceIds(region), (std::vector<int>{1, 5, 2}));

    region.RemoveFromHistoryLastAudienceFactions(*region.Factions[5]);
    EXPECT_EQ(AudienceIds(region), (std::vector<int>{1, 2}));
    // A faction not in the history, and another region's faction with the same id, are no-ops.
    const Region other(3);
    region.RemoveFromHistoryLastAudienceFactions(*region.Factions[0]);
    // Id 1 is in the history at this point, so a match by id instead of by object would remove it.
    region.RemoveFromHistoryLastAudienceFactions(*other.Factions[1]);
    EXPECT_EQ(AudienceIds(region), (std::vector<int>{1, 2}));
}

TEST(RegionTest, EventsAreAddedOncePerTypeAndFaction) {
    FakeWorldSession session;
    session.Turn = 12;
    Region region(0);
    region.AddEvent(Types::War, 2);
    // A repeat of type and faction is dropped, while the same type for faction 3 is a separate
    // event. Four calls leave three entries.
    region.AddEvent(Types::War, 2);
    region.AddEvent(Types::War, 3);
    region.AddEvent(Types::Plague, RegionEvent::WHOLE_REGION);
    ASSERT_EQ(region.Events.size(), 3u);
    EXPECT_EQ(region.Events[0].StartTurn, 12);
    EXPECT_EQ(region.Events[1].Faction, 3);
    EXPECT_EQ(region.Events[2].Type, Types::Plague);
}

TEST(RegionTest, RemoveEventWithoutFactionTakesOnlyTheFirstOfItsType) {
    FakeWorldSession session;
    Region region(0);
    region.AddEvent(Types::PlotWarning, 1);
    region.AddEvent(Types::War, 1);
    region.AddEvent(Types::PlotWarning, 4);

    // Here -1 matches on type alone. The warning for faction 1 was added first and goes; the one
    // for faction 4 stays.
    region.RemoveEvent(Types::PlotWarning, -1);
    ASSERT_EQ(region.Events.size(), 2u);
    EXPECT_EQ(region.Events[0].Type, Types::War);
    EXPECT_EQ(region.Events[1].Faction, 4);

    region.RemoveEvent(Types::PlotWarning, 1);  // no such event left
    region.RemoveEvent(Types::War, 1);
    ASSERT_EQ(region.Events.size(), 1u);
    EXPECT_EQ(region.Events[0].Type, Types::PlotWarning);
}

TEST(RegionTest, EndingATroubleStartsTheSafePeriod) {
    FakeWorldSession session;
    session.Turn = 25;
    Region region(0);
    region.SetActiveTrouble(RegionTrouble(RegionTrouble::Types::Plague));
    // Starting a trouble leaves the safe period untouched. Clearing it sets the current turn plus
    // three: 25 + 3 = 28.
    EXPECT_EQ(region.SafeZoneUntil, 0);
    region.SetActiveTrouble(std::nullopt);
    EXPECT_FALSE(region.ActiveTrouble());
    EXPECT_EQ(region.SafeZoneUntil, 28);
}

TEST(RegionTest, BuildedListsTheBuiltOnesInBuildingOrder) {
    Region region(0);
    // The tower is built before the derrick, yet the result follows the fixed building order and
    // not the order of construction.
    region.AgitpropTower->SetLevel(1);
    region.OilDerrick->SetLevel(3);
    const auto built = region.Builded();
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0], region.OilDerrick);
    EXPECT_EQ(built[1], region.AgitpropTower);
}

TEST(RegionTest, HoldedTimeAdvancesWillpowerOnlyThroughTheSetter) {
    RecordingAchievements achievements;
    Region region(0);
    region.SetHoldedTime(3);
    region.SetHoldedTime(4);
    // Going from 4 to 9 by restoring adds nothing to the achievement; the total of 2 comes from
    // the two setter calls, one each.
    region.RestoreHoldedTime(9);
    EXPECT_EQ(region.HoldedTime(), 9);
    EXPECT_EQ(achievements.Total("Willpower"), 2);
}

TEST(RegionTest, ViewIdFindsTheRegionOfTheSameIdInTheSessionWorld) {
    World world(0);
    // Ids and positions differ in this world: 4 sits at index 0 and 9 at index 1, so ViewId has to
    // return an index.
    world.Regions.emplace_back(4);
    world.Regions.emplace_back(9);
    FakeWorldSession session(std::move(world));
    EXPECT_EQ(Region(9).ViewId(), 1);
    EXPECT_EQ(Region(4).ViewId(), 0);
    // An id the world lacks gives 0, which a caller cannot tell from a real match at the first
    // position.
    EXPECT_EQ(Region(12).ViewId(), 0);
}

// The session must be declared before the references, because members are built in order and At
// hands out references into its world. They stay valid only while Regions is not resized, so tests
// on this fixture must not add or remove regions.
class RegionWarTest : public testing::Test {
protected:
    RecordingAchievements achievements;
    FakeWorldSession session;
    Region& tyrania = session.At(Names::Tyrania);
    Region& tarzania = session.At(Names::Tarzania);
    Region& oceania = session.At(Names::Oceania);
    Region& saharia = session.At(Names::Saharia);
};

TEST_F(RegionWarTest, LostRegionStartsAfreshAndMissilesAtItAreDropped) {
    session.Turn = 30;
    // Owning Tarzania is what makes Saharia Available, the state that the loss has to undo later.
    tarzania.Invade();
    ASSERT_EQ(saharia.State, States::Available);
    tarzania.Jail->SetLevel(2);
    ASSERT_TRUE(tarzania.Jail->JailFaction(*tarzania.Factions[3]));
    tarzania.Factions[1]->SetReputation(15);
    tarzania.NextAudience(tarzania.Factions[1]);
    tarzania.AddEvent(Types::War, 1);
    tarzania.MayorLeft = 4;
    tarzania.LastIncome = 250'000;
    tarzania.SafeZoneUntil = 33;
    tarzania.SetActiveTrouble(RegionTrouble(RegionTrouble::Types::Cataclysm));
    // The arguments are origin, then target. This missile and two of the three queued ones aim at
    // region 1, Tarzania, so the loss must drop exactly those and keep the ones aimed at 0.
    saharia.Missile = Missile(2, 1);
    oceania.Missile = Missile(6, 0);
    session.Hits = {Missile(2, 1), Missile(6, 0), Missile(2, 1)};

    // A rule walking the region holds its faction and jail across the loss.
    const std::shared_ptr<Faction> walked = tarzania.Factions[1];
    const std::shared_ptr<Jail> oldJail = tarzania.Jail;
    tarzania.Lost();

    // Lost puts new faction and jail objects in place instead of resetting the old ones. Code
    // still holding the old pointers therefore sees unchanged values: reputation 15 and faction 3
    // in jail.
    EXPECT_EQ(walked->Reputation(), 15);
    EXPECT_EQ(oldJail->JailedFactions(), std::vector<int>{3});
    EXPECT_NE(tarzania.Factions[1], walked);
    for (const auto& faction : tarzania.Factions) {
        EXPECT_EQ(faction->Reputation(), 7);
        EXPECT_EQ(faction->Jailed, -1);
    }
    EXPECT_TRUE(tarzania.Builded().empty());
    EXPECT_EQ(tarzania.Jail->Level(), 0);
    EXPECT_TRUE(tarzania.Jail->JailedFactions().empty());
    EXPECT_TRUE(tarzania.Events.empty());
    EXPECT_TRUE(tarzania.LastAudienceFactions.empty());
    EXPECT_EQ(tarzania.MayorLeft, 0);
    // Not an absolute turn like SafeZoneUntil: at turn 30 it is 5, not 35.
    EXPECT_EQ(tarzania.WarSafeZone, 5);

    EXPECT_FALSE(saharia.Missile);
    ASSERT_TRUE(oceania.Missile);
    ASSERT_EQ(session.Hits.size(), 1u);
    EXPECT_EQ(session.Hits[0].Target, 0);

    // It borders the capital, so the recalculation makes it Available at once; Saharia no
    // longer borders an owned region.
    EXPECT_EQ(tarzania.State, States::Available);
    EXPECT_EQ(saharia.State, States::Unavailable);

    // Kept: the trouble, the safe period, the income and the battle parameters.
    EXPECT_TRUE(tarzania.ActiveTrouble());
    EXPECT_EQ(tarzania.SafeZoneUntil, 33);
    EXPECT_EQ(tarzania.LastIncome, 250'000);
    EXPECT_EQ(tarzania.TotalPower, 40);
}

TEST_F(RegionWarTest, LostKeepsTheRegionsOwnMissile) {
    session.Turn = 20;
    tarzania.Invade();
    saharia.Missile = Missile(2, 1);
    // Lost drops missiles by target, not by origin, so the one Saharia launched at Tarzania
    // survives. Saharia was merely Available before the call, and it still borders an owned region
    // afterwards.
    saharia.Lost();
    ASSERT_TRUE(saharia.Missile);
    EXPECT_EQ(saharia.State, States::Available);
}

TEST_F(RegionWarTest, InvadedRegionIsOwnedAndItsMissilesAreDropped) {
    session.Turn = 20;
    // The real player is shared between tests, so only the difference can be checked.
    const int invadedBefore = Player::RealPlayer().RegionsInvaded();
    tarzania.Missile = Missile(1, 0);
    // Invade goes by origin: the missile from region 1 leaves both the region and the queue, while
    // the one from 6 keeps flying although its target is the same.
    session.Hits = {Missile(1, 0), Missile(6, 0)};

    tarzania.Invade();

    EXPECT_EQ(tarzania.State, States::Owned);
    EXPECT_FALSE(tarzania.Missile);
    ASSERT_EQ(session.Hits.size(), 1u);
    EXPECT_EQ(session.Hits[0].Origin, 6);
    EXPECT_EQ(saharia.State, States::Available);
    EXPECT_EQ(session.At(Names::Amazonia).State, States::Available);
    EXPECT_EQ(Player::RealPlayer().RegionsInvaded(), invadedBefore + 1);
    // The capital and Tarzania make two owned regions, above the fake's initial best of 1.
    EXPECT_EQ(session.BestInvasion, 2);
    EXPECT_EQ(achievements.Total("Militaristic"), 1);
    EXPECT_EQ(achievements.Total("Commander"), 1);
}

TEST_F(RegionWarTest, BestInvasionOnlyGrows) {
    // Two owned regions do not beat a best of 6, so Invade must leave it alone.
    session.BestInvasion = 6;
    tarzania.Invade();
    EXPECT_EQ(session.BestInvasion, 6);
}

TEST(RegionTest, ResetReputationChangesClearsAllSix) {
    Region region(0);
    for (const auto& faction : region.Factions) {
        // Ids 0 to 5 all differ from the starting 7, so each faction has a change to clear, from
        // -7 up to -2.
        faction->SetReputation(faction->Id);
    }
    region.ResetReputationChanges();
    for (const auto& faction : region.Factions) {
        EXPECT_EQ(faction->ReputationChanges, 0);
    }
}

}  // namespace
}  // namespace Alpha
