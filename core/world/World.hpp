#pragma once

#include "core/world/Region.hpp"

#include <string>
#include <vector>

namespace Alpha {

class IWorldMapLoader;
class MapController;

// The map of regions every political rule works on: the regions on their graph of
// neighbours, and which of them is the player's capital. Built by the world tables
// (Multiverse), where a region's index in Regions always equals its Id.
class World {
public:
    static constexpr const char* DEFAULT_MAP = "Prefabs/Maps/Default";

    // Regions are filled in by the world tables.
    explicit World(int home);

    std::vector<Region> Regions;
    // Resource path of the map scene asset.
    std::string Map = DEFAULT_MAP;

    // The capital, Regions[HomeIndex()].
    Region& Home();
    const Region& Home() const;
    int HomeIndex() const { return _home; }
    // For the session reader.
    void SetHomeIndex(int home) { _home = home; }

    // A new instance of the map scene asset placed in the scene; the caller owns its
    // controller. Raises the invalid-operation error while no map loader is installed.
    MapController* Controller() const;
    // Installed by the world map; null removes it.
    static void SetMapLoader(IWorldMapLoader* loader);

    // Localises every faction's name again (after a language change).
    void UpdateFactionNames();
    // Fewest hops between two region indexes; the largest int when `to` cannot be reached.
    int GetDistanceBetween(int from, int to) const;
    // Available regions fall back to Unavailable, then every Unavailable neighbour of an
    // Owned region becomes Available; Owned regions stay as they are.
    void RecalculateRegionsStates();
    int GetOwnedRegionsCount() const;
    // Every region Owned.
    bool CheckWorldInvaded() const;
    // Taunt texts for the map popups: 14 threat and 12 neutral texts per region (13 neutral
    // for Siberia); region 0 has none.
    void EnableTaunts();

private:
    void SetDistancesFrom(int region, std::vector<int>& distances, std::vector<bool>& onPath) const;

    int _home;
};

}  // namespace Alpha
