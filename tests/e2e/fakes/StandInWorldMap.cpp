/*
 * Shows the default map asset as the open gameplay screen and leads from it to the audience. Load
 * places and prepares the map, binds the pins, marks the session as on the map, registers itself
 * with the gameplay root and may end the turn. A tap on a bound pin goes through OpenAudience,
 * which sets the active region, closes the map and creates the audience screen. Map and world are
 * matched by index: region i of the controller goes with world.Regions[i].
 */
#include "tests/e2e/fakes/StandInWorldMap.hpp"

#include "core/session/GameSession.hpp"
#include "map/MapController.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/map_asset.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "game/root/screen_metrics.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"

namespace Alpha::test {

void StandInWorldMap::Load(World& world, bool endTurn, int lastAudienceRegion, bool animateIn) {
    (void)animateIn;
    KGUI::Load();
    if (const auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(DefaultMapAsset)) {
        _map = asset->Instantiate(&Object()).GetComponent<MapController>();
    }
    // Without the asset the rest of Load still runs, so the screen is registered and the turn can
    // end with no map shown.
    if (_map == nullptr) {
        platform::Log::Error("Stand-in world map: the map asset cannot be shown");
    } else {
        // Where the menu's map stands, behind the head-up display; the white back gives way
        // to it.
        _map->Object().transform().SetPosition({0.0f, 0.0f, 20.0f});
        const int count = _map->PairedRegions();
        for (int i = 0; i < count; ++i) {
            if (MapRegion* region = _map->RegionAt(i)) {
                _map->PrepareRegion(*region, world.Regions[static_cast<std::size_t>(i)]);
            }
        }
        _map->UpdateGameplayData();
        if (MapRegion* home = _map->RegionAt(world.HomeIndex())) {
            _map->SnapToRegion(*home, -1.0f, false);
        }
        BindPins(world);
    }
    if (GameSession* session = GameSession::Current()) {
        session->State = GameSession::States::Map;
    }
    Gameplay* root = Gameplay::Instance();
    if (root == nullptr) {
        return;
    }
    root->SetRootControl(*this);
    root->HideBack();
    if (CentralButton* central = root->CentralButton()) {
        central->Show(CentralButton::Types::Army, &CentralButton::RestoreUI);
    }
    // Comes last, so the turn ends with the map already prepared and this screen already set as
    // the root control.
    if (endTurn) {
        ++EndedTurns;
        root->EndTurn(lastAudienceRegion);
    }
}

void StandInWorldMap::BindPins(World& world) {
    const int count = _map->PairedRegions();
    for (int i = 0; i < count; ++i) {
        MapRegion* region = _map->RegionAt(i);
        MapPin* pin = region != nullptr ? region->PinObject.Get() : nullptr;
        if (pin == nullptr || world.Regions[static_cast<std::size_t>(i)].State != Region::States::Owned) {
            continue;
        }
        // The handler holds a weak handle, so a tap that arrives when the screen is gone, or
        // locked by Close, does nothing.
        platform::WeakHandle<StandInWorldMap> self(this);
        pin->OnPressed.Add([self, i](KButton&) {
            if (StandInWorldMap* map = self.Get(); map != nullptr && !map->IsLocked) {
                map->OpenAudience(i);
            }
        });
    }
}

void StandInWorldMap::OpenAudience(int regionIndex) {
    GameSession* session = GameSession::Current();
    Gameplay* root = Gameplay::Instance();
    if (session == nullptr || root == nullptr) {
        return;
    }
    session->ActiveRegion = &session->World().Regions[static_cast<std::size_t>(regionIndex)];
    if (CentralButton* central = root->CentralButton()) {
        central->SetType(CentralButton::Types::Map);
    }
    // Close destroys this screen's object before it calls back, so the callback captures a weak
    // handle to the gameplay root and nothing of the map.
    platform::WeakHandle<Gameplay> alive(root);
    Close([alive] {
        Gameplay* live = alive.Get();
        if (live == nullptr) {
            return;
        }
        if (RoutedScreen audience = live->CreateScreen(Gameplay::Neighbours().Audience, "audience screen")) {
            const platform::Vector3 centre = Help::ScreenCenter();
            audience.Control->Object().transform().SetPosition({centre.x, centre.y, -0.5f});
            audience.Control->Load();
        }
    });
}

void StandInWorldMap::SaveState(GameSession& session) { (void)session; }

void StandInWorldMap::LoadState(GameSession& session) { (void)session; }

void StandInWorldMap::Close(std::function<void()> callBack) {
    // Locked first, so that a pin tapped before the object is really gone does not open a second
    // audience.
    IsLocked = true;
    platform::Destroy(&Object());
    if (callBack) {
        callBack();
    }
}

void StandInWorldMap::UpdateGameplayData() {
    if (_map != nullptr) {
        _map->UpdateGameplayData();
    }
}

}  // namespace Alpha::test
