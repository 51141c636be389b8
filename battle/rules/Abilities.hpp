#pragma once

#include "battle/rules/AbilityRecord.hpp"
#include "battle/rules/Board.hpp"
#include "core/cards/Ability.hpp"

#include <functional>

namespace Alpha {

// The play of a card and its on-play effects, with the moves abilities make between hands
// and parties. Abilities that draw at random record their choices (AbilityRecord); given
// that record back, a later play takes the same choices. "Its party" is the played card's
// army's party as it stands at each effect; "the opposing party" is that of `enemySide`.
class Abilities {
public:
    // The least delay, in seconds, the play's callback waits for the ability's effect
    // (0 for an ability with none).
    static float Delay(Ability ability);

    // Plays a card that has just landed in its party slot: registers its handlers, starts
    // its auras, takes in the auras around it, runs its on-play effects (replaying `data`
    // when given), then runs `callback` after the effects' delay (with a view) or at once.
    // Returns the random choices made.
    static AbilityRecord OnCardPlay(BattleContext context, CardId card, int enemySide, const AbilityRecord* data,
                                    const std::function<void()>& callback);
    // The on-play effects alone; `time` becomes the callback's delay (0.2 s at least).
    static AbilityRecord ActivateAbilities(BattleContext context, CardId card, int enemySide, float& time,
                                           const AbilityRecord* data);

    // Puts a party card into the hand of the army of `targetSide`: it leaves without dying
    // (its death handlers run as a removal), both its chains are cleared and it is reset.
    static void ReturnToHand(BattleContext context, CardId card, int targetSide);
    // Moves a party card into `slot` of the party of `targetSide`.
    static void ChangeParty(BattleContext context, CardId card, int targetSide, int slot);
    // Before a move between parties: the auras it received are taken off, its death chain
    // runs as a removal, and both chains are cleared (so a Heal card heals once per turn
    // after any number of moves).
    static void PrepareForExclude(BattleContext context, CardId card, int enemySide);
    // After the move, for a card already in its new slot: it takes in the auras around it,
    // starts its own and registers its handlers against `enemySide`, its new opposing army.
    static void PostInclude(BattleContext context, CardId card, int enemySide, int slot);
};

}  // namespace Alpha
