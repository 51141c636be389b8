/*
 * Passes the save on to the active WorldMap, if there is one.
 */
#include "map/screen/ActiveMapPosition.hpp"

#include "map/screen/WorldMap.hpp"

namespace Alpha {

void ActiveMapPosition::SaveMapPosition() {
    if (WorldMap* map = WorldMap::Active()) {
        map->SaveMapPosition();
    }
}

}  // namespace Alpha
