#pragma once

#include "core/turn/IGameplayRoot.hpp"
#include "game/root/SceneComponent.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/gameplay/GameplayNeighbours.hpp"
#include "screens/shell/IBackCatcher.hpp"

#include <functional>
#include <memory>

namespace Alpha {

class CentralButton;
class Counter;
class CounterButton;
class KGUI;
class KMesh;
class KSlicedSprite;
class KSpriteButton;
class ShurikenMesh;
class TurnRules;
class TurnsCounter;
class GameplayTurnParts;

// The root of the scene "Gameplay", on its "SceneRoot": builds the head-up display (white
// back with its vignette, the top panel with the money, coins and turns counters, the menu,
// consul, avatar and central buttons), starts the music, catches the back key and reopens
// the screen the game was saved on. From then on it routes the screens of a turn: exactly
// one is open (RootControl), each makes itself the open screen when it loads, and the root
// hosts the pending card packs, the turn rules and the presses of its own buttons.
//
// Other screens reach it through Instance(), which is null outside the gameplay scene.
class Gameplay final : public SceneComponent, public IBackCatcher, public IGameplayRoot {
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

    Alpha::CentralButton* CentralButton() const { return _centralButton.Get(); }
    // The consul button, which doubles as the brokers-board button.
    CounterButton* Consul() const { return _consul.Get(); }
    CounterButton* AvatarButton() const { return _avatarButton.Get(); }
    KSlicedSprite* TopPanel() const { return _topPanel.Get(); }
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
    bool TopPanelHidden() const { return _topPanelHided; }

    // World positions the screens fly stars, money and turns to.
    platform::Vector3 CoinsPosition() const;
    platform::Vector3 MoneyPositon() const;
    platform::Vector3 TurnsPositon() const;

    // IGameplayRoot.
    bool TurnConditionsInCheck() const override { return _turnConditionsInCheck; }
    void SetTurnConditionsInCheck(bool inCheck) override { _turnConditionsInCheck = inCheck; }
    void IncreaseTurnsEffect() override;
    void UpdateMusic() override;
    ICardsSplash& CreateCardsSplash() override;

    // Turn of the last rewarded video watched for money.
    int LastVungleTurn = -2;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildHud();
    void Restore();
    void RestoreScreen(bool tutorialStart);
    void HandOverCards();
    void PressConsul();
    void PressAvatar();
    void TapCoins();
    // The new screen of the slot under the root, or an empty one (logged) for an empty slot.
    RoutedScreen CreateScreen(const GameplayNeighbours::ScreenFactory& factory, const char* what);
    // A new card-pack splash under the root, made the open splash; null (logged) without one.
    ICardsSplashScreen* NewCardsSplash();

    static inline platform::WeakHandle<Gameplay> s_instance;

    platform::WeakHandle<KGUI> _rootControl;
    IGameState* _rootState = nullptr;
    bool _hadRootControl = false;
    platform::WeakHandle<platform::Component> _cardsSplashObject;
    ICardsSplashScreen* _cardsSplash = nullptr;

    platform::WeakHandle<KMesh> _back;
    platform::WeakHandle<ShurikenMesh> _fade;
    platform::WeakHandle<KSlicedSprite> _topPanel;
    platform::WeakHandle<Counter> _money;
    platform::WeakHandle<Counter> _coins;
    platform::WeakHandle<TurnsCounter> _turns;
    platform::WeakHandle<KSpriteButton> _menuButton;
    platform::WeakHandle<CounterButton> _consul;
    platform::WeakHandle<CounterButton> _avatarButton;
    platform::WeakHandle<Alpha::CentralButton> _centralButton;

    // The screen being rebuilt by the restore; destroyed when the restore fails.
    platform::WeakHandle<KGUI> _loading;
    bool _turnConditionsInCheck = false;
    bool _topPanelHided = false;
    static inline float _topPanelShowedPosY = 0.0f;

    std::unique_ptr<GameplayTurnParts> _turnParts;
};

}  // namespace Alpha
