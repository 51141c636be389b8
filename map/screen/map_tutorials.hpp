#pragma once

#include <optional>
#include <vector>

namespace Alpha {

class MapController;
class Player;
class WorldMap;

// The regions the event tutorials point at: the first, in map order, with a warning pin,
// and the first with each of the three event icons.
struct MapTutorialRegions {
    std::optional<int> Warning;
    std::optional<int> Cataclysm;
    std::optional<int> Plague;
    std::optional<int> War;
};

MapTutorialRegions FindTutorialRegions(const MapController& map);

// The lessons the map queues after its fade-in, in the order they are queued.
enum class MapTutorial {
    RegionWarning,
    Cataclysm,
    Epidemic,
    Rebellion,
    Map,
    AudienceHand,
    War,
};

// Which lessons are due for this profile, this game's money and turn and these regions. The
// caller switches off the event lessons' flags as it queues them.
std::vector<MapTutorial> DueMapTutorials(const Player& player, int money, int turns,
                                         const MapTutorialRegions& regions);

// Queues the due lessons after the map's fade-in: each event lesson snaps to its region and
// switches its flag off, the map's lessons end on the hand over the home pin, the war lesson
// locks the map but for the second region.
void QueueMapTutorials(WorldMap& map);

}  // namespace Alpha
