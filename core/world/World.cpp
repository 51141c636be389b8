/*
 * Answers questions about the region graph and keeps region states in line with ownership.
 * Neighbours are indexes into Regions, so both the distance search and the state recalculation
 * depend on the order of that vector. The map scene comes from a loader shared by all worlds.
 */
#include "core/world/World.hpp"

#include "core/world/IWorldMapLoader.hpp"
#include "platform/io/errors.hpp"

#include <algorithm>
#include <limits>

namespace Alpha {

namespace {

// Not owned: nothing here deletes it, so whoever installs a loader must remove it before
// destroying it.
IWorldMapLoader* mapLoader = nullptr;

constexpr int kThreatTaunts = 14;
constexpr int kNeutralTaunts = 12;
constexpr int kSiberiaNeutralTaunts = 13;

}  // namespace

World::World(int home) : _home(home) {}

Region& World::Home() {
    // The checked access throws std::out_of_range while Regions is still empty or the capital
    // index is outside it.
    return Regions.at(static_cast<std::size_t>(_home));
}

const Region& World::Home() const {
    return Regions.at(static_cast<std::size_t>(_home));
}

MapController* World::Controller() const {
    if (mapLoader == nullptr) {
        throw platform::InvalidOperationError("No world map loader is installed.");
    }
    return mapLoader->InstantiateMap(Map);
}

void World::SetMapLoader(IWorldMapLoader* loader) {
    mapLoader = loader;
}

void World::UpdateFactionNames() {
    for (Region& region : Regions) {
        for (const std::shared_ptr<Faction>& faction : region.Factions) {
            faction->UpdateName();
        }
    }
}

int World::GetDistanceBetween(int from, int to) const {
    // The largest int marks a region not reached yet. Adding 1 cannot overflow, because the walk
    // only continues from regions that already have a real distance.
    std::vector<int> distances(Regions.size(), std::numeric_limits<int>::max());
    std::vector<bool> onPath(Regions.size(), false);
    distances.at(static_cast<std::size_t>(from)) = 0;
    SetDistancesFrom(from, distances, onPath);
    return distances.at(static_cast<std::size_t>(to));
}

// A depth-first walk that re-enters a region whenever it finds a shorter way to it; the
// thirteen-region graphs are small enough for that.
void World::SetDistancesFrom(int region, std::vector<int>& distances, std::vector<bool>& onPath) const {
    const auto index = static_cast<std::size_t>(region);
    onPath[index] = true;
    for (const int neighbour : Regions[index].Neighbours) {
        const auto next = static_cast<std::size_t>(neighbour);
        // From Tyrania in the default graph, Oceania is first reached the long way with 6 hops,
        // then improved to 5 and 4, and finally to 1 when Tyrania's own link to it is tried.
        if (!onPath.at(next) && distances[index] + 1 < distances[next]) {
            distances[next] = distances[index] + 1;
            SetDistancesFrom(neighbour, distances, onPath);
        }
    }
    // Releases the region so that a shorter route found later may enter it again.
    onPath[index] = false;
}

void World::RecalculateRegionsStates() {
    // Withdrawing comes first; without it, a region whose last owned neighbour was lost would stay
    // Available.
    for (Region& region : Regions) {
        if (region.State == Region::States::Available) {
            region.State = Region::States::Unavailable;
        }
    }
    // The order of regions does not matter in this pass, since it reads Owned and only ever writes
    // Available.
    for (const Region& region : Regions) {
        if (region.State != Region::States::Owned) {
            continue;
        }
        for (const int neighbour : region.Neighbours) {
            Region& next = Regions.at(static_cast<std::size_t>(neighbour));
            if (next.State == Region::States::Unavailable) {
                next.State = Region::States::Available;
            }
        }
    }
}

int World::GetOwnedRegionsCount() const {
    return static_cast<int>(std::count_if(Regions.begin(), Regions.end(), [](const Region& region) {
        return region.State == Region::States::Owned;
    }));
}

bool World::CheckWorldInvaded() const {
    // An empty world also counts as invaded, because all_of is true for an empty range.
    return std::all_of(Regions.begin(), Regions.end(),
                       [](const Region& region) { return region.State == Region::States::Owned; });
}

void World::EnableTaunts() {
    for (Region& region : Regions) {
        // Region 0 is left out and keeps the count of 0 it was built with.
        if (region.Id == 0) {
            continue;
        }
        region.ThreatMessagesCount = kThreatTaunts;
        region.NeutralMessagesCount =
            region.Id == static_cast<int>(Region::Names::Siberia) ? kSiberiaNeutralTaunts : kNeutralTaunts;
    }
}

}  // namespace Alpha
