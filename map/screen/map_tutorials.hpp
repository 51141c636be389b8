#pragma once

#include <optional>
#include <vector>

namespace Alpha {

class MapController;
class Player;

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

}  // namespace Alpha
