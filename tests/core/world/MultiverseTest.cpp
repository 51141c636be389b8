/*
 * Checks the worlds that Multiverse builds in two layers: structural rules run against each listed
 * world, then the starting values of the campaign, the Calvara scenario and the Syberia domination
 * world. Expected region states are compared after a recalculation on a separately built world, so
 * the remaining checks see a world just as it was created. CreateDefaultWorld has its own test
 * because its result carries no taunts, unlike the campaign world from CreateWorld.
 */
#include "core/world/Multiverse.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Alpha {
namespace {

using Names = Region::Names;
using States = Region::States;
using Worlds = Multiverse::Worlds;

// Uses the enum value as an index, which works only because each region sits at the position of
// its Id. There is no bounds check, so the world must hold all its regions.
const Region& At(const World& world, Names name) {
    return world.Regions[static_cast<std::size_t>(name)];
}

// Takes the world by value, so the recalculation never reaches the caller's copy. The states come
// back in region order, which lets a test compare a whole world with one vector.
std::vector<States> StatesAfterRecalculation(World world) {
    world.RecalculateRegionsStates();
    std::vector<States> states;
    for (const Region& region : world.Regions) {
        states.push_back(region.State);
    }
    return states;
}

class EveryWorldTest : public testing::TestWithParam<Worlds> {};

TEST_P(EveryWorldTest, ThirteenRegionsInIdOrderOnASymmetricConnectedGraph) {
    const World world = Multiverse::CreateWorld(GetParam());
    ASSERT_EQ(world.Regions.size(), 13u);
    EXPECT_EQ(world.Map, "Prefabs/Maps/Default");
    for (std::size_t i = 0; i < world.Regions.size(); ++i) {
        const Region& region = world.Regions[i];
        EXPECT_EQ(region.Id, static_cast<int>(i));
        for (const int neighbour : region.Neighbours) {
            // These bounds are ASSERTs because the neighbour is used as an index right after them.
            ASSERT_GE(neighbour, 0);
            ASSERT_LT(neighbour, 13);
            const auto& back = world.Regions[static_cast<std::size_t>(neighbour)].Neighbours;
            // A link listed on one side only would make distance and reachability depend on the
            // direction of travel.
            EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int>(i)), back.end())
                << neighbour << " does not link back to " << i;
        }
        // A shortest path visits no region twice, so with 13 regions it has at most 12 hops and
        // each reachable region passes.
        EXPECT_LT(world.GetDistanceBetween(0, static_cast<int>(i)), 13) << "region " << i << " is cut off";
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, EveryWorldTest,
                         testing::Values(Worlds::Default, Worlds::CalvaraScenario,
                                         Worlds::SyberiaDomination));

TEST(MultiverseTest, TheCampaignWorldOwnsTyraniaAndHasTaunts) {
    const World world = Multiverse::CreateWorld(Worlds::Default);
    EXPECT_EQ(world.HomeIndex(), 0);
    // Everything starts out of reach; then the home region 0 is owned and regions 1 and 6 next to
    // it open up.
    std::vector<States> expected(13, States::Unavailable);
    expected[0] = States::Owned;
    expected[1] = expected[6] = States::Available;
    EXPECT_EQ(StatesAfterRecalculation(Multiverse::CreateWorld(Worlds::Default)), expected);

    EXPECT_EQ(At(world, Names::Siberia).NeutralMessagesCount, 13);
    EXPECT_EQ(At(world, Names::Tyrania).NeutralMessagesCount, 0);
    EXPECT_EQ(At(world, Names::Greendom).ThreatMessagesCount, 14);
    for (const Region& region : world.Regions) {
        for (const auto& faction : region.Factions) {
            EXPECT_EQ(faction->Reputation(), 7);
        }
        EXPECT_TRUE(region.Builded().empty());
    }
}

TEST(MultiverseTest, TheDefaultTableRows) {
    // The argument sets the home index and nothing else seen here: with home at 3, Tyrania is
    // still the region marked Owned.
    const World world = Multiverse::CreateDefaultWorld(3);
    EXPECT_EQ(world.HomeIndex(), 3);
    EXPECT_EQ(At(world, Names::Tyrania).State, States::Owned);
    const Region& argrntia = At(world, Names::Argrntia);
    EXPECT_EQ(argrntia.Neighbours, std::vector<int>{8});
    EXPECT_EQ(argrntia.RulerAvatar, (std::array<int, 4>{3, 33, 7, 6}));
    EXPECT_EQ(argrntia.TotalPower, 55);
    EXPECT_EQ(argrntia.MinLevel, 2);
    EXPECT_EQ(argrntia.MaxLevel, 3);
    const Region& saharia = At(world, Names::Saharia);
    EXPECT_EQ(saharia.Neighbours, (std::vector<int>{1, 3, 5, 8, 10}));
    EXPECT_EQ(saharia.TotalPower, 50);
    EXPECT_EQ(At(world, Names::Siberia).MaxLevel, 5);
    // Taunts come only with CreateWorld.
    EXPECT_EQ(At(world, Names::Siberia).NeutralMessagesCount, 0);
}

