#pragma once

#include "battle/hall/AutoBattleClock.hpp"
#include "battle/hall/AutoBattleLesson.hpp"
#include "battle/hall/BattleInput.hpp"
#include "battle/hall/BattleOutcome.hpp"
#include "battle/hall/HallChoreography.hpp"
#include "battle/hall/IdleHint.hpp"
#include "battle/rules/BattleModel.hpp"
#include "battle/views/ArmyViews.hpp"
#include "battle/views/IUnitViews.hpp"
#include "core/events/CardZoneChangedEvent.hpp"
#include "screens/gameplay/GameplayNeighbours.hpp"
#include "screens/gameplay/IArmyHall.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "ui/controls/KGUI.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Alpha {

class ArmyBuilding;
class ArmyHandView;
class ArmyHeroView;
class ArmyPartyView;
class ArmyRest;
class CardPicker;
class ExitBattleControl;
class KSpriteButton;
class MapAsBackground;
class PowerBar;
class Region;
class TurnButton;

// The card battle's screen, "Army" under the gameplay root: army management (the picker
// and the rest panel), army building before a battle, and the battle itself over the
// rules' BattleModel with its views, the player's drags and the AI's turns, then the
// result and the way back to the map (or, after the tutorial battle, its petition). It is
// the root's open screen while it lives, so a save writes its state and a restore
// rebuilds it.
class ArmyHall final : public KGUI, public IGameState, public IArmyHall, public IBackCatcher, public IUnitViews {
public:
    enum class BattleState { PlayerTurn = 0, EnemyTurn = 1 };

    static constexpr const char* ObjectName = "Army";
    static constexpr float CENTRAL_BUTTON_OFFSET = 100.0f;
    static constexpr float BATTLE_HAND_OFFSET = -170.0f;
    // Seconds the result stays before the way back.
    static constexpr float RESULT_TIME = 3.0f;
    // Seconds the gameplay backdrop takes to come back.
    static constexpr float BACK_FADE_TIME = 1.5f;

    ~ArmyHall() override;

    // "Army" under `parent` at the screen centre, not loaded: the gameplay root's factory.
    static RoutedScreen Create(platform::SceneObject& parent);

    // An attack of `target` (`forcedInvasion` false) or the defence of an owned region
    // struck from `enemyRegion`; a null enemy region is the target itself.
    void LoadBattle(Region& target, bool forcedInvasion, Region* enemyRegion) override;
    void LoadManage() override;
    void LoadTutorialBattle() override;
    void OnCardsUpdated(DialogResult result) override;
    void Load() override;
    void Close(std::function<void()> callBack) override;

    void SaveState(GameSession& session) override;
    // A save that does not read back is logged and dropped: the map opens instead.
    void LoadState(GameSession& session) override;

    BackAction OnBackButtonPressed() override;
    KGUI* Find(UnitRef unit) override;

    // The battle menu's two buttons.
    void OnExitPressed();
    void OnAutoPressed();
    // The turn button: the end of the player's manual turn.
    void OnTurnPressed();

    // The player's cards on the battle.
    BattleInput& Input() { return _input; }
    // The beginner's move hint, which the player's drags hold off.
    IdleHint& Idle() { return _idleHint; }
    // The turn's presentation is drawn again on the next frame (a card was just played).
    void RefreshTurn() { _shownState.reset(); }
    // The home-invasion tutorial's battle: neither hero can be hit.
    bool HeroProtected() const;

    bool IsManage() const { return _isManage; }
    bool IsBattle() const { return _isBattle; }
    bool ForcedInvasion() const { return _forcedInvasion; }
    bool BattleEnded() const { return _outcome.Ended(); }
    bool BattleResult() const { return _outcome.Won(); }
    bool AutoBattle() const { return _autoBattle.On(); }
    BattleState State() const;
    Region* FoughtRegion() const { return _region; }
    BattleModel* Model() const { return _model.get(); }
    CardPicker* Picker() const { return _cards; }
    ArmyRest* Rest() const { return _rest; }
    ArmyBuilding* Building() const { return _building; }
    ArmyHandView* PlayerHand() const { return _playerHand; }
    ArmyHandView* EnemyHand() const { return _enemyHand; }
    ArmyPartyView* PlayerParty() const { return _playerParty; }
    ArmyPartyView* EnemyParty() const { return _enemyParty; }
    ArmyHeroView* EnemyHero() const { return _enemyHeroView; }
    KSpriteButton* AttackButton() const { return _startBattle; }
    ExitBattleControl* ExitControl() const { return _exitControl; }
    TurnButton* TurnButtonControl() const { return _turnButton; }
    PowerBar* Power() const { return _powerBar; }
    const BattleResultPanel& ResultPanel() const { return _outcome.Panel(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The layouts, the running battle, its end, the parts' flights and the save work on the
    // hall's parts and modes.
    friend class BattleLayout;
    friend class BattleOutcome;
    friend class BattleTurns;
    friend class BuildingLayout;
    friend class HallChoreography;
    friend class HallSaver;

    void StartBattleFromBuilding();
    // After the battle's title and splash: the battle laid out and begun.
    void EnterBattleFromBuilding();
    void OnCardZoneChanged(const CardZoneChangedEvent& e);
    void BecomeOpenScreen();

    Region* _region = nullptr;
    Region* _enemyRegion = nullptr;
    CardPicker* _cards = nullptr;
    ArmyRest* _rest = nullptr;
    ArmyBuilding* _building = nullptr;
    // The player's army while it is built; the battle's armies live in the model.
    Army _buildingArmy{true};
    std::unique_ptr<BattleModel> _model;
    std::unique_ptr<ArmyViews> _playerViews;
    std::unique_ptr<ArmyViews> _enemyViews;
    KSpriteButton* _startBattle = nullptr;
    MapAsBackground* _battleBack = nullptr;
    TurnButton* _turnButton = nullptr;
    PowerBar* _powerBar = nullptr;
    ExitBattleControl* _exitControl = nullptr;
    ArmyHandView* _playerHand = nullptr;
    ArmyHandView* _enemyHand = nullptr;
    ArmyPartyView* _playerParty = nullptr;
    ArmyPartyView* _enemyParty = nullptr;
    ArmyHeroView* _playerHeroView = nullptr;
    ArmyHeroView* _enemyHeroView = nullptr;
    BattleInput _input{*this};
    BattleOutcome _outcome{*this};
    HallChoreography _choreography{*this};
    IdleHint _idleHint;
    AutoBattleClock _autoBattle;
    AutoBattleLesson _autoBattleLesson;
    bool _isManage = false;
    bool _forcedInvasion = false;
    bool _isRaining = false;
    bool _isBattle = false;
    bool _registered = false;
    std::optional<BattleState> _shownState;
    // The turn ShowTurn last drew; unlike _shownState it outlives a refresh.
    std::optional<BattleState> _drawnTurn;
    std::size_t _zoneSubscription = 0;
};

}  // namespace Alpha
