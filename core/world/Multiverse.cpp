/*
 * Builds each playable world from constant tables. CreateWorld picks a builder; both scenario
 * builders start from CreateDefaultWorld and then overwrite states, battle values, buildings or
 * links, so a change to the default table also reaches the scenarios wherever they do not replace
 * it. Taunts are switched on only on the campaign path.
 */
#include "core/world/Multiverse.hpp"

#include <array>
#include <initializer_list>

namespace Alpha {

namespace {

using Names = Region::Names;

struct BattleParameters {
    int TotalPower;
    int MinLevel;
    int MaxLevel;
};

struct RegionRow {
    Names Id;
    std::initializer_list<int> Neighbours;
    std::array<int, 4> RulerAvatar;
    BattleParameters Battle;
};

// With fewer rows than this, the rest of the array would be zero-filled, so with 12 rows the last
// entry would have Id 0 at index 12 and the assertion below would fail. Extra rows do not compile.
constexpr std::size_t kRegionCount = 13;

// A link must be entered in both rows, and nothing checks this at compile time: Tyrania lists 1
// and 6, and the rows of Tarzania (1) and Oceania (6) both list 0.
constexpr std::array<RegionRow, kRegionCount> DefaultRows{{
    {Names::Tyrania, {1, 6}, {0, 19, 1, 17}, {35, 1, 1}},
    {Names::Tarzania, {0, 2, 8}, {3, 18, 15, 16}, {40, 1, 1}},
    {Names::Saharia, {1, 3, 5, 8, 10}, {0, 0, 0, 0}, {50, 1, 2}},
    {Names::OldUnion, {2, 4, 5, 7}, {0, 17, 14, 15}, {80, 2, 4}},
    {Names::Siberia, {3, 5}, {0, 9, 22, 10}, {100, 2, 5}},
    {Names::GreatAsia, {2, 3, 4, 6}, {1, 5, 23, 8}, {65, 2, 3}},
    {Names::Oceania, {0, 5}, {0, 15, 12, 14}, {50, 1, 3}},
    {Names::Greendom, {3, 12}, {0, 16, 13, 5}, {70, 2, 4}},
    {Names::Amazonia, {1, 2, 9, 10}, {0, 1, 1, 1}, {45, 1, 3}},
    {Names::Argrntia, {8}, {3, 33, 7, 6}, {55, 2, 3}},
    {Names::Calvara, {2, 8, 12}, {0, 10, 9, 12}, {100, 2, 5}},
    {Names::Whaleland, {12}, {0, 3, 3, 5}, {80, 1, 4}},
    {Names::Mapleland, {7, 10, 11}, {0, 14, 25, 24}, {90, 2, 4}},
}};

// Other rules use a region's index and its Id for one another.
constexpr bool RowsInIdOrder() {
    for (std::size_t i = 0; i < DefaultRows.size(); ++i) {
        if (static_cast<std::size_t>(DefaultRows[i].Id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInIdOrder(), "every region's index must equal its Id");

// The Calvara scenario's armies; the regions not listed get kCalvaraOtherBattle.
struct BattleRow {
    Names Id;
    BattleParameters Battle;
};
constexpr std::array<BattleRow, 6> CalvaraBattleRows{{
    {Names::Tarzania, {75, 1, 3}},
    {Names::Saharia, {85, 3, 3}},
    {Names::OldUnion, {75, 2, 4}},
    {Names::GreatAsia, {90, 3, 5}},
    {Names::Greendom, {60, 1, 4}},
    {Names::Amazonia, {65, 1, 2}},
}};
constexpr BattleParameters kCalvaraOtherBattle{50, 1, 3};

constexpr int kScenarioCapitalReputation = 15;

// Uses the Id as an unchecked index, so the world must already hold all its regions in Id order,
// as it does once CreateDefaultWorld returns.
Region& At(World& world, Names id) {
    return world.Regions[static_cast<std::size_t>(id)];
}

void SetBattle(Region& region, const BattleParameters& battle) {
    region.TotalPower = battle.TotalPower;
    region.MinLevel = battle.MinLevel;
    region.MaxLevel = battle.MaxLevel;
}

// A scenario capital starts with every faction loyal, and nothing to report.
void MakeLoyal(Region& region) {
    for (const std::shared_ptr<Faction>& faction : region.Factions) {
        faction->SetReputation(kScenarioCapitalReputation);
        // Must follow SetReputation, which records the change it makes; in the other order the
        // starting bonus would show up as a change of the first turn.
        faction->ReputationChanges = 0;
    }
}

}  // namespace

World Multiverse::CreateWorld(Worlds world) {
    switch (world) {
        case Worlds::CalvaraScenario:
            return CreateForCalvaraScenario();
        case Worlds::SyberiaDomination:
            return CreateForSyberiaDomination();
        default: {
            // Capital 0 is Tyrania, the same region that CreateDefaultWorld marks as Owned.
            World campaign = CreateDefaultWorld(0);
            campaign.EnableTaunts();
            return campaign;
        }
    }
}

World Multiverse::CreateDefaultWorld(int home) {
    World world(home);
    world.Regions.reserve(DefaultRows.size());
    for (const RegionRow& row : DefaultRows) {
        Region& region = world.Regions.emplace_back(static_cast<int>(row.Id));
        region.Neighbours.assign(row.Neighbours.begin(), row.Neighbours.end());
        region.RulerAvatar = row.RulerAvatar;
        SetBattle(region, row.Battle);
    }
    // Happens whatever `home` is, so a builder with another capital has to set the ownership it
    // wants afterwards.
    At(world, Names::Tyrania).State = Region::States::Owned;
    return world;
}

World Multiverse::CreateForCalvaraScenario() {
    World world = CreateDefaultWorld(static_cast<int>(Names::Calvara));
    // Every region first gets 50, 1, 3, then the listed six are overwritten: Siberia drops from
    // 100, 2, 5 to 50, 1, 3, while Saharia ends at 85, 3, 3.
    for (Region& region : world.Regions) {
        SetBattle(region, kCalvaraOtherBattle);
    }
    for (const BattleRow& row : CalvaraBattleRows) {
        SetBattle(At(world, row.Id), row.Battle);
    }

    // Undoes the ownership set by the default builder. States are not recalculated here, so
    // Calvara's neighbours are still Unavailable in the returned world.
    At(world, Names::Tyrania).State = Region::States::Unavailable;
    Region& calvara = At(world, Names::Calvara);
    calvara.State = Region::States::Owned;
    calvara.OilDerrick->SetLevel(2);
    calvara.AgitpropTower->SetLevel(1);
    calvara.Bank->SetLevel(2);
    calvara.Jail->SetLevel(1);
    MakeLoyal(calvara);

    // Cuts the links Saharia-Amazonia and Saharia-Calvara on both sides.
    calvara.Neighbours = {8, 12};
    // Amazonia loses 2, Saharia loses 8 and 10, and Calvara lost 2 above. The graph stays
    // connected: Saharia now reaches Calvara in three hops, through 1 and 8, instead of one.
    At(world, Names::Amazonia).Neighbours = {1, 9, 10};
    At(world, Names::Saharia).Neighbours = {1, 3, 5};
    return world;
}

World Multiverse::CreateForSyberiaDomination() {
    World world = CreateDefaultWorld(static_cast<int>(Names::Siberia));
    // Includes the capital, so CheckWorldInvaded is already true when this world is returned.
    // Battle parameters and links stay those of the default table.
    for (Region& region : world.Regions) {
        region.State = Region::States::Owned;
        region.OilDerrick->SetLevel(2);
    }
    MakeLoyal(At(world, Names::Siberia));
    return world;
}

}  // namespace Alpha
