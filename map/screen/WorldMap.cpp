/*
 * Runs the map screen from loading to closing. Load puts the world's map object under this screen,
 * restores the view and starts the fade-in, after any running scene transition. FadeInCompleted
 * then either starts a missile strike or opens the map to touch, popups and tutorials. Leaving for
 * a battle goes through Close, which fades the map out, destroys the screen and then runs the
 * callback that opens the next one. The GameSession carries the view from one instance to the
 * next, and _controller stays null when the world has no map, so the map steps run behind a check
 * for it.
 */
#include "map/screen/WorldMap.hpp"

#include "core/ButtonStates.hpp"
#include "core/events/ConsulStateEvent.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Missile.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/quest_button.hpp"
#include "game/root/screen_metrics.hpp"
#include "map/MapContent.hpp"
#include "map/MapController.hpp"
#include "map/MapGesture.hpp"
#include "map/MapMissile.hpp"
#include "map/MapPin.hpp"
#include "map/MapRegion.hpp"
#include "map/map_actions.hpp"
#include "map/screen/RegionHandOver.hpp"
#include "map/screen/map_touch.hpp"
#include "map/screen/map_tutorials.hpp"
#include "map/screen/map_strike.hpp"
#include "map/screen/scenario_button.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/IArmyHall.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <algorithm>

