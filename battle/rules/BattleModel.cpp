/*
 * Runs a battle as a chain of actions on one board. The player's input and the AI's searched moves
 * both mark the model busy, carry the action out and finish in the callback made by Settle, which
 * clears the flag and takes the quiet copy through AfterAction. Update drives the AI: it waits out
 * the delay, starts a search, polls it on later frames and applies the result, one action at a
 * time. Turn changes go through EndTurn and SetBattleState, where the end of the battle is checked
 * too.
 */
#include "battle/rules/BattleModel.hpp"

#include "battle/rules/Abilities.hpp"
#include "battle/rules/Combat.hpp"
#include "battle/rules/Triggers.hpp"
#include "battle/rules/saved_values.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Region.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>

namespace Alpha {
namespace {

int SideOf(BattleModel::BattleState state) {
    return state == BattleModel::BattleState::PlayerTurn ? PlayerSide : EnemySide;
}

bool HasCards(const Army& army) {
    return !army.Hand.IsEmpty() || !army.Party.IsEmpty();
}

}  // namespace

BattleModel::BattleModel(RandomGenerator& shared) : _shared(shared) {}

BattleModel::~BattleModel() {
    _search.Cancel();
}

void BattleModel::Open(int playerHP, std::vector<Card> playerHand, const Region& enemyRegion, bool heroProtected) {
    // The old search and routine go first, so no move worked out for the previous battle can reach
    // the new board. Auto-battle is left as it was set.
    _search.Cancel();
    _routine.reset();
    _board = Board();
    _ended = _won = _forceEnded = _busy = false;
    _actions = 0;
    _board.HeroProtected = heroProtected;
    _board.Side(PlayerSide).Hero.SetHP(playerHP);
    _board.Side(EnemySide).Hero.SetHP(enemyRegion.TotalPower);
    for (Card& card : playerHand) {
        _board.AddToHand(PlayerSide, std::move(card));
    }
    for (Card& card : DrawEnemyHand(enemyRegion.TotalPower, enemyRegion.MinLevel, enemyRegion.MaxLevel, _shared)) {
        _board.AddToHand(EnemySide, std::move(card));
    }
    // Copied before the state is set, because SetBattleState checks the end and may call OnEnded
    // from here, for instance when the enemy hero starts with 0 HP.
    _quiet = _board;
    SetBattleState(BattleState::PlayerTurn);
}

// The candidates are rebuilt for each pick because the budget shrinks: with 5 to spend, a card of
// cost 3 leaves 2, and then only cards of cost 2 or less remain. The loop ends when nothing fits,
// so it relies on drawable cards costing more than 0.
std::vector<Card> BattleModel::DrawEnemyHand(int budget, int minLevel, int maxLevel, RandomGenerator& random) {
    std::vector<Card> hand;
    const auto& table = CardsLibrary::Cards();
    std::vector<const CardData*> candidates;
    for (;;) {
        candidates.clear();
        for (const CardData& data : table) {
            if (!data.IsToken && !data.IsPromo && data.Cost <= budget) {
                candidates.push_back(&data);
            }
        }
        if (candidates.empty()) {
            return hand;
        }
        const CardData& picked = *candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())))];
        // The upper bound is exclusive, so levels 2 to 4 are asked for as 2 and 5. The min keeps
        // the bounds in order when minLevel is the larger: 5 and 3 become 4 and 4.
        const int level = random.Next(std::min(minLevel, maxLevel + 1), maxLevel + 1);
        hand.emplace_back(picked.Type, level);
        budget -= picked.Cost;
    }
}

void BattleModel::SetBattleState(BattleState state) {
    _state = state;
    _busy = false;
    // A battle that ends here keeps its heroes' active flags and gets no enemy delay.
    if (IsBattleEnded()) {
        return;
    }
    _board.Side(PlayerSide).Hero.SetActive(state == BattleState::PlayerTurn);
    _board.Side(EnemySide).Hero.SetActive(state == BattleState::EnemyTurn);
    if (state == BattleState::EnemyTurn) {
        _enemyTurnDelay = EnemyTurnDelay;
        _board.Side(PlayerSide).Party.Disable();
    }
}

