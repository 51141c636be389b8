#pragma once

#include "core/DialogResult.hpp"

namespace Alpha {

class MapRegion;
class Region;
class World;
class WorldMap;

// A tap on one of the map's regions or pins and what it hands over to: an owned region's
// event questions or, zoomed into, its audience; the invade confirmation for any other;
// the region information dialog from a pin, which may select the region in turn.
class RegionHandOver {
public:
    explicit RegionHandOver(WorldMap& map) : _map(map) {}

    // Every region the map pairs with the world gets its tap and its pin's.
    void BindRegions(World& world);
    void OnRegionSelected(MapRegion& mapRegion, Region& dataRegion);

private:
    void BindRegion(int index, MapRegion& mapRegion, Region& dataRegion);
    void OpenRegionInfo(Region& region);
    void OnWarAnswered(Region& region, int faction, DialogResult result);
    void OnPassionAnswered(Region& region, int faction, DialogResult result);
    void EnterRegion(MapRegion& mapRegion);
    void HandOverToAudience();

    WorldMap& _map;
};

}  // namespace Alpha