namespace Alpha {
namespace {

using namespace MapActions;

constexpr platform::Color Opaque = platform::Color::White();
// White like Opaque, with only the alpha at zero, so a fade between the two changes opacity and
// not the tint.
constexpr platform::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
// Where the menu's map stands, behind the head-up display.
constexpr float MapDepth = 20.0f;

// Without a translator there is no transition to wait for, so Load starts the fade-in directly.
bool TransitionRunning() {
    const SceneTranslatorManager* translator = SceneTranslatorManager::Instance();
    return translator != nullptr && translator->TransitionInProgress();
}

platform::Vector2 ToView(GameSession::Vector2 saved) { return {saved.x, saved.y}; }

GameSession::Vector2 ToSaved(platform::Vector2 view) { return {view.x, view.y}; }

}  // namespace

// The same component fills both places of the RoutedScreen: the control that is positioned and the
// state that is driven.
RoutedScreen WorldMap::Create(platform::SceneObject& parent, World& world, bool endTurn, int lastAudienceRegion,
                              bool animateIn) {
    auto& map = platform::SceneObject::Create(ObjectName, &parent).AddComponent<WorldMap>();
    map.Load(world, endTurn, lastAudienceRegion, animateIn);
    return RoutedScreen{&map, &map};
}

void WorldMap::RefreshActive() {
    if (WorldMap* map = Active()) {
        map->UpdateGameplayData();
    }
}

void WorldMap::Load() {
    throw platform::NotSupportedError("Loading WorldMap without parameters doesn't supported!");
}

// Touch goes off first and stays off through the fade; FadeInCompleted turns it on again if no
// strike starts.
void WorldMap::Load(World& world, bool endTurn, int lastAudienceRegion, bool animateIn) {
    SetMapTouch(false);
    if (GameSession* session = GameSession::Current()) {
        session->State = GameSession::States::Map;
    }
    s_activeMap = platform::WeakHandle<WorldMap>(this);
    TakeMap(world);
    // AnimateIn plays its fade to Opaque in either case; animateIn only decides whether the map
    // starts from transparent.
    if (_controller != nullptr && animateIn) {
        _controller->SetColor(Clear);
    }
    KGUI::Load();
    ShowCentralButton();
    // RestoreView and BindRegions use the controller unchecked, so this guard has to stay around
    // them.
    if (_controller != nullptr) {
        RestoreView(world);
        RegionHandOver(*this).BindRegions(world);
    }
    if (GameSession* session = GameSession::Current(); session != nullptr && session->Scenario() != nullptr) {
        _scenarioButton = platform::WeakHandle<KSpriteButton>(ScenarioButton::Create(animateIn));
    }
    if (_controller != nullptr) {
        PaintChangedRegions(world);
        _controller->PrepareMissiles();
    }
    Gameplay* root = Gameplay::Instance();
    if (root != nullptr) {
        root->SetRootControl(*this);
    }
    // The fade would be hidden or cut by a running transition, so a routine polls once a frame and
    // calls AnimateIn when it ends.
    if (TransitionRunning()) {
        StartRoutine(WaitForLoadingComplete(), _waitForLoadingComplete);
    } else {
        AnimateIn();
    }
    // Comes last, when the screen is already the root control and its fade is started or waiting.
    // With a map, the refresh in FadeInCompleted follows the fade and so can show what the turn
    // changed.
    if (endTurn && root != nullptr) {
        root->EndTurn(lastAudienceRegion);
    }
}

// A world that throws InvalidOperationError is logged and leaves _controller null; the screen then
// still loads, without a map.
void WorldMap::TakeMap(World& world) {
    try {
        _controller = world.Controller();
    } catch (const platform::InvalidOperationError& error) {
        platform::Log::Error(std::string("The world map has no map to show: ") + error.what());
    }
    if (_controller == nullptr) {
        return;
    }
    _controller->SetEnableEnvironment(true);
    _controller->SetEnableOilWells(true);
    // The content has put the map on the screen's lower-left corner; it keeps that place
    // under the screen, behind the head-up display.
    _controller->Object().SetParent(&Object(), true);
    // Read after the change of parent; only the depth is replaced, so x and y stay where the
    // content put them.
    const platform::Vector3 corner = _controller->Object().transform().Position();
    _controller->Object().transform().SetPosition({corner.x, corner.y, MapDepth});
}

// Both handlers capture this map, so their tokens are kept for Unsubscribe. A handler left on the
// root's buttons would call into a destroyed screen.
void WorldMap::ShowCentralButton() {
    Gameplay* root = Gameplay::Instance();
    if (root == nullptr) {
        return;
    }
    // The white back of the other screens gives way to the map.
    root->HideBack();
    if (CentralButton* central = root->CentralButton()) {
        central->Show(CentralButton::Types::Army, &CentralButton::RestoreUI);
        _centralToken = central->OnPressed.Add([this](KButton&) { SaveMapPosition(); });
    }
    if (CounterButton* consul = root->Consul()) {
        _consulToken = consul->OnPressed.Add([this](KButton&) { SaveMapPosition(); });
    }
}

// A horizontal scale above zero marks a saved view; a session still at scale 0 has none, and the
// map snaps to the home region instead. If the map has no such region either, the view stays as it
// is.
void WorldMap::RestoreView(World& world) {
    GameSession* session = GameSession::Current();
    MapContent* content = _controller->Content.Get();
    if (session != nullptr && content != nullptr && session->MapScale.x > 0.0f) {
        content->SetPosition(ToView(session->MapPosition));
        content->SetAnchorPoint(ToView(session->MapAnchorPoint));
        content->SetScale(ToView(session->MapScale));
    } else if (MapRegion* home = _controller->RegionAt(world.Home().ViewId())) {
        _controller->SnapToRegion(*home, 1.0f, false);
    }
}

// Paints the invaded region as Available and the lost one as Owned, whatever State their data
// holds, so the fade-in begins with these colours. The later refresh in FadeInCompleted works from
// the current data.
void WorldMap::PaintChangedRegions(World& world) {
    const GameSession* session = GameSession::Current();
    if (session == nullptr) {
        return;
    }
    // One index serves both the map and world.Regions, so it must lie within the paired ones: with
    // 40 pairs, 39 is painted, while -1 and 40 are skipped.
    const int count = _controller->PairedRegions();
    if (session->MapRegionInvaded >= 0 && session->MapRegionInvaded < count) {
        if (MapRegion* region = _controller->RegionAt(session->MapRegionInvaded)) {
            const Region& data = world.Regions[static_cast<std::size_t>(session->MapRegionInvaded)];
            _controller->SetRegionColor(*region, Region::States::Available, &data.Events, 0.0f);
        }
    }
    if (session->MapRegionLost >= 0 && session->MapRegionLost < count) {
        if (MapRegion* region = _controller->RegionAt(session->MapRegionLost)) {
            const Region& data = world.Regions[static_cast<std::size_t>(session->MapRegionLost)];
            _controller->SetRegionColor(*region, Region::States::Owned, &data.Events, 0.0f);
        }
    }
}

platform::Routine WorldMap::WaitForLoadingComplete() {
    while (TransitionRunning()) {
        co_await platform::NextFrame();
    }
    // Reset before the fade starts, so that OnDestroy does not try to stop a routine that has
    // finished its waiting.
    _waitForLoadingComplete.Reset();
    AnimateIn();
}

// The fade leads to FadeInCompleted; without a map there is nothing to fade and it is called at
// once.
void WorldMap::AnimateIn() {
    if (KSpriteButton* button = _scenarioButton.Get()) {
        Animations::ApplyColor(*button, Opaque, 0, nullptr);
    }
    if (_controller != nullptr) {
        Play(*_controller, InTurn(Eased<ActionEaseSinInOut>(std::make_unique<ActionColorTo>(Opaque, FadeSeconds)),
                                  Then([this] { FadeInCompleted(); })));
    } else {
        FadeInCompleted();
    }
    // Early in the audience tutorial only region 0 can be tapped: with enabled false, the excluded
    // index gets true. FadeInCompleted turns on the scene's touch but does not itself lift these
    // limits.
    if (Player::RealPlayer().AudienceTutorialStep() <= 1) {
        SetControlsEnabled(false);
        SetMapRegionsEnabled(false, 0);
    }
}

// The data is refreshed before missiles are looked for. A started strike ends the method early,
// leaving touch off and popups and tutorials unstarted, because the strike leads on to a battle
// that closes the map.
void WorldMap::FadeInCompleted() {
    UpdateGameplayData();
    if (ProcessMissiles()) {
        return;
    }
    SetMapMultiTouch(true);
    SetMapTouch(true);
    _popups.Show();
    Gameplay* root = Gameplay::Instance();
    if (root != nullptr) {
        root->ShowVungleButtonIfAble();
    }
    QueueMapTutorials(*this);
    // The same rule as in SetControlsEnabled, which a normal fade-in does not pass through.
    if (Player::RealPlayer().WarTutorialEnabled() && root != nullptr && root->CentralButton() != nullptr) {
        root->CentralButton()->SetState(KButton::States::Disabled());
    }
}

void WorldMap::ShowTutorialHand(platform::Vector3 position) {
    Events::Instance().Raise(ConsulStateEvent(false, ButtonStates::Disabled()));
    TutorialHand::ShowHand(position, 0, false);
}

bool WorldMap::ProcessMissiles() {
    GameSession* session = GameSession::Current();
    MapMissile* missile = _controller != nullptr ? _controller->ProcessMissiles() : nullptr;
    if (missile == nullptr || session == nullptr || !missile->MissileData) {
        return false;
    }
    ++_strikes;
    // A copy, because the battle's callback still needs it after the strike has destroyed the
    // rocket that holds it.
    const Missile data = *missile->MissileData;
    std::vector<Region>& regions = session->World().Regions;
    // Both numbers index the vector below: ten regions allow 0 to 9. A refused missile returns
    // false, so FadeInCompleted carries on as if none had hit.
    if (data.Target < 0 || data.Target >= static_cast<int>(regions.size()) || data.Origin < 0 ||
        data.Origin >= static_cast<int>(regions.size())) {
        platform::Log::Error("A hit missile names a region outside the world; it does not strike");
        return false;
    }
    SetMapTouch(false);
    // A target without a region on the map only loses the snap; the strike still plays.
    if (MapRegion* target = _controller->RegionAt(data.Target)) {
        _controller->SnapToRegion(*target, 1.0f, true);
    }
    // These pointers are used only after the strike and the closing fade, so the session's region
    // vector must not be resized or replaced until the battle is loaded.
    Region* target = &regions[static_cast<std::size_t>(data.Target)];
    Region* origin = &regions[static_cast<std::size_t>(data.Origin)];
    // The map may be gone by the time the rocket lands; then no battle starts.
    const platform::WeakHandle<WorldMap> self(this);
    PlayStrike(*missile, [self, target, origin, data] {
        if (WorldMap* map = self.Get()) {
            map->StartCardBattle(*target, data, origin);
        }
    });
    return true;
}

// Stores the three values RestoreView reads back. Without a session or content, an earlier saved
// view stays untouched.
void WorldMap::SaveMapPosition() {
    GameSession* session = GameSession::Current();
    const MapContent* content = _controller != nullptr ? _controller->Content.Get() : nullptr;
    if (session == nullptr || content == nullptr) {
        return;
    }
    session->MapPosition = ToSaved(content->Position());
    session->MapAnchorPoint = ToSaved(content->AnchorPoint());
    session->MapScale = ToSaved(content->Scale());
}

void WorldMap::OnRegionSelected(MapRegion& mapRegion, Region& dataRegion) {
    RegionHandOver(*this).OnRegionSelected(mapRegion, dataRegion);
}

// The view is saved before Close because the content goes away with the screen. The callback runs
// after that, so it captures the regions and the missile but never this map.
void WorldMap::StartCardBattle(Region& dataRegion, const std::optional<Missile>& missile, Region* sourceRegion) {
    SaveMapPosition();
    Region* target = &dataRegion;
    Close([target, missile, sourceRegion] {
        Gameplay* root = Gameplay::Instance();
        if (root == nullptr) {
            return;
        }
        RoutedScreen hall = root->CreateScreen(Gameplay::Neighbours().ArmyHall, "army hall");
        auto* battle = dynamic_cast<IArmyHall*>(hall.State);
        if (battle == nullptr) {
            return;
        }
        hall.Control->Object().transform().SetPosition(Help::ScreenCenter());
        battle->LoadBattle(*target, missile.has_value(), sourceRegion);
        // Erased only once the battle has been loaded; if the root or the hall is missing, the hit
        // stays in the session. Of several equal missiles only the first goes.
        if (GameSession* session = GameSession::Current(); session != nullptr && missile) {
            std::vector<Missile>& hits = session->HitMissiles;
            if (const auto hit = std::find(hits.begin(), hits.end(), *missile); hit != hits.end()) {
                hits.erase(hit);
            }
        }
    });
}

// Active() stops returning this map at once, although the object lives on for the 0.5 s fade. The
// check keeps a newer map's handle from being cleared.
void WorldMap::Close(std::function<void()> callBack) {
    IsLocked = true;
    if (Active() == this) {
        s_activeMap = {};
    }
    SetMapMultiTouch(false);
    DestroyScenarioButton();
    if (Gameplay* root = Gameplay::Instance()) {
        root->HideVungleButton();
    }
    _popups.Hide();
    // With no map to fade, destruction and callback follow directly, in the same order as after a
    // fade.
    if (_controller == nullptr) {
        platform::Destroy(&Object());
        if (callBack) {
            callBack();
        }
        return;
    }
    _controller->HideGameplayData();
    // The closure holds the object and the callback rather than this, since the callback runs
    // after the screen's destruction has been asked for.
    platform::SceneObject* object = &Object();
    Play(*_controller, InTurn(Eased<ActionEaseSinInOut>(std::make_unique<ActionColorTo>(Clear, FadeSeconds)),
                              Then([object, callBack = std::move(callBack)] {
                                  platform::Destroy(object);
                                  if (callBack) {
                                      callBack();
                                  }
                              })));
}

// Neither this nor LoadState does anything: the view travels through SaveMapPosition and
// RestoreView.
void WorldMap::SaveState(GameSession& session) { (void)session; }

void WorldMap::LoadState(GameSession& session) { (void)session; }

void WorldMap::UpdateGameplayData() {
    if (_controller != nullptr) {
        _controller->UpdateGameplayData();
    }
}

// Disabling applies to every control found, but enabling is conditional: the central button stays
// disabled during the war tutorial, and the consul button follows its own hook.
void WorldMap::SetControlsEnabled(bool enabled) {
    if (_controller != nullptr) {
        if (MapContent* content = _controller->Content.Get(); content != nullptr && content->Gesture() != nullptr) {
            content->Gesture()->SetEnabled(enabled);
        }
    }
    Gameplay* root = Gameplay::Instance();
    if (root != nullptr) {
        if (CentralButton* central = root->CentralButton()) {
            const bool normal = enabled && !Player::RealPlayer().WarTutorialEnabled();
            central->SetState(normal ? KButton::States::Normal() : KButton::States::Disabled());
        }
        if (CounterButton* consul = root->Consul()) {
            // Tested before it is called, so an unset hook leaves the consul button disabled.
            const auto& ableToOpen = Gameplay::Neighbours().BrokersBoardAbleToOpen;
            const bool normal = enabled && ableToOpen && ableToOpen();
            consul->SetState(normal ? KButton::States::Normal() : KButton::States::Disabled());
        }
    }
    Help::QuestControlButtonVisible(enabled);
}

// A region's own tap and its pin's tap are switched together, or a disabled region could still be
// opened from its pin. With (false, 0) only region 0 responds; with (true, -1) all do.
void WorldMap::SetMapRegionsEnabled(bool enabled, int exclude) {
    if (_controller == nullptr) {
        return;
    }
    for (int i = 0; i < static_cast<int>(_controller->Regions.size()); ++i) {
        MapRegion* region = _controller->RegionAt(i);
        if (region == nullptr) {
            continue;
        }
        const bool value = i == exclude ? !enabled : enabled;
        if (platform::TapGesture* tap = region->Tap.Get()) {
            tap->SetEnabled(value);
        }
        if (MapPin* pin = region->PinObject.Get()) {
            if (auto* pinTap = pin->Object().GetComponent<platform::TapGesture>()) {
                pinTap->SetEnabled(value);
            }
        }
    }
}

void WorldMap::DestroyScenarioButton() {
    KSpriteButton* button = _scenarioButton.Get();
    if (button == nullptr) {
        return;
    }
    // Cleared before the fade-out, so a second call finds no button and cannot start another fade
    // on it.
    _scenarioButton = {};
    ScenarioButton::FadeOutAndDestroy(*button);
}

// The buttons belong to the root and are looked up afresh, as either may be gone. Resetting the
// tokens makes a repeated call harmless.
void WorldMap::Unsubscribe() {
    Gameplay* root = Gameplay::Instance();
    if (root == nullptr) {
        return;
    }
    if (CentralButton* central = root->CentralButton(); central != nullptr && _centralToken) {
        central->OnPressed.Remove(*_centralToken);
    }
    if (CounterButton* consul = root->Consul(); consul != nullptr && _consulToken) {
        consul->OnPressed.Remove(*_consulToken);
    }
    _centralToken.reset();
    _consulToken.reset();
}

// Destruction can come without Close, so the active handle is cleared here as well. A waiting
// routine must be stopped, or it would resume and call AnimateIn on a destroyed map.
void WorldMap::OnDestroy() {
    if (Active() == this) {
        s_activeMap = {};
    }
    Unsubscribe();
    if (_waitForLoadingComplete.IsRunning()) {
        StopRoutine(_waitForLoadingComplete);
    }
    KGUI::OnDestroy();
}

}  // namespace Alpha
