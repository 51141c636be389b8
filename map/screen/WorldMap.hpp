#pragma once

#include "core/DialogResult.hpp"
#include "core/turn/IMapView.hpp"
#include "framework/core/Event.hpp"
#include "map/screen/MapPopupMessages.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/gameplay/GameplayNeighbours.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "ui/controls/KGUI.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Alpha {

class AvatarMessage;
class KSpriteButton;
class MapController;
class MapRegion;
class Missile;
class Region;
class World;

// The map screen of the political turn: a fresh instance of the world's map under it, the
// player's last view restored, a tap on every region and pin, a fade-in during which the turn
// ends, then one of four hand-overs (an owned region's audience, the card battle, the invade
// confirmation or the region information dialog). After the fade-in it shows the turn's
// outcome, plays at most one missile strike, lets the rulers speak in popups and queues the
// map's tutorials. At most one is active; the turn rules refresh it through IMapView.
class WorldMap final : public KGUI, public IGameState, public IMapView {
public:
    static constexpr const char* ObjectName = "TheMap";
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float ZoomSeconds = 0.8f;
    static constexpr const char* WindowOpenSfx = "Audio/SFX/window_open";

    // The gameplay root's map factory: a new "TheMap" under `parent`, loaded.
    static RoutedScreen Create(platform::SceneObject& parent, World& world, bool endTurn, int lastAudienceRegion,
                               bool animateIn);
    // The open map, or null.
    static WorldMap* Active() { return s_activeMap.Get(); }
    // Refreshes the open map's gameplay data; nothing without one.
    static void RefreshActive();

    // Builds the screen as a child of the gameplay root's object; see Load's steps.
    void Load(World& world, bool endTurn, int lastAudienceRegion, bool animateIn);
    // Refused: the map needs its world.
    void Load() override;

    void SaveState(GameSession& session) override;
    void LoadState(GameSession& session) override;
    void Close(std::function<void()> callBack) override;
    void UpdateGameplayData() override;

    // The content's position, anchor and scale into the current session.
    void SaveMapPosition();
    void OnRegionSelected(MapRegion& mapRegion, Region& dataRegion);
    // An attack without a missile, else the defence against its origin.
    void StartCardBattle(Region& dataRegion, const std::optional<Missile>& missile, Region* sourceRegion);
    void SetControlsEnabled(bool enabled);
    // Region `exclude` gets the opposite of `enabled`; outside the range all alike.
    void SetMapRegionsEnabled(bool enabled, int exclude);
    void DestroyScenarioButton();

    void AnimateIn();
    // True when a strike was started.
    bool ProcessMissiles();
    void ShowTutorialHand(platform::Vector3 position);

    MapController* Controller() const { return _controller; }
    KSpriteButton* ScenarioButton() const { return _scenarioButton.Get(); }
    AvatarMessage* PopupMessage() const { return _popups.Message(); }
    bool PopupsRunning() const { return _popups.Running(); }
    // Strikes started by this load: never more than one.
    int StrikesStarted() const { return _strikes; }

protected:
    void OnDestroy() override;

private:
    // A region's tap hands over through the map's controller and stops its popups.
    friend class RegionHandOver;

    static inline platform::WeakHandle<WorldMap> s_activeMap;

    void TakeMap(World& world);
    void ShowCentralButton();
    void RestoreView(World& world);
    void PaintChangedRegions(World& world);
    void FadeInCompleted();
    void Unsubscribe();

    platform::Routine WaitForLoadingComplete();

    MapController* _controller = nullptr;
    platform::RoutineHandle _waitForLoadingComplete;
    MapPopupMessages _popups{*this};
    platform::WeakHandle<KSpriteButton> _scenarioButton;
    std::optional<std::uint64_t> _centralToken;
    std::optional<std::uint64_t> _consulToken;
    int _strikes = 0;
};

}  // namespace Alpha
