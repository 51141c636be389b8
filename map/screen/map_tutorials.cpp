/*
 * Works out which tutorials the world map should give now and hands their steps to
 * TutorialControl. One pass over the regions records the index of the first region for each kind
 * of event, DueMapTutorials weighs those finds against the profile, the money and the turn, and
 * QueueMapTutorials acts on the resulting list in order. Regions travel between these stages as
 * indices and are looked up again when a step runs. Some lessons only add steps, while others move
 * the map or show the hand at once.
 */
#include "map/screen/map_tutorials.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapController.hpp"
#include "map/MapIcons.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/screen/WorldMap.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/shell/TutorialControl.hpp"

#include <iterator>
#include <string>

namespace Alpha {
namespace {

constexpr int RegionWarningStep = 6;
constexpr int CataclysmStep = 48;
constexpr int EpidemicStep = 49;
constexpr int RebellionSteps[] = {53, 54};
// Queued in this order; the last entry is the one whose dismissal brings up the hand, so a step
// added at the end takes over that role.
constexpr int MapSteps[] = {1, 2, 3, 4, 5};
constexpr int WarStep = 21;
constexpr platform::Vector3 AudienceHandShift{-10, -50, 0};
constexpr platform::Vector3 WarHandShift{30, -70, 0};

// A step of the presenter that needs neither a preparation nor a dismissal.
const TutorialControl::Callback Nothing;

constexpr int WarTutorialMoney = 100000;
constexpr int WarTutorialTurn = 4;

// Keeps the earliest match only: with `has` true at indices 2 and 5, `found` becomes 2 and the
// later call changes nothing.
void FirstWith(std::optional<int>& found, int index, bool has) {
    if (!found && has) {
        found = index;
    }
}

// The screen position of the region's pin, or the screen centre (logged) when it has none.
platform::Vector3 PinPosition(const WorldMap& worldMap, int regionIndex) {
    const MapController* map = worldMap.Controller();
    const MapRegion* region = map != nullptr ? map->RegionAt(regionIndex) : nullptr;
    const MapPin* pin = region != nullptr ? region->PinObject.Get() : nullptr;
    // Any missing link ends here: no controller, no such region or no pin. The caller still gets a
    // usable point, so the hand appears in the centre instead of the lesson stopping.
    if (pin == nullptr) {
        platform::Log::Error("The world map's tutorial points at region " + std::to_string(regionIndex) +
                             ", which has no pin");
        return Help::ScreenCenter();
    }
    return pin->Object().transform().Position();
}

}  // namespace

MapTutorialRegions FindTutorialRegions(const MapController& map) {
    MapTutorialRegions found;
    for (int i = 0; i < static_cast<int>(map.Regions.size()); ++i) {
        const MapRegion* region = map.RegionAt(i);
        // An empty slot is skipped but still counted, so the stored indices stay valid for
        // RegionAt.
        if (region == nullptr) {
            continue;
        }
        if (const MapPin* pin = region->PinObject.Get()) {
            // Both pin kinds compete for the one Warning field, and whichever stands earlier in
            // map order takes it.
            FirstWith(found.Warning, i,
                      pin->Pin() == MapRegionPins::Notification || pin->Pin() == MapRegionPins::Danger);
        }
        if (const MapIcons* icons = region->IconsObject.Get()) {
            // The three icon tests are independent, so one region can fill several fields.
            FirstWith(found.Cataclysm, i, HasIcon(icons->Icons(), MapRegionIcons::Cataclysm));
            FirstWith(found.Plague, i, HasIcon(icons->Icons(), MapRegionIcons::Plague));
            FirstWith(found.War, i, HasIcon(icons->Icons(), MapRegionIcons::War));
        }
    }
    return found;
}

std::vector<MapTutorial> DueMapTutorials(const Player& player, int money, int turns,
                                         const MapTutorialRegions& regions) {
    // Each check below stands alone, so several lessons can be due together. An event lesson is
    // listed only if its region was found, and QueueMapTutorials relies on that when it
    // dereferences the optionals.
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
    // This lesson depends on the flag alone. Queueing it does not clear the flag, unlike the event
    // lessons, so it stays due for as long as the profile keeps the flag set.
    if (player.MapTutorialEnabled()) {
        due.push_back(MapTutorial::Map);
    }
    if (player.AudienceTutorialStep() == 1) {
        due.push_back(MapTutorial::AudienceHand);
    }
    // The money must exceed the limit and the turn must match exactly: 100001 on turn 4 qualifies,
    // while 100000 on turn 4 or 100001 on turn 5 does not.
    if (money > WarTutorialMoney && player.WarTutorialStep() == 0 && turns == WarTutorialTurn) {
        due.push_back(MapTutorial::War);
    }
    return due;
}

void QueueMapTutorials(WorldMap& worldMap) {
    GameSession* session = GameSession::Current();
    MapController* map = worldMap.Controller();
    if (map == nullptr || session == nullptr) {
        return;
    }
    Player& player = Player::RealPlayer();
    const MapTutorialRegions regions = FindTutorialRegions(*map);
    // Builds a callback that finds the region when it is run, not when it is queued, and does
    // nothing if the region is no longer there. It holds the plain controller pointer, so the
    // controller has to outlive the queued steps.
    auto snapTo = [map](int index) {
        return [map, index] {
            if (MapRegion* region = map->RegionAt(index)) {
                map->SnapToRegion(*region, 1.0f, true);
            }
        };
    };
    // The due list is complete before the loop starts, so clearing a flag inside it cannot drop a
    // lesson from this run.
    for (const MapTutorial due : DueMapTutorials(player, session->Money(), session->Turns(), regions)) {
        switch (due) {
            case MapTutorial::RegionWarning:
                player.SetRegionWarningTutorialEnabled(false);
                TutorialControl::Instance().AddStep(RegionWarningStep, snapTo(*regions.Warning), Nothing);
                break;
            case MapTutorial::Cataclysm:
            case MapTutorial::Epidemic: {
                // Both lessons have the same shape; this one choice picks the flag, the step and
                // the region, which must stay matched.
                const bool cataclysm = due == MapTutorial::Cataclysm;
                if (cataclysm) {
                    player.SetCataclysmTutorialEnabled(false);
                } else {
                    player.SetEpidemicTutorialEnabled(false);
                }
                TutorialControl::Instance().AddStep(cataclysm ? CataclysmStep : EpidemicStep,
                                                    snapTo(cataclysm ? *regions.Cataclysm : *regions.Plague), Nothing);
                break;
            }
            case MapTutorial::Rebellion:
                player.SetRebellionTutorialEnabled(false);
                // Only the first of the two steps moves the map; the second follows with the view
                // already on the region.
                TutorialControl::Instance().AddStep(RebellionSteps[0], snapTo(*regions.War), Nothing);
                TutorialControl::Instance().AddStep(RebellionSteps[1], Nothing, Nothing);
                break;
            case MapTutorial::Map:
                for (const int step : MapSteps) {
                    TutorialControl::Callback after;
                    // True only for step 5, at index 5 - 1 = 4 of MapSteps. The other steps keep
                    // an empty callback. The test compares values, so the step numbers must stay
                    // distinct.
                    if (step == MapSteps[std::size(MapSteps) - 1]) {
                        // The pin's position is read when the step is dismissed, so it reflects
                        // where the map stands by then.
                        after = [&worldMap] { worldMap.ShowTutorialHand(PinPosition(worldMap, 0)); };
                    }
                    TutorialControl::Instance().AddStep(step, Nothing, std::move(after));
                }
                break;
            case MapTutorial::AudienceHand:
                // The hand is shown right away, with no presenter step before it.
                worldMap.ShowTutorialHand(PinPosition(worldMap, 0) + AudienceHandShift);
                break;
            case MapTutorial::War:
                // The lock takes effect now, before the step is added, so the player cannot act on
                // the map while the lesson waits its turn.
                worldMap.SetControlsEnabled(false);
                worldMap.SetMapRegionsEnabled(false, 1);
                // The second pair of parentheses runs the callback at once, so the map is sent to
                // region 1 now and not as the step's preparation.
                snapTo(1)();
                TutorialControl::Instance().AddStep(WarStep, Nothing, [&worldMap] { worldMap.ShowTutorialHand(PinPosition(worldMap, 1) + WarHandShift); });
                break;
        }
    }
}

}  // namespace Alpha
