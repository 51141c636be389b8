#pragma once

#include "platform/engine/Vector3.hpp"

#include <functional>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class ICardsSplashScreen;
class IGameEnd;
class IGameState;
class ILeadersLoader;
class IRewardCardFlight;
class IStateSaver;
class KGUI;
class Region;
class World;

// A routed screen just created: its control (lock flag, scene object) and its IGameState
// side, the same object. Empty when the screen's factory is not installed.
struct RoutedScreen {
    KGUI* Control = nullptr;
    IGameState* State = nullptr;

    explicit operator bool() const { return Control != nullptr && State != nullptr; }
};

// The screens and services the gameplay root opens, one factory per screen. Each builds its
// named scene object under `parent` (the root's object) with the screen's component; the
// root places it and loads it as the restore or the hand-over needs, unless the slot says it
// loads. app/ fills the slots of the screens that are built (tests fill them with stand-ins);
// the root logs one error for an empty slot, keeps the HUD up and goes on.
struct GameplayNeighbours {
    // Created under `parent`, not loaded.
    using ScreenFactory = std::function<RoutedScreen(platform::SceneObject& parent)>;
    // "TheMap", loaded with WorldMap.Load's arguments: it sets the session's state to Map,
    // becomes the open screen, shows the central button as Army and with `endTurn` ends the
    // turn through the root.
    using MapFactory = std::function<RoutedScreen(platform::SceneObject& parent, World& world, bool endTurn,
                                                  int lastAudienceRegion, bool animateIn)>;
    // "ResultControl", not loaded; the result screen is no routed screen.
    using ResultFactory = std::function<KGUI*(platform::SceneObject& parent)>;
    // The region management overlay, placed at the world position `at` and then loaded for
    // the region (its lessons' hands are placed by where it stands as it loads); `onClose`
    // runs on its back button.
    using RegionManagementFactory = std::function<KGUI*(platform::SceneObject& parent, platform::Vector3 at,
                                                        Region& region, std::function<void()> onClose)>;
    // "CardsSplashController", not loaded.
    using CardsSplashFactory = std::function<ICardsSplashScreen*(platform::SceneObject& parent)>;

    MapFactory Map;
    // "Army"; the screen also implements IArmyHall.
    ScreenFactory ArmyHall;
    // "FractionsPanel".
    ScreenFactory Audience;
    // "Question".
    ScreenFactory Petition;
    // Whether the restored petition is a plot (the consul offers no hint then).
    std::function<bool(const IGameState& petition)> PetitionIsPlot;
    // "Question", already loaded with the home-invasion tutorial's petition (the end of the
    // tutorial fight).
    ScreenFactory TutorialPetition;
    // "Report".
    ScreenFactory Report;
    ResultFactory Result;
    // "BrokersBoard".
    ScreenFactory BrokersBoard;
    // Whether the brokers board may open now (the consul button offers it then).
    std::function<bool()> BrokersBoardAbleToOpen;
    RegionManagementFactory RegionManagement;
    CardsSplashFactory CardsSplash;
    // The quest manager: the day's quests preset again at the start of a game, and the open
    // quests measured again when a campaign's map opens.
    std::function<void()> RefreshQuests;
    std::function<void()> CheckQuests;

    // The turn rules' neighbours outside the gameplay scene; not owned, each outlives every
    // gameplay root. Empty ones are logged when the rules reach them.
    IGameEnd* GameEnd = nullptr;
    IStateSaver* StateSaver = nullptr;
    ILeadersLoader* Leaders = nullptr;
    IRewardCardFlight* RewardCard = nullptr;
};

}  // namespace Alpha
