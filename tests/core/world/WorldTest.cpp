/*
 * Checks the region graph of a world: hop distances, the states derived from ownership, the count
 * of owned regions, taunt counts, the capital and the map lookup. The tests start from
 * Multiverse::CreateDefaultWorld, except the one that needs an unreachable region and links three
 * bare regions by hand. States are set directly on Regions, and derived ones change only once
 * RecalculateRegionsStates runs. The map loader is installed statically on World, so the test that
 * sets it also takes it away again.
 */
#include "core/world/World.hpp"

#include "core/world/IWorldMapLoader.hpp"
#include "core/world/Multiverse.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Alpha {
namespace {

using Names = Region::Names;
using States = Region::States;

// A region's enum value serves both as its id and as its position in World::Regions, so reordering
// the names would move what these tests look up.
int Index(Names name) {
    return static_cast<int>(name);
}

struct DistanceCase {
    Names from;
    Names to;
    int hops;
};

TEST(WorldTest, HopDistancesOfTheDefaultWorld) {
    const World world = Multiverse::CreateDefaultWorld(0);
    for (const DistanceCase& c :
         {DistanceCase{Names::Argrntia, Names::Tyrania, 3}, DistanceCase{Names::Tyrania, Names::Argrntia, 3},
          DistanceCase{Names::Whaleland, Names::Siberia, 4}, DistanceCase{Names::Tyrania, Names::Tyrania, 0},
          DistanceCase{Names::Tyrania, Names::Tarzania, 1}, DistanceCase{Names::Tyrania, Names::Whaleland, 5},
          DistanceCase{Names::Oceania, Names::Calvara, 3}}) {
        EXPECT_EQ(world.GetDistanceBetween(Index(c.from), Index(c.to)), c.hops)
            << Index(c.from) << " to " << Index(c.to);
    }
}

// Regions 0 and 1 border each other and 2 has no neighbours. The result for 2 compares as farther
// than any real distance, but adding even one hop to it would overflow an int.
TEST(WorldTest, AnUnreachableRegionIsAtTheLargestInt) {
    World world(0);
    for (int id = 0; id < 3; ++id) {
        world.Regions.emplace_back(id);
    }
    world.Regions[0].Neighbours = {1};
    world.Regions[1].Neighbours = {0};
    EXPECT_EQ(world.GetDistanceBetween(0, 2), std::numeric_limits<int>::max());
    EXPECT_EQ(world.GetDistanceBetween(1, 0), 1);
}

TEST(WorldTest, StatesFollowTheOwnedRegionsNeighbours) {
    World world = Multiverse::CreateDefaultWorld(0);
    world.Regions[Index(Names::Siberia)].State = States::Available;  // borders nothing owned
    world.Regions[Index(Names::Calvara)].State = States::Owned;
    world.RecalculateRegionsStates();

    // Regions 0 and 10 are owned, and their neighbours together are 1, 2, 6, 8 and 12. The
    // remaining regions must be Unavailable, including Siberia, whose stale Available state has to
    // be withdrawn.
    std::vector<States> expected(13, States::Unavailable);
    expected[0] = expected[10] = States::Owned;
    for (const int neighbour : {1, 6, 2, 8, 12}) {
        expected[static_cast<std::size_t>(neighbour)] = States::Available;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(world.Regions[i].State, expected[i]) << "region " << i;
    }
    EXPECT_EQ(world.GetOwnedRegionsCount(), 2);
}

TEST(WorldTest, TheWorldIsInvadedOnlyWhenEveryRegionIsOwned) {
    World world = Multiverse::CreateDefaultWorld(0);
    for (Region& region : world.Regions) {
        region.State = States::Owned;
    }
    EXPECT_TRUE(world.CheckWorldInvaded());
    // One region short of the full 13 is enough to deny the invasion, which leaves the count at
    // 12.
    world.Regions[5].State = States::Available;
    EXPECT_FALSE(world.CheckWorldInvaded());
    EXPECT_EQ(world.GetOwnedRegionsCount(), 12);
}

TEST(WorldTest, TauntsForEveryRegionButTheFirst) {
    World world = Multiverse::CreateDefaultWorld(0);
    world.EnableTaunts();
    EXPECT_EQ(world.Regions[0].ThreatMessagesCount, 0);
    EXPECT_EQ(world.Regions[0].NeutralMessagesCount, 0);
    for (const Region& region : world.Regions) {
        if (region.Id == 0) {
            continue;
        }
        EXPECT_EQ(region.ThreatMessagesCount, 14);
        EXPECT_EQ(region.NeutralMessagesCount, region.Id == Index(Names::Siberia) ? 13 : 12);
    }
}

TEST(WorldTest, HomeIsTheRegionAtTheCapitalIndex) {
    World world = Multiverse::CreateDefaultWorld(4);
    EXPECT_EQ(world.Home().Id, 4);
    // The default world has 13 regions, so 12 is the last valid index. SetHomeIndex accepts 13
    // without complaint; the error appears only when Home looks the region up.
    world.SetHomeIndex(13);
    EXPECT_THROW(world.Home(), std::out_of_range);
}

class RecordingMapLoader : public IWorldMapLoader {
public:
    MapController* InstantiateMap(const std::string& mapPath) override {
        Paths.push_back(mapPath);
        // The loader's own address stands in for a controller. It may only be compared, never
        // dereferenced, since no MapController lives there.
        return reinterpret_cast<MapController*>(this);
    }
    std::vector<std::string> Paths;
};

TEST(WorldTest, ControllerAsksTheInstalledMapLoaderForTheWorldsMap) {
    const World world = Multiverse::CreateDefaultWorld(0);
    EXPECT_THROW(world.Controller(), platform::InvalidOperationError);
    RecordingMapLoader loader;
    World::SetMapLoader(&loader);
    EXPECT_EQ(world.Controller(), reinterpret_cast<MapController*>(&loader));
    // The loader is a local object, so the static pointer to it must be cleared before the test
    // returns.
    World::SetMapLoader(nullptr);
    // A single entry shows that the call made before the loader was installed asked for nothing,
    // and the later one asked once.
    EXPECT_EQ(loader.Paths, std::vector<std::string>{"Prefabs/Maps/Default"});
}

}  // namespace
}  // namespace Alpha
