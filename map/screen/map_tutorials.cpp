#include "map/screen/map_tutorials.hpp"

#include "core/profile/Player.hpp"
#include "map/MapController.hpp"
#include "map/MapIcons.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"

namespace Alpha {
namespace {

constexpr int WarTutorialMoney = 100000;
constexpr int WarTutorialTurn = 4;

void FirstWith(std::optional<int>& found, int index, bool has) {
    if (!found && has) {
        found = index;
    }
}

}  // namespace

MapTutorialRegions FindTutorialRegions(const MapController& map) {
    MapTutorialRegions found;
    for (int i = 0; i < static_cast<int>(map.Regions.size()); ++i) {
        const MapRegion* region = map.RegionAt(i);
        if (region == nullptr) {
            continue;
        }
        if (const MapPin* pin = region->PinObject.Get()) {
            FirstWith(found.Warning, i,
                      pin->Pin() == MapRegionPins::Notification || pin->Pin() == MapRegionPins::Danger);
        }
        if (const MapIcons* icons = region->IconsObject.Get()) {
            FirstWith(found.Cataclysm, i, HasIcon(icons->Icons(), MapRegionIcons::Cataclysm));
            FirstWith(found.Plague, i, HasIcon(icons->Icons(), MapRegionIcons::Plague));
            FirstWith(found.War, i, HasIcon(icons->Icons(), MapRegionIcons::War));
        }
    }
    return found;
}

std::vector<MapTutorial> DueMapTutorials(const Player& player, int money, int turns,
                                         const MapTutorialRegions& regions) {
    std::vector<MapTutorial> due;
    if (regions.Warning && player.RegionWarningTutorialEnabled()) {
        due.push_back(MapTutorial::RegionWarning);
    }
    if (regions.Cataclysm && player.CataclysmTutorialEnabled()) {
        due.push_back(MapTutorial::Cataclysm);
    }
    if (regions.Plague && player.EpidemicTutorialEnabled()) {
        due.push_back(MapTutorial::Epidemic);
    }
    if (regions.War && player.RebellionTutorialEnabled()) {
        due.push_back(MapTutorial::Rebellion);
    }
    if (player.MapTutorialEnabled()) {
        due.push_back(MapTutorial::Map);
    }
    if (player.AudienceTutorialStep() == 1) {
        due.push_back(MapTutorial::AudienceHand);
    }
    if (money > WarTutorialMoney && player.WarTutorialStep() == 0 && turns == WarTutorialTurn) {
        due.push_back(MapTutorial::War);
    }
    return due;
}

}  // namespace Alpha
