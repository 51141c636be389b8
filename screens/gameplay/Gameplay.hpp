#pragma once

#include "core/turn/IGameplayRoot.hpp"
#include "game/root/SceneComponent.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/gameplay/GameplayNeighbours.hpp"
#include "screens/gameplay/GameplayPresses.hpp"
#include "screens/gameplay/GameplayRestore.hpp"
#include "screens/gameplay/hud/GameplayMusic.hpp"
#include "screens/gameplay/hud/ICentralButtonHost.hpp"
#include "screens/gameplay/hud/VungleOffer.hpp"
#include "screens/shell/IBackCatcher.hpp"

#include <functional>
#include <memory>

namespace Alpha {

class CentralButton;
class CounterButton;
class KGUI;
class KSlicedSprite;
class TurnRules;
class GameplayHud;
class GameplayWeather;
class VungleButton;
class GameplayTurnParts;

// The root of the scene "Gameplay", on its "SceneRoot": builds the head-up display (white
// back with its vignette, the top panel with the money, coins and turns counters, the menu,
// consul, avatar and central buttons), starts the music, catches the back key and reopens
// the screen the game was saved on (GameplayRestore). From then on it routes the screens of
// a turn: exactly one is open (RootControl), each makes itself the open screen when it
// loads, and the root hosts the pending card packs, the turn rules and the presses of its own buttons.
//
// Other screens reach it through Instance(), which is null outside the gameplay scene.
class Gameplay final : public SceneComponent,
                       public IBackCatcher,
                       public IGameplayRoot,
                       public ICentralButtonHost {
public:
    static constexpr const char* SCENE = "Gameplay";
    static constexpr const char* MAP_MUSIC = "Audio/BGM/map_theme";
    static constexpr const char* RESTORE_FAILED = "Can't load old game state. Loading map instead...";

    Gameplay();
    ~Gameplay() override;

    // The live root, or null once its scene is gone.
    static Gameplay* Instance() { return s_instance.Get(); }
    // The factories of the screens it opens and the rules' outer neighbours; set by app/
    // before the scene loads (tests install stand-ins).
    static void SetNeighbours(GameplayNeighbours neighbours);
    static const GameplayNeighbours& Neighbours();

    // The open screen, held weakly: null before the first screen and once it is destroyed.
    // `screen` must be a KGUI (every routed screen is); it stays testable for its lock.
    void SetRootControl(IGameState& screen);
    IGameState* RootControl() const;
    // True while the open screen is locked or already destroyed (a hand-over runs); false
    // before the first screen.
    bool RootControlLocked() const;

    Alpha::CentralButton* CentralButton() const;
    // The consul button, which doubles as the brokers-board button.
    CounterButton* Consul() const;
    CounterButton* AvatarButton() const;
    KSlicedSprite* TopPanel() const;
    // The whole head-up display.
    GameplayHud& Hud() const { return *_hud; }
    // The card-pack splash on screen, or null; its close handlers clear it.
    ICardsSplashScreen* CardsSplash() const;
    void SetCardsSplash(ICardsSplashScreen* splash);

    // Reopens the screen named by the session's state (the home-invasion tutorial forces the
    // card battle's tutorial fight), then hands over to a restored card-pack splash or checks
    // the turn conditions. Raises what the screens raise; start-up falls back to the map.
    void LoadSave(bool tutorialStart);
    // The open screen's values, then "UnlockCards" and the splash's values, into the current
    // session. A destroyed open screen is skipped.
    void SaveRootState();
    // Creates the world map screen, resets the central button's turn hand-over, checks a
    // campaign's quests, picks the music when none is chosen and, unless `skipCards`, opens
    // the next pending card pack.
    void OpenWorldMap(bool endTurn, int lastAudienceRegion, bool animateIn, bool skipCards);
    // Opens the next pending card pack (the profile's count), each when the previous closes.
    void LoadCardsSplash();
    // The exit dialog; only its Positive answer saves and leaves for the main menu.
    void GoBack();
    // Ignored while any dialog is open or queued, or while the open screen is locked.
    BackAction OnBackButtonPressed() override;
    // Runs `callback` after `delay` seconds of game time, unless the root is gone by then.
    void DelayedInvoke(std::function<void()> callback, float delay);

    // ICentralButtonHost: the central button's presses.
    void ExitToMap(bool endTurn, int lastAudienceRegion) override;
    void OpenArmyManagement(std::function<void()> onOpened) override;
    bool IsBrokersBoardAbleToOpen() const override;
    void ShowPanels() override;

    // The root's own presses (GameplayPresses): the consul button (hints on a petition, else
    // the brokers board), the avatar button (the avatar editor) and the coins counter (the
    // market).
    void PressConsul();
    void PressAvatar();
    void TapCoins();

    // The new screen of the slot under the root, or an empty one (logged, `what` naming it)
    // for an empty slot; the caller places and loads it.
    RoutedScreen CreateScreen(const GameplayNeighbours::ScreenFactory& factory, const char* what);

    // The turn rules of this game.
    TurnRules& Rules();
    void EndTurn(int lastAudienceRegion);
    void CheckTurnConditions();

    // Panels of the head-up display.
    void ShowTopPanel();
    void HideTopPanel();
    void ShowBottomPanel();
    void HideBottomPanel();
    void ShowBack(std::function<void()> callback);
    void HideBack();
    void HideGui();
    void ShowGui();
    void ShowMenuButton();
    bool TopPanelHidden() const;

    // World positions the screens fly stars, money and turns to.
    platform::Vector3 CoinsPosition() const;
    platform::Vector3 MoneyPositon() const;
    platform::Vector3 TurnsPositon() const;

    // Music and weather: the music follows the worst trouble of the owned regions; rain
    // with fog over a war, clouds with a green fog over a plague, falling bombs over a
    // cataclysm, each started once until stopped.
    void StartCataclysmEffect();
    void StopCataclysmEffect();
    void StartPlagueEffect();
    void StopPlagueEffect();
    void StartWarEffect();
    void StopWarEffect();
    void StopAllEffects();
    // The kind of music playing (None until the first map picks it) and a change of it.
    GameplayMusic::BGM Bgm() const { return _music.Bgm(); }
    void SetMusic(GameplayMusic::BGM value) { _music.SetMusic(value); }
    GameplayWeather& Weather() const { return *_weather; }

    // IGameplayRoot.
    bool TurnConditionsInCheck() const override { return _turnConditionsInCheck; }
    void SetTurnConditionsInCheck(bool inCheck) override { _turnConditionsInCheck = inCheck; }
    void IncreaseTurnsEffect() override;
    void UpdateMusic() override;
    ICardsSplash& CreateCardsSplash() override;

    // The rewarded video for money: its rule, the button on the top panel (null when none)
    // and the turn of the last video watched.
    bool IsAbleToShowVungle() const { return _vungle.IsAbleToShowVungle(); }
    bool ShowVungleButtonIfAble();
    void HideVungleButton() { _vungle.HideVungleButton(); }
    Alpha::VungleButton* VungleButton() const { return _vungle.Button(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A new card-pack splash under the root, made the open splash; null (logged) without one.
    ICardsSplashScreen* NewCardsSplash();

    static inline platform::WeakHandle<Gameplay> s_instance;

    platform::WeakHandle<KGUI> _rootControl;
    IGameState* _rootState = nullptr;
    bool _hadRootControl = false;
    platform::WeakHandle<platform::Component> _cardsSplashObject;
    ICardsSplashScreen* _cardsSplash = nullptr;
    bool _turnConditionsInCheck = false;
    GameplayMusic _music;
    VungleOffer _vungle;

public:
    // Turn of the last rewarded video watched for money (starts -2).
    int& LastVungleTurn = _vungle.LastVungleTurn;

private:

    std::unique_ptr<GameplayHud> _hud;
    std::unique_ptr<GameplayWeather> _weather;
    std::unique_ptr<GameplayTurnParts> _turnParts;
    GameplayRestore _restore{*this};
    GameplayPresses _presses{*this};

    friend class GameplayPresses;
    friend class GameplayRestore;
};

}  // namespace Alpha
