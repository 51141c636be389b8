/*
 * Carries the player from the open map into a region. BindRegions connects taps and pins to the
 * world's regions; a tap, or a positive answer in the region's info dialog, leads to
 * OnRegionSelected. That locks the map and then either asks about an invasion, asks about the
 * region's events, or lets EnterRegion zoom in and HandOverToAudience replace the map with the
 * audience screen. The map can be gone when a dialog or a wait ends, so those callbacks hold it by
 * a weak handle and do nothing without it.
 */
#include "map/screen/RegionHandOver.hpp"

#include "core/ButtonStates.hpp"
#include "core/events/ConsulStateEvent.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapController.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/dialogs/InvadeRegionDialog.hpp"
#include "map/dialogs/MapRegionInfo.hpp"
#include "map/map_actions.hpp"
#include "map/screen/WorldMap.hpp"
#include "map/screen/map_touch.hpp"
#include "map/screen/region_event_answers.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "screens/turn/queue_dialog.hpp"

#include <optional>

namespace Alpha {

using namespace MapActions;

void RegionHandOver::BindRegions(World& world) {
    // A map with more regions than the world pairs only the world's (said once in the log).
    const int count = _map._controller->PairedRegions();
    for (int i = 0; i < count; ++i) {
        if (MapRegion* region = _map._controller->RegionAt(i)) {
            // The handlers keep references to these elements, so world.Regions must not be
            // reallocated while they can still fire.
            BindRegion(i, *region, world.Regions[static_cast<std::size_t>(i)]);
        }
    }
}

void RegionHandOver::BindRegion(int index, MapRegion& mapRegion, Region& dataRegion) {
    (void)index;
    _map._controller->PrepareRegion(mapRegion, dataRegion);
    if (platform::TapGesture* tap = mapRegion.Tap.Get()) {
        tap->StateChanged.Add(
            [map = &_map, &mapRegion, &dataRegion](const platform::GestureStateChange& change) {
                // The lock is read when the tap ends, not when the handler is bound, so a second
                // tap during a running selection does nothing.
                if (change.State == platform::GestureState::Ended &&
                    dataRegion.State != Region::States::Unavailable && !map->IsLocked) {
                    map->OnRegionSelected(mapRegion, dataRegion);
                }
            });
    }
    if (MapPin* pin = mapRegion.PinObject.Get()) {
        pin->OnPressed.Add([map = &_map, &dataRegion](KButton&) {
            if (!map->IsLocked) {
                // A new RegionHandOver is made from the map instead of capturing this, so the
                // handler does not depend on how long the binding object lives.
                RegionHandOver(*map).OpenRegionInfo(dataRegion);
            }
        });
    }
}

void RegionHandOver::OpenRegionInfo(Region& region) {
    auto& info = platform::SceneObject::Create(MapRegionInfo::ObjectName).AddComponent<MapRegionInfo>();
    info.Load(*_map._controller, region);
    const platform::WeakHandle<WorldMap> self(&_map);
    const platform::WeakHandle<MapRegionInfo> shown(&info);
    info.OnCloseHandler.Add([self, shown](DialogResult result) {
        WorldMap* map = self.Get();
        MapRegionInfo* dialog = shown.Get();
        // Only a positive answer selects the region, and only while the map, the dialog and both
        // of its regions are still there. Closing the dialog in another way leaves the map as it
        // was.
        if (result != DialogResult::Positive || map == nullptr || dialog == nullptr ||
            dialog->MapRegion == nullptr || dialog->Region == nullptr) {
            return;
        }
        // From here the path is the same as for a tap on the region itself.
        map->OnRegionSelected(*dialog->MapRegion, *dialog->Region);
    });
    QueueDialog(info);
}

void RegionHandOver::OnRegionSelected(MapRegion& mapRegion, Region& dataRegion) {
    // Held from here until a branch below gives it back: a declined invasion and queued event
    // dialogs do so. A confirmed battle and entering the region leave it set.
    _map.IsLocked = true;
    Player& player = Player::RealPlayer();
    // Either condition is enough to remove the hand and end the map lesson, so a selection at
    // audience step 0 or 1 does it even if the lesson's flag is already off.
    if (player.MapTutorialEnabled() || player.AudienceTutorialStep() <= 1) {
        TutorialHand::DestroyHand();
        player.SetMapTutorialEnabled(false);
    }
    if (GameSession* session = GameSession::Current()) {
        session->ActiveRegion = &dataRegion;
    }
    _map.SaveMapPosition();
    const platform::WeakHandle<WorldMap> self(&_map);
    // A region that is not owned is never entered from here. The answer comes later through the
    // callback, so this method returns with the map still locked.
    if (dataRegion.State != Region::States::Owned) {
        Region* region = &dataRegion;
        QueueDialog(InvadeRegionDialog::Show(dataRegion, [self, region](DialogResult result) {
            WorldMap* map = self.Get();
            if (map == nullptr) {
                return;
            }
            if (result == DialogResult::Positive) {
                map->StartCardBattle(*region, std::nullopt, nullptr);
            } else {
                // Declined: the selection ends here and the back key works again.
                map->IsLocked = false;
            }
        }));
        return;
    }
    Region* region = &dataRegion;
    // True means that at least one question is waiting, and then the region is not entered by this
    // tap. The region is passed on as a pointer into the world's list, while the map goes by weak
    // handle.
    const bool queued = RegionEventAnswers::Ask(
        dataRegion,
        [self, region](int faction, DialogResult result) {
            if (WorldMap* map = self.Get()) {
                RegionHandOver(*map).OnWarAnswered(*region, faction, result);
            }
        },
        [self, region](int faction, DialogResult result) {
            if (WorldMap* map = self.Get()) {
                RegionHandOver(*map).OnPassionAnswered(*region, faction, result);
            }
        });
    if (queued) {
        // The region is entered by a later tap; meanwhile the open dialogs hold the back key.
        _map.IsLocked = false;
        return;
    }
    EnterRegion(mapRegion);
}

void RegionHandOver::OnWarAnswered(Region& region, int faction, DialogResult result) {
    RegionEventAnswers::War(region, faction, result);
    // The map's data is refreshed whatever the answer was; for a passion event this happens only
    // if the answer reports true.
    _map.UpdateGameplayData();
}

void RegionHandOver::OnPassionAnswered(Region& region, int faction, DialogResult result) {
    if (RegionEventAnswers::Passion(region, faction, result)) {
        _map.UpdateGameplayData();
    }
}

// Clears the map's controls and switches its touch off before the zoom starts, so that no new
// gesture disturbs it. The root may be missing; then just its buttons are skipped.
void RegionHandOver::EnterRegion(MapRegion& mapRegion) {
    _map.DestroyScenarioButton();
    SetMapMultiTouch(false);
    SetMapTouch(false);
    Gameplay* root = Gameplay::Instance();
    if (root != nullptr) {
        root->HideVungleButton();
    }
    Events::Instance().Raise(ConsulStateEvent(false, ButtonStates::Disabled()));
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx(WorldMap::WindowOpenSfx);
    }
    _map._controller->HideGameplayData();
    const platform::WeakHandle<WorldMap> self(&_map);
    // The zoom drives the content itself; the hand-over waits beside it for its end.
    _map._controller->RunAction(_map._controller->ActionZoomIntoRegion(mapRegion, WorldMap::ZoomSeconds));
    // Runs beside the zoom and is not told when it ends. Both use ZoomSeconds, so a change to one
    // duration must be made to the other, or the hand-over comes too early or too late.
    Play(*_map._controller, InTurn(Wait(WorldMap::ZoomSeconds), Then([self] {
                                       if (WorldMap* map = self.Get()) {
                                           RegionHandOver(*map).HandOverToAudience();
                                       }
                                   })));
    _map._popups.Hide();
    if (root != nullptr && root->CentralButton() != nullptr) {
        root->CentralButton()->SetType(CentralButton::Types::Map);
    }
}

// The audience screen is created, placed and loaded before the map is destroyed.
void RegionHandOver::HandOverToAudience() {
    if (Gameplay* root = Gameplay::Instance()) {
        if (RoutedScreen audience = root->CreateScreen(Gameplay::Neighbours().Audience, "audience screen")) {
            const platform::Vector3 centre = Help::ScreenCenter();
            audience.Control->Object().transform().SetPosition({centre.x, centre.y, -0.5f});
            audience.Control->Load();
        }
    }
    // Runs even when there is no root or no audience screen could be made, so the map goes in any
    // case. Nothing here may use _map after this call.
    platform::Destroy(&_map.Object());
}

}  // namespace Alpha