TEST(MultiverseTest, TheCalvaraScenarioWorld) {
    const World world = Multiverse::CreateWorld(Worlds::CalvaraScenario);
    EXPECT_EQ(world.HomeIndex(), 10);
    // Same pattern as in the campaign, moved to home region 10, whose two neighbours 8 and 12
    // become Available.
    std::vector<States> expected(13, States::Unavailable);
    expected[10] = States::Owned;
    expected[8] = expected[12] = States::Available;
    EXPECT_EQ(StatesAfterRecalculation(Multiverse::CreateWorld(Worlds::CalvaraScenario)), expected);

    const Region& calvara = At(world, Names::Calvara);
    EXPECT_EQ(calvara.Neighbours, (std::vector<int>{8, 12}));
    EXPECT_EQ(At(world, Names::Amazonia).Neighbours, (std::vector<int>{1, 9, 10}));
    // The default table also links Saharia to 8 and 10. Without those links Calvara can be entered
    // only through 8 and 12.
    EXPECT_EQ(At(world, Names::Saharia).Neighbours, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(calvara.OilDerrick->Level(), 2);
    EXPECT_EQ(calvara.AgitpropTower->Level(), 1);
    EXPECT_EQ(calvara.Bank->Level(), 2);
    EXPECT_EQ(calvara.Jail->Level(), 1);
    for (const auto& faction : calvara.Factions) {
        EXPECT_EQ(faction->Reputation(), 15);
        // The raised start of 15 must not show up as a recorded change of 8.
        EXPECT_EQ(faction->ReputationChanges, 0);
    }

    struct Battle {
        Names region;
        int power, min, max;
    };
    // All thirteen regions are listed. The last seven share power 50 and levels 1 to 3, so a
    // region that wrongly kept its campaign values would show up.
    for (const Battle& b : {Battle{Names::Tarzania, 75, 1, 3}, Battle{Names::Saharia, 85, 3, 3},
                            Battle{Names::OldUnion, 75, 2, 4}, Battle{Names::GreatAsia, 90, 3, 5},
                            Battle{Names::Greendom, 60, 1, 4}, Battle{Names::Amazonia, 65, 1, 2},
                            Battle{Names::Tyrania, 50, 1, 3}, Battle{Names::Siberia, 50, 1, 3},
                            Battle{Names::Oceania, 50, 1, 3}, Battle{Names::Argrntia, 50, 1, 3},
                            Battle{Names::Calvara, 50, 1, 3}, Battle{Names::Whaleland, 50, 1, 3},
                            Battle{Names::Mapleland, 50, 1, 3}}) {
        const Region& region = At(world, b.region);
        EXPECT_EQ(region.TotalPower, b.power) << region.Id;
        EXPECT_EQ(region.MinLevel, b.min) << region.Id;
        EXPECT_EQ(region.MaxLevel, b.max) << region.Id;
    }
    EXPECT_EQ(At(world, Names::Siberia).NeutralMessagesCount, 0);
}

TEST(MultiverseTest, TheSyberiaDominationWorldIsInvadedFromTheStart) {
    World world = Multiverse::CreateWorld(Worlds::SyberiaDomination);
    EXPECT_EQ(world.HomeIndex(), 4);
    EXPECT_TRUE(world.CheckWorldInvaded());
    for (const Region& region : world.Regions) {
        EXPECT_EQ(region.OilDerrick->Level(), 2);
        EXPECT_EQ(region.NeutralMessagesCount, 0);
        // Only the home region, 4, starts at 15. The others keep 7, and neither value counts as a
        // change.
        const int reputation = region.Id == 4 ? 15 : 7;
        for (const auto& faction : region.Factions) {
            EXPECT_EQ(faction->Reputation(), reputation);
            EXPECT_EQ(faction->ReputationChanges, 0);
        }
    }
}

}  // namespace
}  // namespace Alpha
