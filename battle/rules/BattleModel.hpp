#pragma once

#include "battle/rules/AISearch.hpp"
#include "battle/rules/AbilityRecord.hpp"
#include "battle/rules/Board.hpp"
#include "battle/rules/Node.hpp"
#include "core/random.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Alpha {

class GameSession;
class Region;

// A card battle without a screen: the two armies, whose turn it is, the player's input
// rules, the AI that plays the enemy (and the player in auto-battle) one searched action
// at a time, and the end of the battle. The battle screen drives one with its views; the
// AI plays against itself on one in the soak test. Main thread only; only the search runs
// on a worker. Without views every action completes at once; with views an action stays
// busy until its animations have called back, and only then does the model check the end,
// let the AI go on and keep its quiet copy of both armies, the one a save writes.
class BattleModel {
public:
    enum class BattleState : std::int32_t { PlayerTurn = 0, EnemyTurn = 1 };
    // The AI's wait in seconds before its first search of a turn, and after a restore.
    static constexpr float EnemyTurnDelay = 1.0f;
    static constexpr float RestoredEnemyTurnDelay = 1.5f;

    enum class AttackCheck { Allowed, TauntHint, StealthHint, NotAllowed };

    // `shared` is the game's shared generator (the enemy's hand, Uncontrollable, the
    // abilities of cards played here, the searches' seeds).
    explicit BattleModel(RandomGenerator& shared);
    ~BattleModel();
    BattleModel(const BattleModel&) = delete;
    BattleModel& operator=(const BattleModel&) = delete;

    // Opens the battle: the player's hero with `playerHP` (the home region's total
    // reputation) and the given hand, the enemy's hero with the enemy region's TotalPower
    // and a hand drawn within that budget (DrawEnemyHand), both at power 3; the player moves
    // first. `heroProtected`: the home-invasion tutorial runs.
    void Open(int playerHP, std::vector<Card> playerHand, const Region& enemyRegion, bool heroProtected);
    // Cards of the table that are neither tokens nor promotional, picked uniformly among
    // those whose cost fits the remaining budget, at a level from minLevel to maxLevel,
    // until none fits: the total cost never exceeds the budget.
    static std::vector<Card> DrawEnemyHand(int budget, int minLevel, int maxLevel, RandomGenerator& random);

    Board& Position() { return _board; }
    const Board& Position() const { return _board; }
    // The armies as they were after the last finished action.
    const Board& QuietSnapshot() const { return _quiet; }
    // Finished actions (plays, attacks, turn ends) since the opening.
    int ActionCount() const { return _actions; }

    BattleState State() const { return _state; }
    // Stores the state, checks the end, and for the enemy's turn restarts the AI's delay and
    // disables the player's party.
    void SetBattleState(BattleState state);
    // The end of `activeSide`'s turn: its party thaws, the other party untaps, the other
    // army's power grows, the active party's end-of-turn handlers run, the turn changes.
    void EndTurn(int activeSide);

    // Starts the win (enemy hero below 1 HP, or enemy without cards) or the loss (player's
    // hero at 0, the player without cards, or a forced end) and says whether it ended.
    bool IsBattleEnded();
    bool IsPlayerTurnEnded() const;
    bool Ended() const { return _ended; }
    bool Won() const { return _won; }
    // The player leaves through the battle menu: the next end check is a loss.
    void ForceEnd() { _forceEnded = true; }
    // An attack or a played card is being carried out: no input and no AI step meanwhile.
    bool Busy() const { return _busy; }
    // The player's attack reached the enemy hero (after Uncontrollable's redraw), with the
    // attacker's ATK.
    std::function<void(int damage)> OnPlayerHeroHit;
    // Called once when the battle ends, with whether the player won (the world's effects,
    // BattleResult, are the owner's to apply).
    std::function<void(bool won)> OnEnded;
    // The player's played card or attack has been carried out: whether it was an attack,
    // and whether the battle and the player's turn go on after it (the tutorial's lessons
    // follow the player's actions).
    std::function<void(bool attack, bool turnGoesOn)> OnPlayerActionDone;

    // The player's input, refused while busy. An attack on a target that a visible taunter
    // covers is refused with the taunt hint, one on a stealthed card with the stealth hint.
    AttackCheck CheckAttack(UnitRef target) const;
    AttackCheck PlayerHit(int sourceSlot, UnitRef target);
    // False when it is not the player's turn, the card costs more than the power left or
    // the slot is taken.
    bool PlayerPlay(int handPosition, int slot);

    void SetAutoBattle(bool value) { _autoBattle = value; }
    bool AutoBattle() const { return _autoBattle; }
    // The frame step: starts the AI's routine in its turn (or the player's in auto-battle),
    // counts its delay down, starts one search per action and collects it.
    void Update(float seconds);
    bool AIRunning() const { return _routine.has_value(); }
    // A search is on the worker.
    bool AISearching() const { return _routine.has_value() && _routine->Asking; }

    // Carrying out the AI's actions. A play into a slot that is not an empty party slot, or
    // of a position not in the hand, is refused before anything is paid: a warning, and
    // the mover's turn ends with its card and power as they were.
    void DoAIPlayCard(int side, int handPosition, int slot, const AbilityRecord& abilitiesData);
    void DoAIHit(int side, int sourceSlot, UnitRef target);
    void Apply(int moverSide, const CCG::Node::Action& action);

    // The quiet armies and "BattleState"; LoadState re-registers the parties' handlers and
    // gives the AI 1.5 s in its turn.
    void SaveState(GameSession& session) const;
    bool LoadState(const GameSession& session);

private:
    struct Routine {
        int Mover = EnemySide;
        float Delay = 0.0f;
        bool Asking = false;
    };

    BattleContext Context() { return {_board, _shared, true}; }
    void Hit(int side, int sourceSlot, UnitRef target, std::function<void()> done);
    enum class Mover { AI, PlayerPlay, PlayerHit };
    // The end of an animated action: no longer busy, and the quiet copy taken.
    std::function<void()> Settle(Mover mover);
    void AfterAction();
    void Finish(bool won);
    void StepRoutine(float seconds);

    RandomGenerator& _shared;
    Board _board;
    Board _quiet;
    BattleState _state = BattleState::PlayerTurn;
    bool _ended = false;
    bool _won = false;
    bool _forceEnded = false;
    bool _autoBattle = false;
    bool _busy = false;
    // Animations that call back after the model is gone find this expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    float _enemyTurnDelay = 0.0f;
    int _actions = 0;
    std::optional<Routine> _routine;
    AISearch _search;
};

}  // namespace Alpha