// The end-of-turn handlers run before the state changes, so whatever they do to heroes and cards
// is seen by the end check in SetBattleState. MaxPower itself keeps growing past the cap: from 9
// it becomes 10 while the power to spend stays 9.
void BattleModel::EndTurn(int activeSide) {
    const int other = OtherSide(activeSide);
    Army& waiting = _board.Side(other);
    _board.Side(activeSide).Party.Unfreeze();
    waiting.Party.Untap();
    waiting.MaxPower += 1;
    waiting.SetPower(waiting.MaxPower);
    Triggers::EndOfTurn(Context(), activeSide);
    SetBattleState(activeSide == PlayerSide ? BattleState::EnemyTurn : BattleState::PlayerTurn);
    AfterAction();
}

// Not a plain query: the first time it finds an end it calls Finish and so OnEnded. The enemy is
// checked first, so if both heroes fall in the same action the player wins. A forced end skips
// both checks and is a loss.
bool BattleModel::IsBattleEnded() {
    if (_ended) {
        return true;
    }
    if (!_forceEnded) {
        const Army& enemy = _board.Side(EnemySide);
        if (enemy.Hero.HP() < 1 || !HasCards(enemy)) {
            Finish(true);
            return true;
        }
        const Army& player = _board.Side(PlayerSide);
        if (player.Hero.HP() > 0 && HasCards(player)) {
            return false;
        }
    }
    Finish(false);
    return true;
}

// The turn is over when no party card can attack and no card can be played, be it for a full
// party, an empty hand or too little power for each card held.
bool BattleModel::IsPlayerTurnEnded() const {
    const Army& player = _board.Side(PlayerSide);
    if (player.Party.AbleToAttack()) {
        return false;
    }
    if (player.Party.FirstEmptySlot() >= 0 && player.Hand.Count() > 0) {
        for (int i = 0; i < player.Hand.Count(); ++i) {
            if (player.Hand.At(i)->Data().Cost <= player.Power()) {
                return false;
            }
        }
    }
    return true;
}

void BattleModel::Finish(bool won) {
    // Set before OnEnded runs, so a callback that asks IsBattleEnded gets true and does not come
    // back here.
    _ended = true;
    _won = won;
    _routine.reset();
    _search.Cancel();
    if (OnEnded) {
        OnEnded(won);
    }
}

// Stealth is tested before taunt, so a stealthed card gives the stealth hint even behind a
// taunter. The hero has no slot and stays at -1, which matches no taunter, so one taunter is
// enough to cover it.
BattleModel::AttackCheck BattleModel::CheckAttack(UnitRef target) const {
    const CardsCollection& party = _board.Side(target.Side).Party;
    const Card* card = target.IsHero() ? nullptr : _board.Find(target.Card);
    if (card != nullptr && card->Have(Ability::Stealth)) {
        return AttackCheck::StealthHint;
    }
    const auto taunters = party.GetTaunters();
    if (taunters.Empty()) {
        return AttackCheck::Allowed;
    }
    const int slot = card != nullptr ? party.GetCardIndex(card->Id) : -1;
    return taunters.Contains(slot) ? AttackCheck::Allowed : AttackCheck::TauntHint;
}

BattleModel::AttackCheck BattleModel::PlayerHit(int sourceSlot, UnitRef target) {
    const Card* source = _board.Side(PlayerSide).Party.At(sourceSlot);
    if (_ended || _busy || _state != BattleState::PlayerTurn || source == nullptr || !source->AbleToAttack() ||
        target.Side != EnemySide || _board.Unit(target) == nullptr) {
        return AttackCheck::NotAllowed;
    }
    const AttackCheck check = CheckAttack(target);
    if (check != AttackCheck::Allowed) {
        return check;
    }
    // Set before the hit, since without views the Settle callback runs inside it and does nothing
    // unless the model is busy.
    _busy = true;
    Hit(PlayerSide, sourceSlot, target, Settle(Mover::PlayerHit));
    return AttackCheck::Allowed;
}

bool BattleModel::PlayerPlay(int handPosition, int slot) {
    Army& player = _board.Side(PlayerSide);
    const Card* card = player.Hand.At(handPosition);
    if (_ended || _busy || _state != BattleState::PlayerTurn || card == nullptr || card->Data().Cost > player.Power() ||
        slot < 0 || slot >= CardsCollection::PartySlots || player.Party.At(slot) != nullptr) {
        return false;
    }
    // The cost is copied now because the pointer refers to a card in the hand, which the next line
    // takes out.
    const int cost = card->Data().Cost;
    std::optional<Card> played = player.TakeFromHand(handPosition);
    const CardId id = player.InsertIntoParty(slot, std::move(*played)).Id;
    player.SetPower(player.Power() - cost);
    _busy = true;
    // The null record lets the abilities draw their own choices.
    Abilities::OnCardPlay(Context(), id, EnemySide, nullptr, Settle(Mover::PlayerPlay));
    return true;
}

// The callback works once per action: a second call finds the busy flag cleared and returns. For
// the player it checks the end of the battle, then the end of the turn, and then reports. For the
// AI it checks neither, as StepRoutine tests the end before the next search.
std::function<void()> BattleModel::Settle(Mover mover) {
    return [this, alive = std::weak_ptr<int>(_alive), mover] {
        if (alive.expired() || !_busy) {
            return;
        }
        _busy = false;
        if (mover != Mover::AI) {
            const bool ended = IsBattleEnded();
            const bool turnEnds = !ended && IsPlayerTurnEnded();
            if (turnEnds) {
                EndTurn(PlayerSide);
            }
            if (OnPlayerActionDone) {
                OnPlayerActionDone(mover == Mover::PlayerHit, !ended && !turnEnds);
            }
        }
        // EndTurn has already called this once, so a player's attack that also ends the turn
        // counts as two actions.
        AfterAction();
    };
}

void BattleModel::Hit(int side, int sourceSlot, UnitRef target, std::function<void()> done) {
    CardsCollection& party = _board.Side(side).Party;
    const Card& source = *party.At(sourceSlot);
    // The generator is drawn from only for an Uncontrollable card, about half of whose attacks go
    // to a random target on the same side.
    if (source.Have(Ability::Uncontrollable) && _shared.NextDouble() > 0.5) {
        target = Combat::GetRandomTarget(Context(), target.Side, {});
    }
    // Read before the blow, as the attacker may not survive it; heroHit is likewise fixed after
    // the redraw, so it describes the real target.
    const int atk = source.ATK();
    const bool heroHit = side == PlayerSide && target.IsHero();
    // Without views the blow lands inside Combat::Hit, whose callback may already have
    // ended the turn; the party's availability is then the new turn's.
    auto landed = std::make_shared<bool>(false);
    Combat::Hit(Context(), source.Id, target,
                [this, alive = std::weak_ptr<int>(_alive), side, atk, heroHit, landed, done = std::move(done)](bool) {
                    if (alive.expired()) {
                        return;
                    }
                    *landed = true;
                    // Has to precede done(), because Settle asks IsPlayerTurnEnded, which depends
                    // on which cards can still attack.
                    _board.Side(side).Party.UpdateAttackAvailability();
                    if (heroHit && OnPlayerHeroHit) {
                        OnPlayerHeroHit(atk);
                    }
                    done();
                });
    // With views the blow is still to come, so availability is refreshed now and again when it
    // lands.
    if (!*landed) {
        party.UpdateAttackAvailability();
    }
}

// Power is paid while the card pointer still refers to the hand. A refused play ends the turn, so
// the AI does not go on to search the same position again.
void BattleModel::DoAIPlayCard(int side, int handPosition, int slot, const AbilityRecord& abilitiesData) {
    Army& army = _board.Side(side);
    const Card* card = army.Hand.At(handPosition);
    if (card == nullptr || slot < 0 || slot >= CardsCollection::PartySlots || army.Party.At(slot) != nullptr) {
        platform::Log::Warning("AI trying to playing card to the wrong slot!");
        EndTurn(side);
        return;
    }
    army.SetPower(army.Power() - card->Data().Cost);
    std::optional<Card> played = army.TakeFromHand(handPosition);
    Card& placed = army.InsertIntoParty(slot, std::move(*played));
    const CardId id = placed.Id;
    _busy = true;
    if (!army.View) {
        Abilities::OnCardPlay(Context(), id, OtherSide(side), &abilitiesData, Settle(Mover::AI));
        return;
    }
    // Shown, the card's abilities strike the targets the search planned once it has landed.
    army.View->FlyFromHand(placed, slot, [this, alive = std::weak_ptr<int>(_alive), id, side, data = abilitiesData] {
        if (!alive.expired() && !_ended) {
            Abilities::OnCardPlay(Context(), id, OtherSide(side), &data, Settle(Mover::AI));
        }
    });
}

void BattleModel::DoAIHit(int side, int sourceSlot, UnitRef target) {
    const Card* source = _board.Side(side).Party.At(sourceSlot);
    if (source == nullptr || !source->AbleToAttack() || target.Side != OtherSide(side) ||
        _board.Unit(target) == nullptr) {
        platform::Log::Warning("AI trying to attack with a card that cannot attack that target!");
        EndTurn(side);
        return;
    }
    _busy = true;
    Hit(side, sourceSlot, target, Settle(Mover::AI));
}

void BattleModel::Apply(int moverSide, const CCG::Node::Action& action) {
    using Type = CCG::Node::Action::Type;
    switch (action.Move) {
    case Type::Play:
        DoAIPlayCard(moverSide, action.Source, action.Target, action.AbilitiesData);
        break;
    case Type::Hit: {
        const int other = OtherSide(moverSide);
        // Actions name a target by slot while the model works with card ids, so the slot is looked
        // up at the moment the action is applied.
        const Card* target = _board.Side(other).Party.At(action.Target);
        DoAIHit(moverSide, action.Source,
                action.Target == -1 ? UnitRef::Hero(other) : UnitRef{other, target != nullptr ? target->Id : NoCard});
        break;
    }
    case Type::EndTurn:
        EndTurn(moverSide);
        break;
    }
}

void BattleModel::Update(float seconds) {
    if (_ended) {
        return;
    }
    if (!_routine) {
        if (_state == BattleState::EnemyTurn) {
            _routine = Routine{EnemySide, _enemyTurnDelay, false};
        } else if (_autoBattle) {
            _routine = Routine{PlayerSide, 0.0f, false};
        } else {
            return;
        }
        // The wait is used up by the routine just made; SetBattleState sets it again for the next
        // enemy turn.
        _enemyTurnDelay = 0.0f;
    }
    StepRoutine(seconds);
}

void BattleModel::StepRoutine(float seconds) {
    if (_busy) {
        return;
    }
    // Works on a copy, which has to be written back to be kept. With a delay of 1.0 and frames of
    // 0.4 s it goes to 0.6, 0.2 and then below 0, and that third frame starts the search. Later
    // actions of the turn do not wait again.
    Routine routine = *_routine;
    if (!routine.Asking) {
        if (routine.Delay > 0.0f) {
            routine.Delay -= seconds;
            if (routine.Delay > 0.0f) {
                _routine = routine;
                return;
            }
        }
        if (IsBattleEnded() || (_state == BattleState::PlayerTurn && !_autoBattle)) {
            _routine.reset();
            return;
        }
        _search.Start(_board, routine.Mover, _shared);
        routine.Asking = true;
        _routine = routine;
        return;
    }
    const std::optional<CCG::Node::Action> action = _search.Poll();
    if (!action) {
        return;
    }
    _routine->Asking = false;
    if (action->Move == CCG::Node::Action::Type::EndTurn) {
        // Dropped before the turn changes, so the next Update makes a fresh routine for the new
        // mover.
        _routine.reset();
        EndTurn(routine.Mover);
        return;
    }
    Apply(routine.Mover, *action);
    // Apply may have ended the battle, in which case Finish has already removed the routine.
    if (_routine && SideOf(_state) != routine.Mover) {
        // A refused action ended the mover's turn.
        _routine.reset();
    }
}

void BattleModel::AfterAction() {
    ++_actions;
    _quiet = _board;
}

// The quiet copy and the state belong together: while an action is being animated both still
// describe the position before it, so a save taken then drops that action as a whole.
void BattleModel::SaveState(GameSession& session) const {
    _quiet.SaveState(session);
    session.AddValue("BattleState", static_cast<std::int32_t>(_state));
}

bool BattleModel::LoadState(const GameSession& session) {
    const auto state = ReadSavedInt(session, "BattleState");
    // Loading goes into a copy, so a malformed save leaves the running battle untouched.
    Board loaded = _board;
    if (!state || *state < 0 || *state > 1 || !loaded.LoadState(session)) {
        platform::Log::Warning("Saved battle is missing or malformed.");
        return false;
    }
    _search.Cancel();
    _routine.reset();
    _ended = _won = _forceEnded = _busy = false;
    _board = std::move(loaded);
    // The handlers need the loaded board in place, as Context refers to it, and the quiet copy is
    // taken after them so that it includes them.
    Triggers::ActivateInbornDeathHandlers(Context(), PlayerSide);
    Triggers::ActivateInbornDeathHandlers(Context(), EnemySide);
    _quiet = _board;
    SetBattleState(static_cast<BattleState>(*state));
    if (_state == BattleState::EnemyTurn) {
        // Has to follow SetBattleState, which has just set the ordinary delay of 1 s.
        _enemyTurnDelay = RestoredEnemyTurnDelay;
    }
    return true;
}

}  // namespace Alpha
